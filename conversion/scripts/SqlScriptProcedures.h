#pragma once
// Stored procedures as scripts run them. The procedure is found in the
// catalogue in the schema PackageName, a qualified StoredProcName or
// SchemaName names (a procedure missing there is an error), else in the
// first schema of the server's search path that holds it; its
// parameters (of all its overloads there) come from the catalogue, input
// values go in, output values come back into the parameters, and each
// result set the procedure gives can be read.
#include "conversion/scripts/SqlScriptObjects.h"

namespace conversion {

class TScriptSqlStoredProc : public TScriptSqlDataSet {
public:
    const std::string& StoredProcName() const { return storedProcName_; }
    const std::string& PackageName() const { return packageName_; }
    void SetStoredProcName(std::string name);
    void SetPackageName(std::string name);
    // Runs the procedure; the rows it changed.
    std::int32_t ExecProc();
    const std::vector<std::unique_ptr<TScriptSqlParam>>& Params() override;

protected:
    std::vector<platform::sql::TSqlResult> RunAll() override;

private:
    // The schema and name the script gave.
    platform::sql::TSqlObjectName AskedName() const;
    // The overloads of the procedure in its schema, read once per name.
    const std::vector<platform::sql::TSqlRoutine>& Routines();
    // The overload whose parameters the script set.
    const platform::sql::TSqlRoutine& ChosenRoutine(const std::vector<platform::sql::TSqlRoutine>& routines);

    std::string storedProcName_;
    std::string packageName_;
    std::vector<platform::sql::TSqlRoutine> routines_;
    bool RoutinesCurrent() const;
    bool routinesRead_ = false;
    const TScriptSqlConnection* routinesOn_ = nullptr;
    std::string routinesSchema_; // SchemaName when they were read
};

} // namespace conversion
