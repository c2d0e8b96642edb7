#include "conversion/scripts/SqlScriptProcedures.h"

#include "core/Text.h"
#include "platform/sql/SqlError.h"

#include <algorithm>
#include <limits>

namespace conversion {

namespace sql = platform::sql;

void TScriptSqlStoredProc::SetStoredProcName(std::string name) {
    Close();
    storedProcName_ = std::move(name);
}

void TScriptSqlStoredProc::SetPackageName(std::string name) {
    Close();
    packageName_ = std::move(name);
}

std::string TScriptSqlStoredProc::FullName() const {
    return packageName_.empty() ? storedProcName_ : packageName_ + "." + storedProcName_;
}

const std::vector<std::unique_ptr<TScriptSqlParam>>& TScriptSqlStoredProc::Params() {
    if (storedProcName_.empty() || core::SameText(paramsOf_, FullName()) || !Connection())
        return params_;
    // The catalogue's parameters; values already given to one of the same
    // name are kept.
    std::vector<std::unique_ptr<TScriptSqlParam>> params;
    for (const sql::TSqlProcedureParam& described :
         RequireConnection().Database().ProcedureParams(storedProcName_)) {
        auto kept = std::find_if(params_.begin(), params_.end(),
                                 [&](const auto& p) { return p && core::SameText(p->Name, described.Name); });
        auto param =
            kept != params_.end() ? std::move(*kept) : std::make_unique<TScriptSqlParam>(described.Name);
        param->Value.Direction = described.Direction;
        param->DataKind = described.Kind;
        params.push_back(std::move(param));
    }
    params_ = std::move(params);
    paramsOf_ = FullName();
    return params_;
}

std::string TScriptSqlStoredProc::Statement(std::vector<sql::TSqlParam>& values) {
    if (storedProcName_.empty())
        throw sql::SqlError("No stored procedure name given");
    const std::string quote = RequireConnection().Database().IdentifierQuote();
    std::vector<std::string> names;
    bool result = false;
    std::string markers;
    for (const auto& param : Params()) {
        if (param->Value.Direction == sql::TSqlParam::TDirection::Result) {
            result = true;
            names.insert(names.begin(), param->Name);
            continue;
        }
        names.push_back(param->Name);
        markers += markers.empty() ? "?" : ", ?";
    }
    values = ParamValues(names);
    // An output parameter receives a value of the kind the catalogue gives.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TScriptSqlParam* param = FindParam(names[i]);
        if (values[i].Kind != sql::TSqlParam::TKind::Null ||
            values[i].Direction == sql::TSqlParam::TDirection::In)
            continue;
        switch (param->DataKind) {
        case sql::TSqlColumnKind::Integer:
            values[i].Kind = sql::TSqlParam::TKind::Integer;
            break;
        case sql::TSqlColumnKind::Float:
            values[i].Kind = sql::TSqlParam::TKind::Float;
            break;
        case sql::TSqlColumnKind::Date:
        case sql::TSqlColumnKind::Time:
        case sql::TSqlColumnKind::DateTime:
            values[i].Kind = sql::TSqlParam::TKind::Date;
            break;
        case sql::TSqlColumnKind::Bytes:
            values[i].Kind = sql::TSqlParam::TKind::Bytes;
            break;
        case sql::TSqlColumnKind::Text:
            break;
        }
    }
    std::string name = QuoteSqlName(storedProcName_, quote);
    if (!packageName_.empty())
        name = QuoteSqlName(packageName_, quote) + "." + name;
    if (!result && RequireConnection().Database().IsPostgresProcedure(storedProcName_))
        return "call " + name + "(" + markers + ")";
    return std::string(result ? "{? = call " : "{call ") + name + "(" + markers + ")}";
}

void TScriptSqlStoredProc::TakeOutputs(const std::vector<sql::TSqlParam>& values) {
    std::size_t i = 0;
    auto take = [&](TScriptSqlParam& param) {
        if (i >= values.size())
            return;
        const sql::TSqlParam& value = values[i++];
        if (value.Direction == sql::TSqlParam::TDirection::In)
            return;
        param.Value = value;
        param.Assigned = true;
    };
    for (const auto& param : params_)
        if (param->Value.Direction == sql::TSqlParam::TDirection::Result)
            take(*param);
    for (const auto& param : params_)
        if (param->Value.Direction != sql::TSqlParam::TDirection::Result)
            take(*param);
}

std::int32_t TScriptSqlStoredProc::ExecProc() {
    return ExecSQL();
}

} // namespace conversion
