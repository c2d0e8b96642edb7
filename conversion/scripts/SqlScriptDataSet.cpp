// The SQL data set: running its statement, its rows and fields, its
// parameters, catalogue rows, key fields and detail data sets.
#include "conversion/scripts/SqlParamText.h"
#include "conversion/scripts/SqlScriptObjects.h"
#include "core/Text.h"
#include "platform/sql/SqlError.h"

#include <algorithm>
#include <limits>

namespace conversion {

namespace sql = platform::sql;

TScriptSqlDataSet::TScriptSqlDataSet() {
    // New SQL text makes the rows of the old text stale.
    SQL.OnChange = [this] { Close(); };
}

TScriptSqlDataSet::~TScriptSqlDataSet() {
    if (TScriptSqlConnection* connection = Connection())
        connection->Detach(*this);
}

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
    if (!connection)
        throw sql::SqlError("Missing SQLConnection property");
    return *connection;
}

void TScriptSqlDataSet::CheckInactive() const {
    if (active_)
        throw sql::SqlError("Cannot perform this operation on an open dataset");
}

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

std::vector<sql::TSqlParam> TScriptSqlDataSet::ParamValues(const std::vector<std::string>& names) {
    std::vector<sql::TSqlParam> values;
    for (const std::string& name : names) {
        const TScriptSqlParam* param = FindParam(name);
        const bool input = param && (param->Value.Direction == sql::TSqlParam::TDirection::In ||
                                     param->Value.Direction == sql::TSqlParam::TDirection::InOut);
        if (!param || (input && !param->Assigned))
            throw sql::SqlError("No value for parameter '" + name + "'");
        values.push_back(param->Value);
    }
    return values;
}

std::string TScriptSqlDataSet::Statement(std::vector<sql::TSqlParam>& values) {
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

void TScriptSqlDataSet::Open() {
    if (active_)
        return;
    std::vector<sql::TSqlResult> results;
    if (schemaType_ != 0)
        results.push_back(SchemaResult());
    else
        results = RunAll();
    // The first result set with columns is this data set's; the rest wait.
    auto first =
        std::find_if(results.begin(), results.end(), [](const auto& r) { return !r.Columns.empty(); });
    if (first == results.end())
        throw sql::SqlError("Cursor not returned from Query");
    pending_.assign(std::make_move_iterator(first + 1), std::make_move_iterator(results.end()));
    std::reverse(pending_.begin(), pending_.end());
    OpenOn(std::move(*first));
}

void TScriptSqlDataSet::OpenOn(sql::TSqlResult result) {
    result_ = std::move(result);
    fields_.clear();
    for (std::size_t i = 0; i < result_.Columns.size(); ++i)
        fields_.push_back(std::make_unique<TScriptSqlField>(*this, i));
    active_ = true;
    First();
}

bool TScriptSqlDataSet::TakeNextResult(sql::TSqlResult& result) {
    while (!pending_.empty()) {
        result = std::move(pending_.back());
        pending_.pop_back();
        if (!result.Columns.empty())
            return true;
    }
    return false;
}

void TScriptSqlDataSet::Close() {
    fields_.clear();
    result_ = {};
    pending_.clear();
    const bool wasActive = active_;
    active_ = false;
    row_ = 0;
    bof_ = true;
    if (wasActive)
        MoveDetails();
}

std::int32_t TScriptSqlDataSet::ExecSQL() {
    CheckInactive();
    auto results = RunAll();
    // Result sets a procedure gives wait for NextRecordSet.
    pending_.assign(std::make_move_iterator(results.begin() + 1), std::make_move_iterator(results.end()));
    std::reverse(pending_.begin(), pending_.end());
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(results.front().RowsAffected, -1, std::numeric_limits<std::int32_t>::max()));
}

const std::vector<sql::TSqlValue>* TScriptSqlDataSet::CurrentRow() const {
    if (!active_ || result_.Rows.empty())
        return nullptr;
    return &result_.Rows[std::min(row_, result_.Rows.size() - 1)];
}

void TScriptSqlDataSet::First() {
    row_ = 0;
    bof_ = true;
    MoveDetails();
}

void TScriptSqlDataSet::Next() {
    if (!Eof())
        ++row_;
    bof_ = false;
    MoveDetails();
}

void TScriptSqlDataSet::Prior() {
    if (row_ > 0)
        --row_;
    else
        bof_ = true;
    MoveDetails();
}

void TScriptSqlDataSet::Last() {
    row_ = result_.Rows.empty() ? 0 : result_.Rows.size() - 1;
    bof_ = result_.Rows.empty();
    MoveDetails();
}

std::int32_t TScriptSqlDataSet::RecordCount() const {
    return active_ ? static_cast<std::int32_t>(
                         std::min<std::size_t>(result_.Rows.size(), std::numeric_limits<std::int32_t>::max()))
                   : 0;
}

TScriptSqlField* TScriptSqlDataSet::FindField(const std::string& name) const {
    for (const auto& field : fields_)
        if (core::SameText(field->FieldName(), name))
            return field.get();
    return nullptr;
}

TScriptSqlField& TScriptSqlDataSet::FieldByName(const std::string& name) const {
    TScriptSqlField* field = FindField(name);
    if (!field)
        throw sql::SqlError("Field '" + name + "' not found");
    return *field;
}

// --- Catalogue rows, keys, details -------------------------------------------

void TScriptSqlDataSet::SetSchemaInfo(std::int32_t type, std::string objectName, std::string pattern) {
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
        result.Columns = {{"INDEX_NAME", sql::TSqlColumnKind::Text},
                          {"COLUMN_NAME", sql::TSqlColumnKind::Text}};
        for (const auto& index : database.Indexes(schemaObject_))
            for (const std::string& column : index.Columns)
                result.Rows.push_back({index.Name, column});
        break;
    default: // packages, user names: ODBC lists none
        names("OBJECT_NAME", {});
        break;
    }
    return result;
}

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
        if (begin == std::string::npos)
            return {};
        std::size_t stop = text.find_first_of(" \t\r\n,;()", begin);
        return text.substr(begin, stop == std::string::npos ? std::string::npos : stop - begin);
    }
    return {};
}

std::vector<std::string> TScriptSqlDataSet::KeyFieldNames() {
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
    master.clear();
    detail.clear();
}

TScriptIndexDefs& TScriptSqlDataSet::IndexDefs() {
    UpdateIndexDefs();
    return indexDefs_;
}

void TScriptSqlDataSet::AddDetail(TScriptSqlDataSet& detail) {
    for (const auto& link : details_)
        if (link.Get() == &detail)
            return;
    details_.emplace_back().Set(&detail);
}

void TScriptSqlDataSet::MoveDetails() {
    if (movingDetails_)
        return; // a detail that is also this data set's master
    movingDetails_ = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{movingDetails_};
    std::erase_if(details_, [this](const auto& link) { return !link.Get() || !link.Get()->Follows(*this); });
    const auto details = details_;
    for (const auto& link : details)
        if (TScriptSqlDataSet* detail = link.Get(); detail && detail->Active() && detail != this) {
            detail->Close();
            detail->Open();
        }
}

} // namespace conversion
