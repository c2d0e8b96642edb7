#pragma once
// The objects behind the script-side SQL classes: a connection preset for the
// AS/400 driver, data sets and queries with their named parameters, and the
// fields of the current row. Stored procedures, tables, the trace monitor and
// BLOB streams are in SqlScriptProcedures.h, SqlScriptTable.h,
// SqlScriptMonitor.h and SqlScriptStreams.h.
#include "conversion/scripts/db/DbDataSet.h"
#include "platform/script/ScriptObject.h"
#include "platform/script/Variant.h"
#include "platform/script/classes/ScriptList.h"
#include "platform/script/classes/ScriptStringList.h"
#include "platform/sql/SqlConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace conversion {

using platform::script::TScriptList;
using platform::script::TScriptStringList;

// What the preset's driver becomes on this platform.
struct TSqlExprSettings {
    // The ODBC driver that serves the AS/400 driver name "CA400".
    std::string As400OdbcDriver = "IBM i Access ODBC Driver";
};

class TScriptSqlDataSet;
class TScriptSqlMonitor;

class TScriptSqlConnection : public platform::script::TScriptObject {
public:
    explicit TScriptSqlConnection(const TSqlExprSettings& settings);

    std::string ConnectionName;
    std::string DriverName;
    std::string GetDriverFunc;
    std::string LibraryName;
    std::string VendorLib;
    bool LoginPrompt = true;
    bool KeepConnection = true;
    bool AutoClone = true;
    bool LoadParamsOnConnect = false;
    bool ParamsLoaded = false;
    bool SQLHourGlass = true;
    std::int32_t LocaleCode = 0;
    std::int32_t ConnectionState = 0;
    TScriptStringList Params;

    // The ODBC connection string: through the data source of the system's
    // ODBC configuration that ConnectionName names, when there is one, else
    // through the driver DriverName selects; Params override the data
    // source's values.
    std::string ConnectionString() const;
    void Open();
    void Close();
    bool Connected() const { return database_.Connected(); }
    // The open database; connects first when needed.
    platform::sql::TSqlConnection& Database();
    const TSqlExprSettings& Settings() const { return settings_; }
    // Reads the section named ConnectionName of ini text into Params.
    void LoadParamsFromIni(const std::string& ini);

    // Data sets that name this connection, for CloseDataSets and DataSets.
    void Attach(TScriptSqlDataSet& dataSet);
    void Detach(TScriptSqlDataSet& dataSet);
    std::vector<TScriptSqlDataSet*> DataSets() const;
    // Trace monitors told of each statement.
    void Attach(TScriptSqlMonitor& monitor);
    void Detach(TScriptSqlMonitor& monitor);

private:
    void Trace(const std::string& sql);

    TSqlExprSettings settings_;
    platform::sql::TSqlConnection database_;
    std::vector<TScriptLink<TScriptSqlDataSet>> dataSets_;
    std::vector<TScriptLink<TScriptSqlMonitor>> monitors_;
};

// The fields of an SQL data set are the class library's fields, of the kind
// their column's type gives them.
using TScriptSqlField = TDbField;

// The value of a field of the current record as a statement parameter (a
// detail table's key).
platform::sql::TSqlParam SqlParamOf(const TDbField& field);

class TScriptSqlParam : public platform::script::TScriptObject {
public:
    explicit TScriptSqlParam(std::string name) : Name(std::move(name)) {}
    std::string Name;
    platform::sql::TSqlParam Value;
    // The kind the catalogue gives a stored procedure's parameter.
    platform::sql::TSqlColumnKind DataKind = platform::sql::TSqlColumnKind::Text;
    // Set once a value was given; a statement refuses an input parameter
    // that never got one.
    bool Assigned = false;
    void Set(const platform::script::TVariant& value);
    void SetDateTime(double dateTime);
    void SetBytes(std::string bytes);
    // The value: a date as a date variant.
    platform::script::TVariant Get() const;
    // The value as text; a decimal handed back with every digit the server
    // gave.
    std::string AsString() const;
    // The value as a date-time value; a date the server handed back as text
    // (one before year 1, 'infinity') is an error naming the text.
    double AsDateTime() const;
    // The class library's parameter types: 0 unknown, 1 input, 2 output,
    // 3 input and output, 4 result.
    std::int32_t ParamType() const;
    void SetParamType(std::int32_t type);
};

// The class library's index definitions, as a table's catalogue gives them.
using TScriptIndexDef = TDbIndexDef;
using TScriptIndexDefs = TDbIndexDefs;

using TScriptDataSource = TDbDataSource;

// The SQL data sets: the records a statement (or the catalogue) gives, read
// whole when the data set opens. They are read only, as the class
// library's SQL data sets are.
class TScriptSqlDataSet : public TDbDataSet {
public:
    TScriptSqlDataSet();
    ~TScriptSqlDataSet() override;

    TScriptStringList SQL;
    bool Prepared = false;
    std::string SchemaName;
    bool NoMetadata = false;
    bool GetMetadata = false;
    bool NumericMapping = false;
    std::int32_t TransactionLevel = 0;
    std::string DesignerData;

    TScriptSqlConnection* Connection() const { return connection_.Get(); }
    void SetConnection(TScriptSqlConnection* connection);

    // Runs the statement; the number of rows it changed.
    std::int32_t ExecSQL();
    // Makes this an open data set of the given rows (a further result set).
    void OpenOn(platform::sql::TSqlResult result);
    // The next result set the last statement gave; false when none is left.
    bool TakeNextResult(platform::sql::TSqlResult& result);
    // The statement as it goes to the server: markers in place of the
    // parameter names.
    std::string SentText() const;

    // The parameters the statement names, kept with their values while the
    // statement keeps naming them.
    virtual const std::vector<std::unique_ptr<TScriptSqlParam>>& Params();
    TScriptSqlParam* FindParam(const std::string& name);

    // Catalogue rows in place of the statement (the class library's schema
    // types: 1 tables, 2 system tables, 3 procedures, 4 columns, 5 procedure
    // parameters, 6 indexes, 7 packages; 0 the statement again).
    void SetSchemaInfo(std::int32_t type, std::string objectName, std::string pattern);
    // The table the data set reads, for its key fields ("" when unknown).
    virtual std::string BaseTableName() const;
    // The fields of the table's first unique index.
    std::vector<std::string> KeyFieldNames();
    // The master's and this data set's fields that link them (none here).
    virtual void DetailLinkFields(std::vector<TScriptSqlField*>& master,
                                  std::vector<TScriptSqlField*>& detail);

    // A data set that reads this one's current row, reopened as it moves
    // while it still follows this one.
    void AddDetail(TScriptSqlDataSet& detail);
    virtual bool Follows(const TScriptSqlDataSet&) const { return false; }

    std::unique_ptr<platform::script::TScriptObject> CreateBlobStream(TDbField& field,
                                                                      std::int32_t mode) override;
    void UpdateFieldDefs() override;

protected:
    void OpenCursor(std::vector<TDbColumn>& columns, std::vector<TDbRecord>& records) override;
    void CloseCursor() override;
    void AfterScroll() override { MoveDetails(); }
    // The statement the data set runs and the values of its markers.
    virtual std::string Statement(std::vector<platform::sql::TSqlParam>& values);
    // The values Out and InOut parameters received.
    virtual void TakeOutputs(const std::vector<platform::sql::TSqlParam>&) {}
    TScriptSqlConnection& RequireConnection() const;
    // The values of the parameters the statement names, each one given.
    std::vector<platform::sql::TSqlParam> ParamValues(const std::vector<std::string>& names);
    // Runs the statement with its parameters; every result set it gave.
    virtual std::vector<platform::sql::TSqlResult> RunAll();

    std::vector<std::unique_ptr<TScriptSqlParam>> params_;

private:
    platform::sql::TSqlResult SchemaResult();
    void MoveDetails();

    TScriptLink<TScriptSqlConnection> connection_;
    std::vector<platform::sql::TSqlResult> pending_;
    std::vector<TScriptLink<TScriptSqlDataSet>> details_;
    std::int32_t schemaType_ = 0;
    std::string schemaObject_;
    std::string schemaPattern_;
    bool movingDetails_ = false;
};

// The link a detail keeps to its master data set.
class TScriptSqlDataLink : public TDbDataLink {
public:
    TScriptLink<TScriptSqlDataSet> MasterDataSet;
};

// The C++ types of the script classes derived from the SQL data set.
class TScriptSqlPlainDataSet : public TScriptSqlDataSet {};
class TScriptSqlQuery : public TScriptSqlDataSet {};

// A name as the driver reads it: as it is when it is a plain identifier
// (letters, digits, "_", parts joined by "."), else between quote characters.
std::string QuoteSqlName(const std::string& name, const std::string& quote);

} // namespace conversion
