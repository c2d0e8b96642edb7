#pragma once
// The objects behind the script-side SQL classes: a connection preset for the
// AS/400 driver, data sets and queries with their named parameters, and the
// fields of the current row.
#include "conversion/ScriptStringList.h"
#include "platform/script/ScriptObject.h"
#include "platform/script/Variant.h"
#include "platform/sql/SqlConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace conversion {

// What the preset's driver becomes on this platform.
struct TSqlExprSettings {
    // The ODBC driver that serves the AS/400 driver name "CA400".
    std::string As400OdbcDriver = "IBM i Access ODBC Driver";
};

class TScriptSqlDataSet;

class TScriptSqlConnection : public platform::script::TScriptObject {
public:
    explicit TScriptSqlConnection(const TSqlExprSettings& settings) : settings_(settings) {}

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

    // The ODBC connection string the driver name and the parameters make.
    std::string ConnectionString() const;
    void Open();
    void Close();
    bool Connected() const { return database_.Connected(); }
    platform::sql::TSqlConnection& Database();
    const TSqlExprSettings& Settings() const { return settings_; }

    // Data sets that name this connection, for CloseDataSets and DataSets.
    void Attach(TScriptSqlDataSet& dataSet);
    void Detach(TScriptSqlDataSet& dataSet);
    std::vector<TScriptSqlDataSet*> DataSets() const;

private:
    TSqlExprSettings settings_;
    platform::sql::TSqlConnection database_;
    std::vector<std::pair<std::weak_ptr<TScriptObject*>, TScriptSqlDataSet*>> dataSets_;
};

class TScriptSqlField : public platform::script::TScriptObject {
public:
    TScriptSqlField(const TScriptSqlDataSet& dataSet, std::size_t index) : dataSet_(dataSet), index_(index) {}
    std::string FieldName() const;
    // The current row's value: Null, an integer, a floating value or text.
    platform::script::TVariant Value() const;
    bool IsNull() const;

private:
    const TScriptSqlDataSet& dataSet_;
    std::size_t index_;
};

class TScriptSqlParam : public platform::script::TScriptObject {
public:
    explicit TScriptSqlParam(std::string name) : Name(std::move(name)) {}
    std::string Name;
    platform::sql::TSqlParam Value;
    void Set(const platform::script::TVariant& value);
    platform::script::TVariant Get() const;
};

class TScriptSqlDataSet : public platform::script::TScriptObject {
public:
    ~TScriptSqlDataSet() override;

    TScriptStringList SQL;
    bool Prepared = false;
    std::string SchemaName;
    bool NoMetadata = false;
    bool GetMetadata = false;
    bool NumericMapping = false;
    std::int32_t TransactionLevel = 0;

    TScriptSqlConnection* Connection() const;
    void SetConnection(TScriptSqlConnection* connection);

    // Runs the SQL text and keeps its rows; a statement that gives no rows
    // fails ("Cursor not returned from Query").
    void Open();
    void Close();
    bool Active() const { return active_; }
    // Runs the SQL text; the number of rows it changed.
    std::int32_t ExecSQL();

    bool Eof() const { return !active_ || row_ >= result_.Rows.size(); }
    bool Bof() const { return bof_; }
    void First();
    void Next();
    void Prior();
    void Last();
    std::int32_t RecordCount() const;

    const std::vector<std::unique_ptr<TScriptSqlField>>& Fields() const { return fields_; }
    TScriptSqlField* FindField(const std::string& name) const;
    const platform::sql::TSqlResult& Result() const { return result_; }
    // The current row; past the end it stays the last one. Null when empty.
    const std::vector<platform::sql::TSqlValue>* CurrentRow() const;

    // The parameters the SQL text names, kept with their values while the
    // text keeps naming them.
    const std::vector<std::unique_ptr<TScriptSqlParam>>& Params();
    TScriptSqlParam* FindParam(const std::string& name);

private:
    platform::sql::TSqlResult Run();
    void CheckInactive() const;

    std::weak_ptr<TScriptObject*> connectionHandle_;
    TScriptSqlConnection* connection_ = nullptr;
    std::vector<std::unique_ptr<TScriptSqlParam>> params_;
    std::vector<std::unique_ptr<TScriptSqlField>> fields_;
    platform::sql::TSqlResult result_;
    std::size_t row_ = 0;
    bool active_ = false;
    bool bof_ = true;
};

// The C++ types of the script classes derived from the SQL data set.
class TScriptSqlPlainDataSet : public TScriptSqlDataSet {};
class TScriptSqlQuery : public TScriptSqlDataSet {};

} // namespace conversion
