/*
 * Registers the script classes of the DB and SqlExpr units over native connection, data set, field
 * and parameter objects. The string list classes come first, because a connection's Params and a
 * query's SQL are string lists. Each member handler finds its native object through the call's
 * self and forwards to it; the run owns every object a script constructs or clones. A data set
 * reaches its connection through SQLConnection, and a connection lists its data sets for
 * CloseDataSets, ActiveStatements and DataSets[i]. Transaction members are accepted but do
 * nothing.
 */
#include "conversion/SqlScriptAdapter.h"

#include "core/ListError.h"

#include "pageengine/ScriptBindingSupport.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/sql/SqlError.h"

namespace conversion {

namespace {

using pageengine::scriptbinding::FieldProperty;
using pageengine::scriptbinding::ReadWrite;
using pageengine::scriptbinding::Required;
using platform::script::TAdapterRegistry;
using platform::script::TCall;
using platform::script::TClassInfo;
using platform::script::TVariant;

// The native object behind the script's self, for connection and data set members.
TScriptSqlConnection& Connection(const TCall& call) {
    return call.SelfAs<TScriptSqlConnection>();
}
TScriptSqlDataSet& DataSet(const TCall& call) {
    return call.SelfAs<TScriptSqlDataSet>();
}

// Handler for members that scripts may call but that have no effect here; it returns an empty
// variant.
TVariant Nothing(TCall&) {
    return TVariant();
}

// The connection a script creates: named for the AS/400 driver, then the
// driver's entry function and libraries stored over whatever the names
// brought, login prompt off, not connected.
std::unique_ptr<TScriptSqlConnection> PresetConnection(const TSqlExprSettings& settings) {
    // Every connection made here gets these settings, and CloneConnection passes the source's
    // settings on.
    auto connection = std::make_unique<TScriptSqlConnection>(settings);
    connection->ConnectionName = "AS400";
    connection->DriverName = "CA400";
    connection->GetDriverFunc = "getSQLDriverCA400";
    connection->LibraryName = "dbexpca400.dll";
    connection->VendorLib = "cwbdb.dll";
    connection->LoginPrompt = false;
    return connection;
}

// For a null field the As* readers return the type's empty value ("", 0, 0.0, false) instead of
// converting the null.
void RegisterField(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlField>("DB", "TField");
    auto field = [](const TCall& c) -> TScriptSqlField& { return c.SelfAs<TScriptSqlField>(); };
    cls.Method("FieldName", 0, [field](TCall& c) { return TVariant(field(c).FieldName()); });
    cls.Method("Value", 0, [field](TCall& c) { return field(c).Value(); });
    cls.Method("IsNull", 0, [field](TCall& c) { return TVariant(field(c).IsNull()); });
    cls.Method("AsString", 0, [field](TCall& c) {
        return field(c).IsNull() ? TVariant(std::string()) : TVariant(field(c).Value().AsText());
    });
    cls.Method("AsInteger", 0, [field](TCall& c) {
        return field(c).IsNull() ? TVariant(0) : TVariant(field(c).Value().AsInteger());
    });
    cls.Method("AsFloat", 0, [field](TCall& c) {
        return field(c).IsNull() ? TVariant(0.0) : TVariant(field(c).Value().AsFloat());
    });
    cls.Method("AsBoolean", 0, [field](TCall& c) {
        return field(c).IsNull() ? TVariant(false) : TVariant(field(c).Value().AsBoolean());
    });
}

void RegisterParam(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlParam>("DB", "TParam");
    auto param = [](const TCall& c) -> TScriptSqlParam& { return c.SelfAs<TScriptSqlParam>(); };
    cls.Method("Name", 0, [param](TCall& c) { return TVariant(param(c).Name); });
    cls.Method("IsNull", 0, [param](TCall& c) {
        // IsNull reads the kind of the stored value directly rather than going through Get.
        return TVariant(param(c).Value.Kind == platform::sql::TSqlParam::TKind::Null);
    });
    cls.Method("Clear", 0, [param](TCall& c) {
        param(c).Set(TVariant::Null());
        return TVariant();
    });
    // Each writer stores the value as the kind its name says.
    struct Kind {
        const char* Name;
        TVariant (*Convert)(const TVariant&);
    };
    // Value passes values through unchanged; the others convert on both read and write. Writing
    // "12" to AsInteger stores the integer 12, and reading AsString then gives its text.
    const Kind kinds[] = {
        {"Value", [](const TVariant& v) { return v; }},
        {"AsString", [](const TVariant& v) { return TVariant(v.AsText()); }},
        {"AsInteger", [](const TVariant& v) { return TVariant(v.AsInteger()); }},
        {"AsFloat", [](const TVariant& v) { return TVariant(v.AsFloat()); }},
    };
    for (const Kind& kind : kinds) {
        // The function pointer is copied out of the loop element, so each lambda holds its own
        // converter by value.
        auto convert = kind.Convert;
        ReadWrite(
            cls, kind.Name, [param, convert](TCall& c) { return convert(param(c).Get()); },
            [param, convert](TCall& c) {
                param(c).Set(convert(c.Args[0]));
                return TVariant();
            });
    }
}

void RegisterConnection(TAdapterRegistry& registry, const TSqlExprSettings& settings) {
    TClassInfo& cls = registry.AddClass<TScriptSqlConnection>("SqlExpr", "TSQLConnection");
    // The owner is checked but not kept: the run frees what the script does not.
    cls.Constructor(1, [settings](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(PresetConnection(settings));
    });
    // The clone gets the source's settings, names, driver fields, LoginPrompt and a copy of the
    // Params lines; KeepConnection, AutoClone and the other field properties keep the new object's
    // values.
    cls.Method("CloneConnection", 0, [](TCall& c) {
        const TScriptSqlConnection& source = Connection(c);
        auto clone = std::make_unique<TScriptSqlConnection>(source.Settings());
        clone->ConnectionName = source.ConnectionName;
        clone->DriverName = source.DriverName;
        clone->GetDriverFunc = source.GetDriverFunc;
        clone->LibraryName = source.LibraryName;
        clone->VendorLib = source.VendorLib;
        clone->LoginPrompt = source.LoginPrompt;
        clone->Params.Lines = source.Params.Lines;
        return c.Run.Adopt(std::move(clone));
    });
    cls.Method("Open", 0, [](TCall& c) {
        Connection(c).Open();
        return TVariant();
    });
    cls.Method("Close", 0, [](TCall& c) {
        Connection(c).Close();
        return TVariant();
    });
    // Setting Connected to true calls Open and setting it to false calls Close; reading it asks
    // the native connection.
    ReadWrite(
        cls, "Connected", [](TCall& c) { return TVariant(Connection(c).Connected()); },
        [](TCall& c) {
            if (c.Bool(0))
                Connection(c).Open();
            else
                Connection(c).Close();
            return TVariant();
        });
    // Closes each data set the connection currently lists; the connection itself is left as it
    // was.
    cls.Method("CloseDataSets", 0, [](TCall& c) {
        for (TScriptSqlDataSet* dataSet : Connection(c).DataSets())
            dataSet->Close();
        return TVariant();
    });
    // Returns the affected row count as a 32-bit integer, with a negative count giving 0: -1
    // yields 0, 5 yields 5.
    cls.Method("ExecuteDirect", 1, [](TCall& c) {
        const auto result = Connection(c).Database().Execute(c.Text(0));
        return TVariant(static_cast<std::int32_t>(std::max<std::int64_t>(result.RowsAffected, 0)));
    });
    // The arguments are the list to fill (a required TScriptStringList), a text passed first to
    // TableNames, and a flag. The list's lines are replaced directly, so its OnChange does not
    // run.
    cls.Method("GetTableNames", 3, [](TCall& c) {
        auto& list = Required<TScriptStringList>(c, 0);
        list.Lines = Connection(c).Database().TableNames(c.Text(1), c.Bool(2));
        return TVariant();
    });
    // The transaction and trace members take their argument counts and do nothing, and the three
    // queries below answer false.
    cls.Method("Commit", 1, Nothing);
    cls.Method("Execute", 3, Nothing);
    cls.Method("Rollback", 1, Nothing);
    cls.Method("SetTraceCallbackEvent", 2, Nothing);
    cls.Method("StartTransaction", 1, Nothing);
    cls.Method("InTransaction", 0, [](TCall&) { return TVariant(false); });
    cls.Method("TransactionsSupported", 0, [](TCall&) { return TVariant(false); });
    cls.Method("MultipleTransactionsSupported", 0, [](TCall&) { return TVariant(false); });
    // ActiveStatements is the number of data sets the connection lists, the same list that
    // DataSets[i] indexes.
    cls.Method("ActiveStatements", 0,
               [](TCall& c) { return TVariant(static_cast<std::int32_t>(Connection(c).DataSets().size())); });
    // An index outside 0..count-1 raises core::ListError, as it does in the string list.
    cls.IndexedRead("DataSets", 1, [](TCall& c) {
        const auto dataSets = Connection(c).DataSets();
        const int index = c.Int(0);
        if (index < 0 || index >= static_cast<int>(dataSets.size()))
            throw core::ListError(index);
        return TVariant::Object(dataSets[static_cast<std::size_t>(index)]);
    });
    // FieldProperty exposes each plain member of the native connection as a property of the same
    // name.
    FieldProperty(cls, "ConnectionName", &TScriptSqlConnection::ConnectionName);
    FieldProperty(cls, "DriverName", &TScriptSqlConnection::DriverName);
    FieldProperty(cls, "GetDriverFunc", &TScriptSqlConnection::GetDriverFunc);
    FieldProperty(cls, "LibraryName", &TScriptSqlConnection::LibraryName);
    FieldProperty(cls, "VendorLib", &TScriptSqlConnection::VendorLib);
    FieldProperty(cls, "LoginPrompt", &TScriptSqlConnection::LoginPrompt);
    FieldProperty(cls, "KeepConnection", &TScriptSqlConnection::KeepConnection);
    FieldProperty(cls, "AutoClone", &TScriptSqlConnection::AutoClone);
    FieldProperty(cls, "LoadParamsOnConnect", &TScriptSqlConnection::LoadParamsOnConnect);
    FieldProperty(cls, "ParamsLoaded", &TScriptSqlConnection::ParamsLoaded);
    FieldProperty(cls, "SQLHourGlass", &TScriptSqlConnection::SQLHourGlass);
    FieldProperty(cls, "LocaleCode", &TScriptSqlConnection::LocaleCode);
    FieldProperty(cls, "ConnectionState", &TScriptSqlConnection::ConnectionState);
    // Reading Params gives the connection's own list object, so a script call such as Params.Add
    // changes it in place; writing copies the given list's lines over it.
    ReadWrite(
        cls, "Params", [](TCall& c) { return TVariant::Object(&Connection(c).Params); },
        [](TCall& c) {
            Connection(c).Params.Lines = Required<TScriptStringList>(c, 0).Lines;
            return TVariant();
        });
}

// These members are shared by all three data set classes, since each one derives from
// TCustomSQLDataSet.
void RegisterDataSetMembers(TClassInfo& cls) {
    cls.Method("Open", 0, [](TCall& c) {
        DataSet(c).Open();
        return TVariant();
    });
    cls.Method("Close", 0, [](TCall& c) {
        DataSet(c).Close();
        return TVariant();
    });
    // Active works like Connected: true opens the data set, false closes it.
    ReadWrite(
        cls, "Active", [](TCall& c) { return TVariant(DataSet(c).Active()); },
        [](TCall& c) {
            if (c.Bool(0))
                DataSet(c).Open();
            else
                DataSet(c).Close();
            return TVariant();
        });
    cls.Method("Eof", 0, [](TCall& c) { return TVariant(DataSet(c).Eof()); });
    cls.Method("Bof", 0, [](TCall& c) { return TVariant(DataSet(c).Bof()); });
    // IsEmpty comes from RecordCount being 0, not from Eof or Bof.
    cls.Method("IsEmpty", 0, [](TCall& c) { return TVariant(DataSet(c).RecordCount() == 0); });
    cls.Method("First", 0, [](TCall& c) {
        DataSet(c).First();
        return TVariant();
    });
    cls.Method("Next", 0, [](TCall& c) {
        DataSet(c).Next();
        return TVariant();
    });
    cls.Method("Prior", 0, [](TCall& c) {
        DataSet(c).Prior();
        return TVariant();
    });
    cls.Method("Last", 0, [](TCall& c) {
        DataSet(c).Last();
        return TVariant();
    });
    cls.Method("RecordCount", 0, [](TCall& c) { return TVariant(DataSet(c).RecordCount()); });
    cls.Method("FieldCount", 0,
               [](TCall& c) { return TVariant(static_cast<std::int32_t>(DataSet(c).Fields().size())); });
    // Fields[i] is range-checked like DataSets[i]; the script gets the field the data set holds
    // through get(), so the data set keeps ownership.
    cls.IndexedRead("Fields", 1, [](TCall& c) {
        const auto& fields = DataSet(c).Fields();
        const int index = c.Int(0);
        if (index < 0 || index >= static_cast<int>(fields.size()))
            throw core::ListError(index);
        return TVariant::Object(fields[static_cast<std::size_t>(index)].get());
    });
    // FindField passes on whatever the native FindField returns. FieldByName and ParamByName raise
    // platform::sql::SqlError naming the missing item.
    cls.Method("FindField", 1, [](TCall& c) { return TVariant::Object(DataSet(c).FindField(c.Text(0))); });
    cls.Method("FieldByName", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        TScriptSqlField* field = DataSet(c).FindField(name);
        if (!field)
            throw platform::sql::SqlError("Field '" + name + "' not found");
        return TVariant::Object(field);
    });
    cls.Method("ParamByName", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        TScriptSqlParam* param = DataSet(c).FindParam(name);
        if (!param)
            throw platform::sql::SqlError("Parameter '" + name + "' not found");
        return TVariant::Object(param);
    });
    cls.Method("ParamCount", 0,
               [](TCall& c) { return TVariant(static_cast<std::int32_t>(DataSet(c).Params().size())); });
    cls.Method("PrepareStatement", 0, Nothing);
    // ExecSQL's one argument is never read; the result is whatever the native ExecSQL returns.
    cls.Method("ExecSQL", 1, [](TCall& c) { return TVariant(DataSet(c).ExecSQL()); });
    // IsSequenced and GetQuoteChar give fixed answers: true and a double quote.
    cls.Method("IsSequenced", 0, [](TCall&) { return TVariant(true); });
    cls.Method("GetQuoteChar", 0, [](TCall&) { return TVariant("\""); });
    // Writing SQLConnection needs a TScriptSqlConnection and attaches the data set to it through
    // SetConnection.
    ReadWrite(
        cls, "SQLConnection", [](TCall& c) { return TVariant::Object(DataSet(c).Connection()); },
        [](TCall& c) {
            DataSet(c).SetConnection(c.Object<TScriptSqlConnection>(0));
            return TVariant();
        });
    FieldProperty(cls, "Prepared", &TScriptSqlDataSet::Prepared);
    FieldProperty(cls, "SchemaName", &TScriptSqlDataSet::SchemaName);
    FieldProperty(cls, "NoMetadata", &TScriptSqlDataSet::NoMetadata);
    FieldProperty(cls, "GetMetadata", &TScriptSqlDataSet::GetMetadata);
    FieldProperty(cls, "NumericMapping", &TScriptSqlDataSet::NumericMapping);
    FieldProperty(cls, "TransactionLevel", &TScriptSqlDataSet::TransactionLevel);
}

// Every data set class takes the same single owner argument as TSQLConnection, checked and then
// dropped; the run adopts a new T.
template <class T> void DataSetConstructor(TClassInfo& cls) {
    cls.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<T>());
    });
}

// TCustomSQLDataSet is added first. TSQLDataSet and TSQLQuery name it as their parent, and each
// also gets its own constructor.
void RegisterDataSets(TAdapterRegistry& registry) {
    TClassInfo& base = registry.AddClass<TScriptSqlDataSet>("SqlExpr", "TCustomSQLDataSet");
    DataSetConstructor<TScriptSqlDataSet>(base);
    RegisterDataSetMembers(base);

    TClassInfo& dataSet =
        registry.AddClass<TScriptSqlPlainDataSet>("SqlExpr", "TSQLDataSet", "TCustomSQLDataSet");
    DataSetConstructor<TScriptSqlPlainDataSet>(dataSet);
    // CommandText reads the SQL lines as one text, each line ended by CR LF. Writing it closes the
    // data set first, then splits the new text into lines.
    ReadWrite(
        dataSet, "CommandText", [](TCall& c) { return TVariant(DataSet(c).SQL.Text()); },
        [](TCall& c) {
            DataSet(c).Close();
            DataSet(c).SQL.SetText(c.Text(0));
            return TVariant();
        });

    // TSQLQuery exposes the SQL list object itself, so SQL.Add and similar calls go through the
    // string list members and their OnChange. Writing SQL closes the query and copies the given
    // list's lines.
    TClassInfo& query = registry.AddClass<TScriptSqlQuery>("SqlExpr", "TSQLQuery", "TCustomSQLDataSet");
    DataSetConstructor<TScriptSqlQuery>(query);
    query.Method("Text", 0, [](TCall& c) { return TVariant(DataSet(c).SQL.Text()); });
    ReadWrite(
        query, "SQL", [](TCall& c) { return TVariant::Object(&DataSet(c).SQL); },
        [](TCall& c) {
            DataSet(c).Close();
            DataSet(c).SQL.Lines = Required<TScriptStringList>(c, 0).Lines;
            return TVariant();
        });
}

} // namespace

// Registration order: string lists, then field, parameter and connection, with the data set
// classes last.
void RegisterSqlExprAdapter(TAdapterRegistry& registry, const TSqlExprSettings& settings) {
    RegisterStringListClasses(registry);
    RegisterField(registry);
    RegisterParam(registry);
    RegisterConnection(registry, settings);
    RegisterDataSets(registry);
}

} // namespace conversion
