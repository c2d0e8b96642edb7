#pragma once
// The row type of a detail line: the first row type, in ascending order,
// whose row-type rules hold for the line; 1 when none does.
#include "conversion/EngineTables.h"
#include "conversion/LogSink.h"

#include <string>

namespace conversion {

// A rule that fails is written to `log` ("M5. " and the message) and left out.
int DetectRowType(const TRuleTable<TRowTypeRule>& rules, const std::string& line, TLogSink* log);

} // namespace conversion
