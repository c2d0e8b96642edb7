/*
 * Runs the recognition rules group by group through one TRuleEvaluation and collects the template
 * names whose groups end true.
 */
#include "conversion/templates/TemplateMatching.h"

#include "core/Exception.h"

#include <algorithm>

namespace conversion {

std::vector<std::string> MatchTemplates(const TRecognitionTable& rules, const TFieldSource& field,
                                        const TSpoolValues& spool, TLogSink* log) {
    std::vector<std::string> list;
    TRuleEvaluation evaluation(kRecognitionUse, &spool);
    const std::string* current = nullptr;
    auto closeGroup = [&] {
        if (current && evaluation.Result() && std::find(list.begin(), list.end(), *current) == list.end())
            list.push_back(*current);
    };
    for (const TRecognitionRow& row : rules) {
        // A group closes whenever Modello differs from the row before: rows A, A, B, A make the
        // groups A, B, A, and the find in closeGroup keeps A listed once.
        if (!current || row.Modello != *current) {
            closeGroup();
            current = &row.Modello;
            evaluation.StartGroup();
        }
        try {
            evaluation.AddRow(row, field(row.Top, row.Da, row.A));
        } catch (const std::exception& e) {
            if (log)
                log->WriteLog(0, "Errore Riconoscimento Template " + row.Modello + ": " + e.what());
            // A failing row still combines through its IF, as false, so the rest of the group goes
            // on being evaluated.
            evaluation.AddResult(row.IF, false);
        }
    }
    closeGroup();
    return list;
}

} // namespace conversion
