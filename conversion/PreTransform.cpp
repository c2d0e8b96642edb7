// The pre-transformation of the template being converted, on the engine's
// body, settings and tables.
#include "conversion/PreTransformation.h"
#include "conversion/UDmMotore.h"

namespace conversion {

void TDMMotore::PreTransform(int rp) {
    const TPreTransformContext context{Settings.PreTransform, Settings.CL,
                                       TOperationTables{Tables.CDSOperation, Tables.CDSOpeConditions},
                                       ChangeMemory, &log_};
    Body = PreTransformPages(context, rp, [this, rp](core::TStringList& page, bool& lastPage) {
        return NextPage(page, rp, lastPage);
    });
}

TResultOperations TDMMotore::EvaluatePageOperations(const core::TStringList& page) {
    return conversion::EvaluatePageOperations({Tables.CDSOperation, Tables.CDSOpeConditions}, page,
                                              ChangeMemory, &log_);
}

TResultOperations TDMMotore::EvaluateLineOperations(const std::string& line) {
    return conversion::EvaluateLineOperations({Tables.CDSOperation, Tables.CDSOpeConditions}, line, &log_);
}

} // namespace conversion
