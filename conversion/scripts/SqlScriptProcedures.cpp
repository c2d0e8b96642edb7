/*
 * Runs a named stored procedure for scripts. Routines reads its overloads from the catalogue once
 * per name, connection and SchemaName, and Params rebuilds the script's parameter list from them.
 * RunAll picks the overload whose inputs match the assigned parameters, calls it and copies output
 * values back. The name setters close the data set and drop the cached overloads when the name
 * changes, and that cache state is what makes Params rebuild. RunAll calls Params before Routines
 * so the parameter list matches the overloads it chooses among.
 */
#include "conversion/scripts/SqlScriptProcedures.h"

#include "core/Text.h"
#include "platform/script/ScriptError.h"
#include "platform/sql/OdbcCatalogue.h"
#include "platform/sql/ProcedureCall.h"
#include "platform/sql/SqlError.h"
#include "platform/sql/SqlNames.h"

#include <algorithm>

namespace conversion {

namespace sql = platform::sql;

namespace {

// Gives schema.name(args) for error messages, listing each non-Result parameter with its type if
// known; e.g. schema app, name f, an In parameter a integer and a Result give app.f(a integer).
std::string Described(const sql::TSqlRoutine& routine) {
    std::string text =
        routine.Name.Schema.empty() ? routine.Name.Name : routine.Name.Schema + "." + routine.Name.Name;
    std::string params;
    for (const auto& param : routine.Params)
        if (param.Direction != sql::TSqlParam::TDirection::Result)
            params += (params.empty() ? "" : ", ") + param.Name +
                      (param.TypeName.empty() ? "" : " " + param.TypeName);
    return text + "(" + params + ")";
}

// Joins the descriptions of the given overloads with semicolons for the no-match and ambiguity
// messages.
std::string Candidates(const std::vector<const sql::TSqlRoutine*>& routines) {
    std::string text;
    for (const auto* routine : routines)
        text += (text.empty() ? "" : "; ") + Described(*routine);
    return text;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// In and InOut parameters are the ones an overload needs values for; Out and Result are only read
// back.
bool IsInput(const sql::TSqlProcedureParam& param) {
    return param.Direction == sql::TSqlParam::TDirection::In ||
           param.Direction == sql::TSqlParam::TDirection::InOut;
}

} // namespace

void TScriptSqlStoredProc::SetStoredProcName(std::string name) {
    Close();
    // Only a changed name drops the cached overloads; setting the same name keeps them, though the
    // data set is still closed.
    if (name != storedProcName_)
        routinesRead_ = false;
    storedProcName_ = std::move(name);
}

void TScriptSqlStoredProc::SetPackageName(std::string name) {
    Close();
    if (name != packageName_)
        routinesRead_ = false;
    packageName_ = std::move(name);
}

sql::TSqlObjectName TScriptSqlStoredProc::AskedName() const {
    // With PackageName set, it is the schema and StoredProcName is passed whole as the name.
    if (!packageName_.empty())
        return sql::QualifiedName(packageName_, storedProcName_);
    return sql::InSchema(sql::SplitObjectName(storedProcName_), SchemaName);
}

bool TScriptSqlStoredProc::RoutinesCurrent() const {
    // The overloads stay valid only while the connection object and SchemaName are the ones they
    // were read with.
    return routinesRead_ && routinesOn_ == Connection() && routinesSchema_ == SchemaName;
}

const std::vector<sql::TSqlRoutine>& TScriptSqlStoredProc::Routines() {
    if (RoutinesCurrent())
        return routines_;
    // routinesRead_ is set only once the lookup and both checks below have been passed.
    routinesOn_ = &RequireConnection();
    routinesSchema_ = SchemaName;
    sql::TSqlConnection& database = RequireConnection().Database();
    const sql::TSqlObjectName asked = AskedName();
    // Unqualified: the first schema of the search path that holds it.
    std::vector<sql::TSqlRoutine> found = sql::RoutinesOnPath(database, sql::FindRoutines(database, asked));
    if (found.empty())
        DatabaseError(asked.Schema.empty()
                          ? "Procedure '" + asked.Name + "' not found"
                          : "Procedure '" + asked.Name + "' not found in schema '" + asked.Schema + "'");
    // Overloads spread over several schemas are refused rather than mixed; PackageName picks one
    // schema.
    if (const auto schemas = sql::SchemasOf(found); schemas.size() > 1)
        DatabaseError("Procedure '" + storedProcName_ + "' is found in several schemas (" + Joined(schemas) +
                      "); name one with PackageName");
    routines_ = std::move(found);
    routinesRead_ = true;
    return routines_;
}

const std::vector<std::unique_ptr<TScriptSqlParam>>& TScriptSqlStoredProc::Params() {
    // The list is rebuilt only when the overloads are due to be read again; with no name or no
    // connection the script's own list stands.
    if (storedProcName_.empty() || RoutinesCurrent() || !Connection())
        return params_;
    // The parameters of every overload, each name once; values already
    // given to one of the same name are kept.
    std::vector<std::unique_ptr<TScriptSqlParam>> params;
    for (const sql::TSqlRoutine& routine : Routines())
        for (const sql::TSqlProcedureParam& described : routine.Params) {
            // Entries of params_ already moved out are null, so the p check keeps a later match
            // from reaching a moved slot.
            auto same = [&](const auto& p) { return p && core::SameText(p->Name, described.Name); };
            if (std::any_of(params.begin(), params.end(), same))
                continue;
            auto kept = std::find_if(params_.begin(), params_.end(), same);
            auto param =
                kept != params_.end() ? std::move(*kept) : std::make_unique<TScriptSqlParam>(described.Name);
            // Direction and kind always come from the catalogue, even for a kept parameter.
            param->Value.Direction = described.Direction;
            param->DataKind = described.Kind;
            params.push_back(std::move(param));
        }
    // Parameters belonging to no overload are dropped here.
    params_ = std::move(params);
    return params_;
}

const sql::TSqlRoutine& TScriptSqlStoredProc::ChosenRoutine(const std::vector<sql::TSqlRoutine>& routines) {
    // A single overload is used whatever the script assigned.
    if (routines.size() == 1)
        return routines.front();
    // The overload whose inputs are the parameters the script gave values,
    // all of them and no more.
    std::vector<const sql::TSqlRoutine*> matching;
    // E.g. overloads p(a) and p(a, b) with only a assigned: p(a, b) fails the first check because
    // b is unassigned, p(a) passes both, and it is chosen.
    for (const sql::TSqlRoutine& routine : routines) {
        bool matches = true;
        for (const auto& described : routine.Params)
            if (IsInput(described)) {
                const TScriptSqlParam* param = FindParam(described.Name);
                matches = matches && param && param->Assigned;
            }
        // An assigned parameter that is not an input of this overload, such as an Out one, also
        // rules it out.
        for (const auto& param : params_)
            if (param->Assigned &&
                std::none_of(routine.Params.begin(), routine.Params.end(), [&](const auto& described) {
                    return IsInput(described) && core::SameText(described.Name, param->Name);
                }))
                matches = false;
        if (matches)
            matching.push_back(&routine);
    }
    if (matching.size() == 1)
        return *matching.front();
    const bool none = matching.empty();
    // With no match, every overload is listed as a candidate.
    if (none)
        for (const sql::TSqlRoutine& routine : routines)
            matching.push_back(&routine);
    DatabaseError(std::string(none ? "No overload of procedure '" : "Several overloads of procedure '") +
                  storedProcName_ + "' take the parameters given; candidates: " + Candidates(matching));
}

std::vector<sql::TSqlResult> TScriptSqlStoredProc::RunAll() {
    if (storedProcName_.empty())
        throw sql::SqlError("No stored procedure name given");
    sql::TSqlConnection& database = RequireConnection().Database();
    Params();
    const auto& routines = Routines();
    const sql::TSqlObjectName asked = AskedName();
    const sql::TSqlRoutine& routine = ChosenRoutine(routines);
    // Spelled as the catalogue spells it, qualified where the script
    // qualified it.
    const std::string called = sql::CatalogueName(
        database, sql::TSqlObjectName{asked.Schema.empty() ? "" : routine.Name.Schema, routine.Name.Name});
    std::vector<std::string> names;
    for (const auto& described : routine.Params)
        names.push_back(described.Name);
    // The copy-back loop reads values[i] as the value of routine.Params[i].
    std::vector<sql::TSqlParam> values = ParamValues(names);
    auto results = sql::CallRoutine(database, routine, called, values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Out, InOut and Result values go back into the script's parameter of the same name, which
        // keeps its own direction and loses the name the call used.
        if (routine.Params[i].Direction == sql::TSqlParam::TDirection::In)
            continue;
        TScriptSqlParam* param = FindParam(names[i]);
        const auto direction = param->Value.Direction;
        param->Value = values[i];
        param->Value.Direction = direction;
        param->Value.Name.clear();
    }
    return results;
}

std::int32_t TScriptSqlStoredProc::ExecProc() {
    return ExecSQL();
}

} // namespace conversion
