// The SQL data set: running its statement, its rows and fields, its
// parameters, catalogue rows, key fields and detail data sets.
#include "conversion/scripts/SqlParamText.h"
#include "conversion/scripts/SqlScriptObjects.h"
#include "conversion/scripts/SqlScriptStreams.h"
#include "core/Text.h"
#include "platform/script/NumberText.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlError.h"
#include "platform/sql/SqlNumbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace conversion {

namespace sql = platform::sql;
using platform::script::TVariant;

namespace {

// The type codes of the ODBC standard that decide a field's class.
enum TOdbcType : std::int16_t {
    OdbcBit = -7,
    OdbcTinyInt = -6,
    OdbcBigInt = -5,
    OdbcLongVarChar = -1,
    OdbcWideLongVarChar = -10,
    OdbcBinary = -2,
    OdbcVarBinary = -3,
    OdbcNumeric = 2,
    OdbcDecimal = 3,
    OdbcSmallInt = 5,
};

// The field type of a result column: by the driver's type where it tells
// more than the column's kind.
TFieldType FieldTypeOf(const sql::TSqlColumn& column) {
    // The driver's type name is checked first, then the ODBC code, then the column's kind: a
    // column its driver calls "money" is Currency whatever its code, and a Text column with an
    // unlisted code is String.
    if (core::SameText(column.TypeName, "money"))
        return TFieldType::Currency;
    // Drivers that hand booleans over as characters still name their type.
    if (core::SameText(column.TypeName, "bool") || core::SameText(column.TypeName, "boolean"))
        return TFieldType::Boolean;
    switch (column.SqlType) {
    case OdbcBit:
        return TFieldType::Boolean;
    case OdbcTinyInt:
    case OdbcSmallInt:
        return TFieldType::Smallint;
    case OdbcBigInt:
        return TFieldType::Largeint;
    case OdbcDecimal:
    case OdbcNumeric:
        return TFieldType::BCD;
    case OdbcLongVarChar:
    case OdbcWideLongVarChar:
        return TFieldType::Memo;
    case OdbcBinary:
    case OdbcVarBinary:
        return TFieldType::VarBytes;
    default:
        break;
    }
    switch (column.Kind) {
    case sql::TSqlColumnKind::Integer:
        return TFieldType::Integer;
    case sql::TSqlColumnKind::Float:
        return TFieldType::Float;
    case sql::TSqlColumnKind::Date:
        return TFieldType::Date;
    case sql::TSqlColumnKind::Time:
        return TFieldType::Time;
    case sql::TSqlColumnKind::DateTime:
        return TFieldType::DateTime;
    case sql::TSqlColumnKind::Bytes:
        return TFieldType::Blob;
    case sql::TSqlColumnKind::Text:
        break;
    }
    return TFieldType::String;
}

// A value of a result row as the field of its column holds it.
TVariant RecordValue(const sql::TSqlValue& raw, const sql::TSqlColumn& column, TFieldType type) {
    // A missing value is a null variant, whatever the column.
    if (!raw)
        return TVariant::Null();
    const std::string& text = *raw;
    // A decimal keeps the server's digits, which its field reads whole.
    if (type == TFieldType::BCD && sql::DecimalDigits(text))
        return TVariant(text);
    if (type == TFieldType::Currency)
        if (const auto money = sql::ParseMoney(text))
            return TVariant(*money);
    if (type == TFieldType::Boolean)
        if (const auto flag = sql::ParseSqlBoolean(text))
            return TVariant(*flag);
    // Money and boolean texts their parsers reject also arrive here, ending as a number, a date or
    // the text itself.
    switch (column.Kind) {
    case sql::TSqlColumnKind::Integer:
    case sql::TSqlColumnKind::Float: {
        // An Integer column tries ParseInt64 first; text it rejects goes on to the float parsers
        // shared with Float columns.
        if (column.Kind == sql::TSqlColumnKind::Integer)
            if (const auto whole = platform::script::ParseInt64(text))
                return TVariant::Integral(*whole); // every digit of a bigint
        if (const auto number = platform::script::ParseFloat(text))
            return TVariant(*number);
        // NaN and the infinities, as the server writes them.
        if (const auto number = sql::ParseSqlFloat(text))
            return TVariant(*number);
        break;
    }
    case sql::TSqlColumnKind::Date:
    case sql::TSqlColumnKind::Time:
    case sql::TSqlColumnKind::DateTime:
        if (const auto dateTime = sql::ParseDateTime(text))
            return TVariant::FromDate(*dateTime);
        break;
    case sql::TSqlColumnKind::Text:
    case sql::TSqlColumnKind::Bytes:
        break;
    }
    // Text and byte columns, and any text no parser accepted, keep the server's text.
    return TVariant(text);
}

// The columns and records of a result set as a data set holds them.
void TakeRecords(const sql::TSqlResult& result, std::vector<TDbColumn>& columns,
                 std::vector<TDbRecord>& records) {
    // Columns are appended, so the caller passes empty vectors; a record holds at most one value
    // per column, and a row shorter than the column list gives a shorter record.
    for (const sql::TSqlColumn& column : result.Columns)
        columns.push_back({column.Name, FieldTypeOf(column), 0, false});
    records.reserve(result.Rows.size());
    for (const auto& row : result.Rows) {
        TDbRecord& record = records.emplace_back();
        record.reserve(row.size());
        for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i)
            record.push_back(RecordValue(row[i], result.Columns[i], columns[i].Type));
    }
}

} // namespace

TScriptSqlDataSet::TScriptSqlDataSet() {
    // New SQL text makes the rows of the old text stale.
    SQL.OnChange = [this] { Close(); };
}

TScriptSqlDataSet::~TScriptSqlDataSet() {
    if (TScriptSqlConnection* connection = Connection())
        connection->Detach(*this);
}

// Passing the current connection detaches and reattaches it and still closes the data set.
void TScriptSqlDataSet::SetConnection(TScriptSqlConnection* connection) {
    if (TScriptSqlConnection* old = Connection())
        old->Detach(*this);
    Close();
    connection_.Set(connection);
    if (connection)
        connection->Attach(*this);
}

TScriptSqlConnection& TScriptSqlDataSet::RequireConnection() const {
    TScriptSqlConnection* connection = Connection();
    // RunAll, SchemaResult and KeyFieldNames reach the database through here, so without a
    // connection this error comes before any statement is built.
    if (!connection)
        throw sql::SqlError("Missing SQLConnection property");
    return *connection;
}

const std::vector<std::unique_ptr<TScriptSqlParam>>& TScriptSqlDataSet::Params() {
    // Rebuilt from the current text on each call: names in first-appearance order, repeats dropped
    // by SameText, so ":a, :b, :a" gives a and b. A kept object is moved over with its value and
    // address, so pointers from FindParam stay good while its name stays in the text; names gone
    // from the text lose their objects.
    const TSqlParamText parsed = ParseSqlParams(SQL.Text());
    std::vector<std::unique_ptr<TScriptSqlParam>> params;
    for (const std::string& name : parsed.Names) {
        if (std::any_of(params.begin(), params.end(),
                        [&](const auto& p) { return core::SameText(p->Name, name); }))
            continue;
        // The null test skips slots already moved out earlier in this loop.
        auto kept = std::find_if(params_.begin(), params_.end(),
                                 [&](const auto& p) { return p && core::SameText(p->Name, name); });
        params.push_back(kept != params_.end() ? std::move(*kept) : std::make_unique<TScriptSqlParam>(name));
    }
    params_ = std::move(params);
    return params_;
}

TScriptSqlParam* TScriptSqlDataSet::FindParam(const std::string& name) {
    for (const auto& param : Params())
        if (core::SameText(param->Name, name))
            return param.get();
    return nullptr;
}

// One value per occurrence, so a name used twice is sent twice; an In or InOut parameter must be
// Assigned, other directions may go unassigned, and a name with no parameter fails too.
std::vector<sql::TSqlParam> TScriptSqlDataSet::ParamValues(const std::vector<std::string>& names) {
    std::vector<sql::TSqlParam> values;
    for (const std::string& name : names) {
        const TScriptSqlParam* param = FindParam(name);
        const bool input = param && (param->Value.Direction == sql::TSqlParam::TDirection::In ||
                                     param->Value.Direction == sql::TSqlParam::TDirection::InOut);
        if (!param || (input && !param->Assigned))
            throw sql::SqlError("No value for parameter '" + name + "'");
        values.push_back(param->Value);
        values.back().Name = param->Name; // named in errors
    }
    return values;
}

std::string TScriptSqlDataSet::Statement(std::vector<sql::TSqlParam>& values) {
    // Params() brings params_ in line with the text; the text is parsed again here for the
    // statement and its names in order.
    Params();
    const TSqlParamText parsed = ParseSqlParams(SQL.Text());
    values = ParamValues(parsed.Names);
    return parsed.Sql;
}

std::vector<sql::TSqlResult> TScriptSqlDataSet::RunAll() {
    TScriptSqlConnection& connection = RequireConnection();
    std::vector<sql::TSqlParam> values;
    const std::string statement = Statement(values);
    auto results = connection.Database().ExecuteAll(statement, values);
    TakeOutputs(values);
    return results;
}

void TScriptSqlDataSet::OpenCursor(std::vector<TDbColumn>& columns, std::vector<TDbRecord>& records) {
    std::vector<sql::TSqlResult> results;
    // A schema type set by SetSchemaInfo replaces the statement with catalogue rows; 0 runs the
    // SQL.
    if (schemaType_ != 0)
        results.push_back(SchemaResult());
    else
        results = RunAll();
    // The first result set with columns is this data set's; the rest wait.
    auto first =
        std::find_if(results.begin(), results.end(), [](const auto& r) { return !r.Columns.empty(); });
    if (first == results.end())
        throw sql::SqlError("Cursor not returned from Query");
    std::vector<sql::TSqlResult> rest(std::make_move_iterator(first + 1),
                                      std::make_move_iterator(results.end()));
    // Reversed so TakeNextResult pops from the back in server order: results [count, A, B, C] open
    // on A and leave [C, B], handing out B, then C.
    std::reverse(rest.begin(), rest.end());
    TakeRecords(*first, columns, records);
    pending_ = std::move(rest);
}

void TScriptSqlDataSet::OpenOn(sql::TSqlResult result) {
    // Any open rows are closed first; nothing is run and no connection is needed.
    Close();
    std::vector<TDbColumn> columns;
    std::vector<TDbRecord> records;
    TakeRecords(result, columns, records);
    Activate(std::move(columns), std::move(records));
}

bool TScriptSqlDataSet::TakeNextResult(sql::TSqlResult& result) {
    // Result sets without columns are skipped; when none with columns is left the answer is false,
    // and result holds the last one skipped, if any.
    while (!pending_.empty()) {
        result = std::move(pending_.back());
        pending_.pop_back();
        if (!result.Columns.empty())
            return true;
    }
    return false;
}

void TScriptSqlDataSet::CloseCursor() {
    // Queued result sets go with the cursor.
    pending_.clear();
}

std::int32_t TScriptSqlDataSet::ExecSQL() {
    CheckInactive();
    auto results = RunAll();
    // Result sets a procedure gives wait for NextRecordSet.
    pending_.assign(std::make_move_iterator(results.begin() + 1), std::make_move_iterator(results.end()));
    // Reversed as in OpenCursor, so results leave in server order.
    std::reverse(pending_.begin(), pending_.end());
    // The first result's row count, clamped to -1 through INT32_MAX: -5 answers -1 and 5000000000
    // answers 2147483647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(results.front().RowsAffected, -1, std::numeric_limits<std::int32_t>::max()));
}

std::string TScriptSqlDataSet::SentText() const {
    return ParseSqlParams(SQL.Text()).Sql;
}

std::unique_ptr<platform::script::TScriptObject> TScriptSqlDataSet::CreateBlobStream(TDbField& field,
                                                                                     std::int32_t mode) {
    return std::make_unique<TScriptSqlBlobStream>(field, mode);
}

void TScriptSqlDataSet::UpdateFieldDefs() {
    // The definitions come with the records: a closed data set runs its
    // statement to learn them.
    if (Active()) {
        TDbDataSet::UpdateFieldDefs();
        return;
    }
    Open();
    Close();
}

// --- Catalogue rows, keys, details -------------------------------------------

void TScriptSqlDataSet::SetSchemaInfo(std::int32_t type, std::string objectName, std::string pattern) {
    // Closed first so rows of the old query or listing don't outlive the change; type 0 goes back
    // to running the SQL.
    Close();
    schemaType_ = type;
    schemaObject_ = std::move(objectName);
    schemaPattern_ = std::move(pattern);
}

sql::TSqlResult TScriptSqlDataSet::SchemaResult() {
    sql::TSqlConnection& database = RequireConnection().Database();
    sql::TSqlResult result;
    auto names = [&](const char* column, const std::vector<std::string>& values) {
        result.Columns.push_back({column, sql::TSqlColumnKind::Text});
        for (const std::string& value : values)
            result.Rows.push_back({value});
    };
    // Each type picks one catalogue call: 1 and 2 list tables, 2 passing true as TableNames' flag;
    // 3 procedures; 4 the object's columns; 5 its parameter names; 6 one row per index column.
    switch (schemaType_) {
    case 1:
    case 2:
        names("TABLE_NAME", database.TableNames(schemaPattern_, schemaType_ == 2));
        break;
    case 3:
        names("PROC_NAME", database.ProcedureNames());
        break;
    case 4:
        names("COLUMN_NAME", database.FieldNames(schemaObject_));
        break;
    case 5: {
        std::vector<std::string> params;
        for (const auto& param : database.ProcedureParams(schemaObject_))
            params.push_back(param.Name);
        names("PARAM_NAME", params);
        break;
    }
    case 6:
        // An index on columns A and B gives the rows (index, A) and (index, B).
        result.Columns = {{"INDEX_NAME", sql::TSqlColumnKind::Text},
                          {"COLUMN_NAME", sql::TSqlColumnKind::Text}};
        for (const auto& index : database.Indexes(schemaObject_))
            for (const std::string& column : index.Columns)
                result.Rows.push_back({index.Name, column});
        break;
    default: // packages, user names: ODBC lists none
        // The result still has a column, so OpenCursor opens an empty data set instead of
        // reporting no cursor.
        names("OBJECT_NAME", {});
        break;
    }
    return result;
}

// FROM is sought in an uppercased copy and the name cut from the original, so "select * from
// Orders o" answers "Orders"; a match counts only after the start, a blank or "(" and before a
// blank, and the name ends at a blank, comma, semicolon or parenthesis.
std::string TScriptSqlDataSet::BaseTableName() const {
    // The first name after FROM in the SQL text.
    const std::string text = SQL.Text();
    const std::string upper = core::UpperCase(text);
    for (std::size_t at = upper.find("FROM"); at != std::string::npos; at = upper.find("FROM", at + 4)) {
        const bool wordStart = at == 0 || std::string(" \t\r\n(").find(upper[at - 1]) != std::string::npos;
        const std::size_t end = at + 4;
        if (!wordStart || end >= upper.size() || std::string(" \t\r\n").find(upper[end]) == std::string::npos)
            continue;
        std::size_t begin = upper.find_first_not_of(" \t\r\n", end);
        // FROM followed only by blanks answers an empty name.
        if (begin == std::string::npos)
            return {};
        std::size_t stop = text.find_first_of(" \t\r\n,;()", begin);
        return text.substr(begin, stop == std::string::npos ? std::string::npos : stop - begin);
    }
    return {};
}

std::vector<std::string> TScriptSqlDataSet::KeyFieldNames() {
    // With no name after FROM the database is not asked; otherwise the first unique index supplies
    // the key, and a table with none gives no keys.
    const std::string table = BaseTableName();
    if (table.empty())
        return {};
    for (const auto& index : RequireConnection().Database().Indexes(table))
        if (index.Unique)
            return index.Columns;
    return {};
}

void TScriptSqlDataSet::DetailLinkFields(std::vector<TScriptSqlField*>& master,
                                         std::vector<TScriptSqlField*>& detail) {
    // Both lists are cleared and come back empty.
    master.clear();
    detail.clear();
}

void TScriptSqlDataSet::AddDetail(TScriptSqlDataSet& detail) {
    // A data set already listed, compared by address, is not added twice.
    for (const auto& link : details_)
        if (link.Get() == &detail)
            return;
    details_.emplace_back().Set(&detail);
}

void TScriptSqlDataSet::MoveDetails() {
    if (movingDetails_)
        return; // a detail that is also this data set's master
    movingDetails_ = true;
    // TDone clears the flag on every exit, including when a detail's Close or Open throws, so
    // later calls are not shut out.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{movingDetails_};
    // Links to data sets that are gone or no longer follow this one are pruned first.
    std::erase_if(details_, [this](const auto& link) { return !link.Get() || !link.Get()->Follows(*this); });
    // The loop walks a copy, so a detail whose reopening changes details_ does not disturb it.
    const auto details = details_;
    for (const auto& link : details)
        if (TScriptSqlDataSet* detail = link.Get(); detail && detail->Active() && detail != this) {
            detail->Close();
            detail->Open();
        }
}

} // namespace conversion
