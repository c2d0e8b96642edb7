// The pre-transformation of the template being converted, on the engine's
// body, settings and tables.
#include "conversion/UDmMotore.h"
#include "conversion/pretransform/PreTransformation.h"

namespace conversion {

// The context holds references to the engine's settings, tables and ChangeMemory. Body is assigned
// only after the run returns, so a raised core::Exception skips the assignment.
void TDMMotore::PreTransform(int rp) {
    const TPreTransformContext context{PreTransformSettings, CL,
                                       TOperationTables{CDSOperation, CDSOpeConditions}, ChangeMemory, &log_};
    const TLineQueue lines =
        PreTransformPages(context, rp, [this, rp](core::TStringList& page, bool& lastPage) {
            return NextPage(page, rp, lastPage);
        });
    Body.assign(lines.begin(), lines.end());
}

// Uses ChangeMemory as it stands, without the emptying a run does, so CAMBIA conditions compare
// with what earlier pages stored.
TResultOperations TDMMotore::EvaluatePageOperations(const core::TStringList& page) {
    return conversion::EvaluatePageOperations({CDSOperation, CDSOpeConditions}, page, ChangeMemory, &log_);
}

TResultOperations TDMMotore::EvaluateLineOperations(const std::string& line) {
    return conversion::EvaluateLineOperations({CDSOperation, CDSOpeConditions}, line, &log_);
}

} // namespace conversion
