#pragma once
// Stored procedures as scripts run them: the parameters come from the
// catalogue, input values go in, output values come back into the
// parameters, and each result set the procedure gives can be read.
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
    std::string Statement(std::vector<platform::sql::TSqlParam>& values) override;
    void TakeOutputs(const std::vector<platform::sql::TSqlParam>& values) override;

private:
    std::string FullName() const;
    std::string storedProcName_;
    std::string packageName_;
    std::string paramsOf_; // the procedure the parameters were read for
};

} // namespace conversion
