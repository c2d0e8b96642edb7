#include "conversion/spool/RowTypeDetection.h"

#include "conversion/UDmMotore.h"
#include "conversion/templates/RuleEvaluation.h"

#include <exception>

namespace conversion {

int DetectRowType(const TRuleTable<TRowTypeRule>& rules, const std::string& line, TLogSink* log) {
    TRuleEvaluation evaluation(kRowTypeUse);
    // Before the first group the current type is 0, so rules of row type 0
    // at the table's start form a group without a first row.
    evaluation.StartGroupWithoutFirstRow();
    int currentType = 0;
    for (const TRowTypeRule& rule : rules) {
        if (rule.RowType != currentType) {
            if (evaluation.Result())
                break;
            evaluation.StartGroup();
            currentType = rule.RowType;
        }
        try {
            evaluation.AddRow(rule, CutLineField(line, rule.Da, rule.A));
        } catch (const std::exception& e) {
            if (log)
                log->WriteLog(0, std::string("M5. ") + e.what());
        }
    }
    return evaluation.Result() ? currentType : 1;
}

int TDMMotore::DetectRowType(const std::string& line) {
    return conversion::DetectRowType(CDSControllo, line, &log_);
}

} // namespace conversion
