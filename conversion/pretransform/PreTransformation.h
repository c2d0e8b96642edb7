#pragma once
// The pre-transformation: re-paginates a spool body before composition.
// Every input page is cut into header rows, detail rows and footer rows; page
// and line operations drop, insert, join or split; the detail lines are then
// written out again as pages of RX lines with the header and the footer.
#include "conversion/LogSink.h"
#include "conversion/pretransform/OperationEvaluation.h"
#include "conversion/pretransform/OutputPageWriter.h"
#include "conversion/templates/TemplateSettings.h"
#include "core/NameValueList.h"

#include <functional>

namespace conversion {

// What one run works with: the template's settings as read (the run applies
// the row defaults to its own copy), its characters per line and its
// operation tables, the reference values of "CAMBIA" conditions (emptied at
// the start) and the log.
struct TPreTransformContext {
    const TPreTransformSettings& Settings;
    int CL;
    TOperationTables Tables;
    core::TStringList& ChangeMemory;
    TLogSink* Log;
};

// Takes the next input page; false when there is none.
using TPageSource = std::function<bool(core::TStringList& page, bool& lastPage)>;

// Re-flows every page nextPage yields (rp: rows per input page) and answers
// the new body. A failure other than a failing condition (a negative row
// number, a damaged setting, ...) raises core::Exception and ends the run.
TLineQueue PreTransformPages(const TPreTransformContext& context, int rp, const TPageSource& nextPage);

} // namespace conversion
