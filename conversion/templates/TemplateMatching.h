#pragma once
// Template recognition: which templates' recognition rules hold for a spool.
#include "conversion/EngineTables.h"
#include "conversion/LogSink.h"
#include "conversion/templates/RuleEvaluation.h"

#include <functional>
#include <string>
#include <vector>

namespace conversion {

// The text a row tests: columns `da` to `a` of body line `top`. May raise
// core::Exception (a negative line, for example).
using TFieldSource = std::function<std::string(int top, int da, int a)>;

// Every template file name whose rows, taken as one group per name in table
// order, hold; each once, in table order. A row that fails while it is
// evaluated is logged with its template's name and counts as false.
std::vector<std::string> MatchTemplates(const TRecognitionTable& rules, const TFieldSource& field,
                                        const TSpoolValues& spool, TLogSink* log);

} // namespace conversion
