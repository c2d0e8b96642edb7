/*
 * Implements the script-side SQL objects over platform::sql. A connection builds an ODBC
 * connection string from its driver name and Params lines, and opens on first use. Data sets
 * register with their connection through weak handles, so whichever side is destroyed first, the
 * other skips it. A data set re-parses its SQL text for named parameters, keeps the matching
 * parameter objects and their values, runs the statement through the connection and holds the
 * whole result in memory. Fields read the current row by column index. Navigation only moves an
 * index over the stored rows.
 */
#include "conversion/SqlScriptObjects.h"

#include "conversion/SqlParamText.h"
#include "core/Text.h"
#include "platform/script/ScriptError.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/SqlError.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace conversion {

using platform::script::TScriptFailure;
using platform::script::TVariant;
using platform::script::TVarType;
namespace sql = platform::sql;

// --- Connection ------------------------------------------------------------

std::string TScriptSqlConnection::ConnectionString() const {
    // Driver name "CA400" is mapped to the ODBC driver in the settings, and its Database parameter
    // becomes SYSTEM. For example, DriverName "CA400" with the line "Database=X" gives
    // DRIVER=<settings driver> and SYSTEM=X.
    const bool as400 = core::SameText(DriverName, "CA400");
    sql::TConnectionAttributes attributes;
    attributes.emplace_back("DRIVER", as400 ? settings_.As400OdbcDriver : DriverName);
    // Lines with no name are skipped. A DriverName line is dropped because DRIVER already comes
    // from the DriverName field. Names that are not mapped pass through unchanged, duplicates
    // included.
    for (const std::string& line : Params.Lines) {
        const std::string name = core::NameOf(line);
        if (name.empty())
            continue;
        std::string keyword = name;
        if (core::SameText(name, "Database"))
            keyword = as400 ? "SYSTEM" : "Database";
        else if (core::SameText(name, "User_Name"))
            keyword = "UID";
        else if (core::SameText(name, "Password"))
            keyword = "PWD";
        else if (core::SameText(name, "DriverName"))
            continue;
        attributes.emplace_back(keyword, core::ValueOf(line));
    }
    return sql::BuildConnectionString(attributes);
}

// Checks only that a driver name is set; connection failures come from database_.Open.
void TScriptSqlConnection::Open() {
    if (DriverName.empty())
        throw sql::SqlError("No driver name given for the connection");
    database_.Open(ConnectionString());
}

// Data sets are closed before the database, so none keeps rows from a closed connection.
void TScriptSqlConnection::Close() {
    for (TScriptSqlDataSet* dataSet : DataSets())
        dataSet->Close();
    database_.Close();
}

// Opens on first use, so Run can be called before the script opens the connection explicitly.
sql::TSqlConnection& TScriptSqlConnection::Database() {
    if (!database_.Connected())
        Open();
    return database_;
}

// Stores the data set's weak handle with the pointer, so a destroyed data set can be recognised
// and skipped by DataSets.
void TScriptSqlConnection::Attach(TScriptSqlDataSet& dataSet) {
    dataSets_.emplace_back(dataSet.Handle(), &dataSet);
}

// Also removes any entries whose data set is already gone, so the list does not grow with dead
// entries.
void TScriptSqlConnection::Detach(TScriptSqlDataSet& dataSet) {
    std::erase_if(dataSets_,
                  [&](const auto& entry) { return entry.second == &dataSet || entry.first.expired(); });
}

std::vector<TScriptSqlDataSet*> TScriptSqlConnection::DataSets() const {
    std::vector<TScriptSqlDataSet*> alive;
    for (const auto& [handle, dataSet] : dataSets_)
        if (!handle.expired())
            alive.push_back(dataSet);
    return alive;
}

// --- Fields and parameters ---------------------------------------------------

std::string TScriptSqlField::FieldName() const {
    return dataSet_.Result().Columns[index_].Name;
}

bool TScriptSqlField::IsNull() const {
    const auto* row = dataSet_.CurrentRow();
    return !row || !(*row)[index_].has_value();
}

// For an Integer column, "123" gives an int32 123. "3000000000" does not fit in 32 bits and gives
// the double 3e9. Text that does not parse completely, such as "12abc", falls through to a text
// variant, and so does an unparsable Float column.
TVariant TScriptSqlField::Value() const {
    if (IsNull())
        return TVariant::Null();
    const std::string& text = *(*dataSet_.CurrentRow())[index_];
    const char* end = text.data() + text.size();
    switch (dataSet_.Result().Columns[index_].Kind) {
    case sql::TSqlColumnKind::Integer: {
        long long whole = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, whole);
        if (ec == std::errc() && ptr == end) {
            if (whole >= std::numeric_limits<std::int32_t>::min() &&
                whole <= std::numeric_limits<std::int32_t>::max())
                return TVariant(static_cast<std::int32_t>(whole));
            return TVariant(static_cast<double>(whole));
        }
        break;
    }
    case sql::TSqlColumnKind::Float: {
        double number = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, number);
        if (ec == std::errc() && ptr == end)
            return TVariant(number);
        break;
    }
    case sql::TSqlColumnKind::Text:
        break;
    }
    return TVariant(text);
}

// Value is reset first, so an Empty or Null variant leaves the default value. A Boolean is stored
// as integer 1 or 0, so Get returns an integer rather than a boolean. Any other type is stored as
// its text.
void TScriptSqlParam::Set(const TVariant& value) {
    Value = {};
    switch (value.Type()) {
    case TVarType::Empty:
    case TVarType::Null:
        return;
    case TVarType::Integer:
        Value.Kind = sql::TSqlParam::TKind::Integer;
        Value.Integer = value.Int();
        return;
    case TVarType::Boolean:
        Value.Kind = sql::TSqlParam::TKind::Integer;
        Value.Integer = value.Bool() ? 1 : 0;
        return;
    case TVarType::Float:
        Value.Kind = sql::TSqlParam::TKind::Float;
        Value.Float = value.Float();
        return;
    default:
        Value.Kind = sql::TSqlParam::TKind::Text;
        Value.Text = value.AsText();
        return;
    }
}

TVariant TScriptSqlParam::Get() const {
    switch (Value.Kind) {
    case sql::TSqlParam::TKind::Null:
        return TVariant::Null();
    case sql::TSqlParam::TKind::Integer:
        return TVariant(static_cast<std::int32_t>(Value.Integer));
    case sql::TSqlParam::TKind::Float:
        return TVariant(Value.Float);
    case sql::TSqlParam::TKind::Text:
        break;
    }
    return TVariant(Value.Text);
}

// --- Data sets -----------------------------------------------------------------

TScriptSqlDataSet::~TScriptSqlDataSet() {
    if (TScriptSqlConnection* connection = Connection())
        connection->Detach(*this);
}

// Returns null once the connection's handle has expired, so a destroyed connection is never
// dereferenced through connection_.
TScriptSqlConnection* TScriptSqlDataSet::Connection() const {
    return connectionHandle_.expired() ? nullptr : connection_;
}

// Leaves the old connection and drops any open result before switching. Passing null only
// detaches.
void TScriptSqlDataSet::SetConnection(TScriptSqlConnection* connection) {
    if (TScriptSqlConnection* old = Connection())
        old->Detach(*this);
    Close();
    connection_ = connection;
    connectionHandle_ = connection ? connection->Handle() : std::weak_ptr<TScriptObject*>();
    if (connection)
        connection->Attach(*this);
}

void TScriptSqlDataSet::CheckInactive() const {
    if (active_)
        throw sql::SqlError("Cannot perform this operation on an open dataset");
}

// Rebuilds the list from the current SQL text in order of first appearance, ignoring letter case
// for duplicates. An existing parameter object with the same name is moved over, so its value
// survives. The moved-from slots in params_ become null, which the p check skips. For example,
// with the text ":A ... :b ... :a" and an earlier "a" holding 5, the result is A (still 5)
// followed by a new b.
const std::vector<std::unique_ptr<TScriptSqlParam>>& TScriptSqlDataSet::Params() {
    const TSqlParamText parsed = ParseSqlParams(SQL.Text());
    std::vector<std::unique_ptr<TScriptSqlParam>> params;
    for (const std::string& name : parsed.Names) {
        if (std::any_of(params.begin(), params.end(),
                        [&](const auto& p) { return core::SameText(p->Name, name); }))
            continue;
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

sql::TSqlResult TScriptSqlDataSet::Run() {
    TScriptSqlConnection* connection = Connection();
    if (!connection)
        throw sql::SqlError("Missing SQLConnection property");
    // Syncs params_ first so that FindParam finds an object for every name below.
    Params();
    const TSqlParamText parsed = ParseSqlParams(SQL.Text());
    std::vector<sql::TSqlParam> values;
    // One value is sent per occurrence, in text order, so a name that appears twice is bound twice
    // with the same value.
    for (const std::string& name : parsed.Names)
        values.push_back(FindParam(name)->Value);
    return connection->Database().Execute(parsed.Sql, values);
}

// A call on an open data set does nothing. If the statement gives no columns, it throws before any
// state changes, so the data set stays closed.
void TScriptSqlDataSet::Open() {
    if (active_)
        return;
    sql::TSqlResult result = Run();
    if (result.Columns.empty())
        throw sql::SqlError("Cursor not returned from Query");
    result_ = std::move(result);
    fields_.clear();
    for (std::size_t i = 0; i < result_.Columns.size(); ++i)
        fields_.push_back(std::make_unique<TScriptSqlField>(*this, i));
    active_ = true;
    First();
}

// Parameters are kept, so their values survive reopening.
void TScriptSqlDataSet::Close() {
    fields_.clear();
    result_ = {};
    active_ = false;
    row_ = 0;
    bof_ = true;
}

// Refuses to run while the data set is open. The row count is clamped to [-1, INT32_MAX], so for
// example 5e9 becomes 2147483647.
std::int32_t TScriptSqlDataSet::ExecSQL() {
    CheckInactive();
    const sql::TSqlResult result = Run();
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(result.RowsAffected, -1, std::numeric_limits<std::int32_t>::max()));
}

const std::vector<sql::TSqlValue>* TScriptSqlDataSet::CurrentRow() const {
    if (!active_ || result_.Rows.empty())
        return nullptr;
    // At Eof, row_ equals the row count. The min keeps it on the last row, so with 3 rows and row_
    // 3 the row at index 2 is returned.
    return &result_.Rows[std::min(row_, result_.Rows.size() - 1)];
}

void TScriptSqlDataSet::First() {
    row_ = 0;
    bof_ = true;
}

// At Eof the index stops at one past the last row, but Bof is cleared anyway.
void TScriptSqlDataSet::Next() {
    if (!Eof())
        ++row_;
    bof_ = false;
}

// Moving back from the first row only sets Bof. Moving back elsewhere leaves Bof as it was.
void TScriptSqlDataSet::Prior() {
    if (row_ > 0)
        --row_;
    else
        bof_ = true;
}

// With no rows the index stays at 0 and Bof is set.
void TScriptSqlDataSet::Last() {
    row_ = result_.Rows.empty() ? 0 : result_.Rows.size() - 1;
    bof_ = result_.Rows.empty();
}

std::int32_t TScriptSqlDataSet::RecordCount() const {
    return active_ ? static_cast<std::int32_t>(
                         std::min<std::size_t>(result_.Rows.size(), std::numeric_limits<std::int32_t>::max()))
                   : 0;
}

// Compares names ignoring letter case and returns the first match. A closed data set has no
// fields, so it gives null.
TScriptSqlField* TScriptSqlDataSet::FindField(const std::string& name) const {
    for (const auto& field : fields_)
        if (core::SameText(field->FieldName(), name))
            return field.get();
    return nullptr;
}

} // namespace conversion
