// The unit "SqlExpr": BLOB streams, the trace monitor, the connection, data
// links, the data sets (SqlDataSetAdapter.cpp) and the five functions that
// answer the ODBC configuration.
#include "conversion/scripts/SqlScriptAdapter.h"

#include "conversion/scripts/ScriptFileNames.h"
#include "conversion/scripts/SqlScriptAdapterSupport.h"
#include "conversion/scripts/SqlScriptMonitor.h"
#include "conversion/scripts/SqlScriptStreams.h"
#include "conversion/scripts/db/DbUnit.h"
#include "core/ListError.h"
#include "core/Text.h"
#include "core/Win1252.h"
#include "platform/sql/OdbcConfiguration.h"

namespace conversion {

using namespace sqlbinding;

namespace {

// An ini file of connection settings; a larger file is not one.
constexpr std::size_t MaxIniFileSize = 4u << 20;

// The object a call was made on, as a connection; Monitor does the same for the trace monitor.
TScriptSqlConnection& Connection(const TCall& call) {
    return call.SelfAs<TScriptSqlConnection>();
}
TScriptSqlMonitor& Monitor(const TCall& call) {
    return call.SelfAs<TScriptSqlMonitor>();
}

// The connection a script creates: named for the AS/400 driver, then the
// driver's entry function and libraries stored over whatever the names
// brought, login prompt off, not connected.
std::unique_ptr<TScriptSqlConnection> PresetConnection(const TSqlExprSettings& settings) {
    auto connection = std::make_unique<TScriptSqlConnection>(settings);
    connection->ConnectionName = "AS400";
    connection->DriverName = "CA400";
    connection->GetDriverFunc = "getSQLDriverCA400";
    connection->LibraryName = "dbexpca400.dll";
    connection->VendorLib = "cwbdb.dll";
    connection->LoginPrompt = false;
    return connection;
}

// Registers TSQLBlobStream as a TMemoryStream; its constructor needs a field and an integer mode,
// the same pair CreateBlobStream passes.
void RegisterBlobStream(TAdapterRegistry& registry) {
    TDatabaseMembers cls(registry.AddClass<TScriptSqlBlobStream>("SqlExpr", "TSQLBlobStream", "TMemoryStream"));
    cls.Constructor(2, [](TCall& c) {
        return c.Run.Adopt(std::make_unique<TScriptSqlBlobStream>(Required<TScriptSqlField>(c, 0), c.Int(1)));
    });
    cls.Method("ReadBlobData", 0, [](TCall& c) {
        c.SelfAs<TScriptSqlBlobStream>().ReadBlobData();
        return TVariant();
    });
}

// The constructor's single argument is fetched as a script object and dropped, as with the other
// SqlExpr classes that take an owner.
void RegisterMonitor(TAdapterRegistry& registry) {
    TDatabaseMembers cls(registry.AddClass<TScriptSqlMonitor>("SqlExpr", "TSQLMonitor"));
    cls.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<TScriptSqlMonitor>());
    });
    cls.Method("LoadFromFile", 1, [](TCall& c) {
        Monitor(c).LoadFromFile(c.Text(0));
        return TVariant();
    });
    cls.Method("SaveToFile", 1, [](TCall& c) {
        Monitor(c).SaveToFile(c.Text(0));
        return TVariant();
    });
    FieldProperty(cls.Class(), "MaxTraceCount", &TScriptSqlMonitor::MaxTraceCount);
    ReadWrite(
        cls, "Active", [](TCall& c) { return TVariant(Monitor(c).Active()); },
        [](TCall& c) {
            // Active goes through SetActive, unlike MaxTraceCount, AutoSave and FileName, which
            // scripts read and write directly.
            Monitor(c).SetActive(c.Bool(0));
            return TVariant();
        });
    FieldProperty(cls.Class(), "AutoSave", &TScriptSqlMonitor::AutoSave);
    FieldProperty(cls.Class(), "FileName", &TScriptSqlMonitor::FileName);
    ReadWrite(
        cls, "TraceList", [](TCall& c) { return TVariant::Object(&Monitor(c).TraceList); },
        [](TCall& c) {
            Monitor(c).TraceList.SetLines(Required<TScriptStringList>(c, 0).Lines);
            return TVariant();
        });
    ReadWrite(
        cls, "SQLConnection", [](TCall& c) { return TVariant::Object(Monitor(c).SQLConnection()); },
        [](TCall& c) {
            Monitor(c).SetSQLConnection(c.Object<TScriptSqlConnection>(0));
            return TVariant();
        });
    cls.Method("TraceCount", 0, [](TCall& c) { return TVariant(Monitor(c).TraceCount()); });
}

// Registers cloning, closing the data sets, direct execution, catalogue lists filled into script
// lists, loading params from an ini file, and transaction and trace calls that do nothing.
void RegisterConnectionMethods(TDatabaseMembers& cls) {
    cls.Method("CloneConnection", 0, [](TCall& c) {
        const TScriptSqlConnection& source = Connection(c);
        auto clone = std::make_unique<TScriptSqlConnection>(source.Settings());
        // Only the names, driver fields, login prompt and Params lines carry over; KeepConnection,
        // AutoClone, LocaleCode and the rest stay as the constructor sets them on the clone.
        clone->ConnectionName = source.ConnectionName;
        clone->DriverName = source.DriverName;
        clone->GetDriverFunc = source.GetDriverFunc;
        clone->LibraryName = source.LibraryName;
        clone->VendorLib = source.VendorLib;
        clone->LoginPrompt = source.LoginPrompt;
        clone->Params.SetLines(source.Params.Lines);
        return c.Run.Adopt(std::move(clone));
    });
    cls.Method("CloseDataSets", 0, [](TCall& c) {
        // Each data set in DataSets() is closed; the connection itself is not.
        for (TScriptSqlDataSet* dataSet : Connection(c).DataSets())
            dataSet->Close();
        return TVariant();
    });
    cls.Method("ExecuteDirect", 1, [](TCall& c) {
        // The text runs as given, with no parameter parsing; RowsAffected is clamped to 0 through
        // INT32_MAX, so -1 answers 0 and 3000000000 answers 2147483647.
        const auto result = Connection(c).Database().Execute(c.Text(0));
        return TVariant(
            static_cast<std::int32_t>(std::clamp<std::int64_t>(result.RowsAffected, 0, INT32_MAX)));
    });
    cls.Method("GetFieldNames", 2, [](TCall& c) {
        // Argument 0 names the table; its field names fill the list in argument 1.
        FillList(c, 1, Connection(c).Database().FieldNames(c.Text(0)));
        return TVariant();
    });
    cls.Method("GetIndexNames", 2, [](TCall& c) {
        std::vector<std::string> names;
        // One name per entry Indexes returns, in its order.
        for (const auto& index : Connection(c).Database().Indexes(c.Text(0)))
            names.push_back(index.Name);
        FillList(c, 1, std::move(names));
        return TVariant();
    });
    cls.Method("GetProcedureNames", 1, [](TCall& c) {
        FillList(c, 0, Connection(c).Database().ProcedureNames());
        return TVariant();
    });
    // ODBC knows no packages.
    cls.Method("GetPackageNames", 1, [](TCall& c) {
        Connection(c).Database();
        FillList(c, 0, {});
        return TVariant();
    });
    // The list receives a parameter object per parameter, in order.
    cls.Method("GetProcedureParams", 2, [](TCall& c) {
        // The list argument is fetched first and cleared only after the query; each described
        // parameter becomes a new object owned by the run, with the described name, direction and
        // data kind.
        auto& list = Required<TScriptList>(c, 1);
        const auto described = Connection(c).Database().ProcedureParams(c.Text(0));
        list.Items.clear();
        for (const auto& item : described) {
            auto param = std::make_unique<TScriptSqlParam>(item.Name);
            param->Value.Direction = item.Direction;
            param->DataKind = item.Kind;
            list.Items.push_back(c.Run.Adopt(std::move(param)));
        }
        return TVariant();
    });
    cls.Method("GetTableNames", 3, [](TCall& c) {
        // Argument 1 is the pattern and argument 2 the flag TableNames takes, the same call
        // SchemaResult makes for types 1 and 2.
        FillList(c, 0, Connection(c).Database().TableNames(c.Text(1), c.Bool(2)));
        return TVariant();
    });
    // An empty name reads the system's odbc.ini.
    cls.Method("LoadParamsFromIniFile", 1, [](TCall& c) {
        std::string name = c.Text(0);
        if (name.empty())
            name = platform::sql::OdbcDataSourceFile();
        // The test uses the argument, since name has been replaced by then: the system file's path
        // is converted from Windows-1252 to UTF-8, while a script's name is mapped with
        // MapScriptFileName.
        const std::string path = c.Text(0).empty() ? core::Win1252ToUtf8(name) : MapScriptFileName(name);
        // The read is limited to MaxIniFileSize, 4194304 bytes, with the unmapped name passed
        // alongside the path.
        Connection(c).LoadParamsFromIni(ReadScriptFile(path, name, MaxIniFileSize));
        return TVariant();
    });
    // Transactions and trace callbacks are accepted with these argument counts and do nothing.
    cls.Method("Commit", 1, Nothing);
    cls.Method("Execute", 3, Nothing);
    cls.Method("Rollback", 1, Nothing);
    cls.Method("SetTraceCallbackEvent", 2, Nothing);
    cls.Method("StartTransaction", 1, Nothing);
}

// Read-only answers about the connection and its data sets, then its properties; only
// ConnectionName and DriverName close the connection when written.
void RegisterConnectionProperties(TDatabaseMembers& cls) {
    // The number of entries DataSets() reports, capped by Count.
    cls.Method("ActiveStatements", 0, [](TCall& c) { return Count(Connection(c).DataSets().size()); });
    cls.Method("InTransaction", 0, [](TCall&) { return TVariant(false); });
    cls.Method("MaxStmtsPerConn", 0, [](TCall& c) {
        TScriptSqlConnection& connection = Connection(c);
        // A disconnected connection answers 0 without reaching Database().
        return TVariant(connection.Connected() ? connection.Database().MaxStatements() : 0);
    });
    // The connection answers the catalogue lists itself.
    cls.Method("MetaData", 0, [](TCall& c) { return TVariant::Object(&Connection(c)); });
    cls.Method("MultipleTransactionsSupported", 0, [](TCall&) { return TVariant(false); });
    cls.Method("TransactionsSupported", 0, [](TCall& c) {
        TScriptSqlConnection& connection = Connection(c);
        // The && keeps Database() from being reached while disconnected; such a connection answers
        // false.
        return TVariant(connection.Connected() && connection.Database().TransactionsSupported());
    });
    cls.IndexedRead("DataSets", 1, [](TCall& c) {
        const auto dataSets = Connection(c).DataSets();
        const int index = c.Int(0);
        // Checked against a snapshot of DataSets(): with two data sets, index 2 or -1 throws
        // ListError carrying that index.
        if (index < 0 || index >= static_cast<int>(dataSets.size()))
            throw core::ListError(index);
        return TVariant::Object(dataSets[static_cast<std::size_t>(index)]);
    });
    FieldProperty(cls.Class(), "AutoClone", &TScriptSqlConnection::AutoClone);
    FieldProperty(cls.Class(), "ConnectionState", &TScriptSqlConnection::ConnectionState);
    FieldProperty(cls.Class(), "LocaleCode", &TScriptSqlConnection::LocaleCode);
    FieldProperty(cls.Class(), "ParamsLoaded", &TScriptSqlConnection::ParamsLoaded);
    FieldProperty(cls.Class(), "SQLHourGlass", &TScriptSqlConnection::SQLHourGlass);
    // The names and parameters choose what Open connects to: a change
    // closes the connection.
    auto closing = [](std::string TScriptSqlConnection::*field) {
        return [field](TCall& c) {
            TScriptSqlConnection& connection = Connection(c);
            connection.Close();
            connection.*field = c.Text(0);
            return TVariant();
        };
    };
    ReadWrite(
        cls, "ConnectionName", [](TCall& c) { return TVariant(Connection(c).ConnectionName); },
        closing(&TScriptSqlConnection::ConnectionName));
    ReadWrite(
        cls, "DriverName", [](TCall& c) { return TVariant(Connection(c).DriverName); },
        closing(&TScriptSqlConnection::DriverName));
    // GetDriverFunc, KeepConnection, LibraryName, LoadParamsOnConnect, Params and VendorLib are
    // written without closing the connection.
    FieldProperty(cls.Class(), "GetDriverFunc", &TScriptSqlConnection::GetDriverFunc);
    FieldProperty(cls.Class(), "KeepConnection", &TScriptSqlConnection::KeepConnection);
    FieldProperty(cls.Class(), "LibraryName", &TScriptSqlConnection::LibraryName);
    FieldProperty(cls.Class(), "LoadParamsOnConnect", &TScriptSqlConnection::LoadParamsOnConnect);
    ReadWrite(
        cls, "Params", [](TCall& c) { return TVariant::Object(&Connection(c).Params); },
        [](TCall& c) {
            Connection(c).Params.SetLines(Required<TScriptStringList>(c, 0).Lines);
            return TVariant();
        });
    FieldProperty(cls.Class(), "VendorLib", &TScriptSqlConnection::VendorLib);
}

// The settings are captured by value, so every connection a script creates starts from the
// settings given at registration.
void RegisterConnection(TAdapterRegistry& registry, const TSqlExprSettings& settings) {
    TDatabaseMembers cls(registry.AddClass<TScriptSqlConnection>("SqlExpr", "TSQLConnection"));
    // The owner is checked but not kept: the run frees what the script does not.
    cls.Constructor(1, [settings](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(PresetConnection(settings));
    });
    RegisterConnectionMethods(cls);
    RegisterConnectionProperties(cls);
    // The class library's connection members.
    cls.Method("Open", 0, [](TCall& c) {
        Connection(c).Open();
        return TVariant();
    });
    cls.Method("Close", 0, [](TCall& c) {
        Connection(c).Close();
        return TVariant();
    });
    ReadWrite(
        cls, "Connected", [](TCall& c) { return TVariant(Connection(c).Connected()); },
        [](TCall& c) {
            // True opens and false closes, through the same calls Open and Close make.
            if (c.Bool(0))
                Connection(c).Open();
            else
                Connection(c).Close();
            return TVariant();
        });
    FieldProperty(cls.Class(), "LoginPrompt", &TScriptSqlConnection::LoginPrompt);
}

// Registers TSQLDataLink; the constructor's argument is taken as a SQL data set and stored as the
// link's master.
void RegisterDataLink(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlDataLink>("SqlExpr", "TSQLDataLink", "TDataLink");
    cls.Constructor(1, [](TCall& c) {
        auto link = std::make_unique<TScriptSqlDataLink>();
        link->MasterDataSet.Set(c.Object<TScriptSqlDataSet>(0));
        return c.Run.Adopt(std::move(link));
    });
}

// The unit's free functions, each answered from the ODBC configuration; settings are captured for
// the driver lookup.
void RegisterFunctions(TAdapterRegistry& registry, const TSqlExprSettings& settings) {
    // The data sources of one driver; "CA400" names the AS/400 driver.
    registry.AddFunction("SqlExpr", "GetConnectionNames", 3, 3, [settings](TCall& c) {
        std::string driver = c.Text(1);
        // Argument 1 is the driver; "CA400", compared with SameText, is replaced by the configured
        // As400OdbcDriver before filtering.
        if (core::SameText(driver, "CA400"))
            driver = settings.As400OdbcDriver;
        // An empty driver lists every data source; otherwise each source whose driver matches by
        // SameText, in the order OdbcDataSources gives. Argument 2 is not read.
        std::vector<std::string> names;
        for (const auto& source : platform::sql::OdbcDataSources())
            if (driver.empty() || core::SameText(source.Driver, driver))
                names.push_back(source.Name);
        FillList(c, 0, std::move(names));
        return TVariant();
    });
    registry.AddFunction("SqlExpr", "GetDriverNames", 2, 2, [](TCall& c) {
        // Argument 1 is not read; the driver names fill the list in argument 0.
        FillList(c, 0, platform::sql::OdbcDriverNames());
        return TVariant();
    });
    // Both registry-file functions ignore their argument and answer a path from the ODBC
    // configuration.
    registry.AddFunction("SqlExpr", "GetDriverRegistryFile", 1, 1,
                         [](TCall&) { return TVariant(platform::sql::OdbcDriverFile()); });
    registry.AddFunction("SqlExpr", "GetConnectionRegistryFile", 1, 1,
                         [](TCall&) { return TVariant(platform::sql::OdbcDataSourceFile()); });
    // Driver libraries are the ODBC configuration's business.
    registry.AddFunction("SqlExpr", "RegisterDbXpressLib", 1, 1, Nothing);
}

} // namespace

// RegisterDbUnit runs first, the data set classes follow the blob stream and connection they use,
// and the free functions come last.
void RegisterSqlExprAdapter(TAdapterRegistry& registry, const TSqlExprSettings& settings) {
    RegisterDbUnit(registry);
    RegisterLibraryClasses(registry);
    RegisterBlobStream(registry);
    RegisterMonitor(registry);
    RegisterConnection(registry, settings);
    RegisterDataLink(registry);
    RegisterDataSetClasses(registry);
    RegisterFunctions(registry, settings);
}

} // namespace conversion
