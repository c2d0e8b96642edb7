#pragma once
// The conversion engine's eight rule tables. The recognition table is filled
// when an engine is created; the other seven hold the rules of the template
// being converted and are emptied before every template.
#include "conversion/templates/RuleTable.h"
#include "conversion/templates/TemplateRows.h"

namespace conversion {

using TRecognitionTable = TRuleTable<TRecognitionRow>;

struct TEngineTables {
    TRecognitionTable CDSRiconoscimento;
    TRuleTable<TRowTypeRule> CDSControllo;
    TRuleTable<TDocTypeRow> CDSDocType;
    TRuleTable<TDocConditionRow> CDSDocConditions;
    TRuleTable<TScriptRow> CDSScripts;
    TRuleTable<TBreakRow> CDSRottura;
    TRuleTable<TOperationRow> CDSOperation;
    TRuleTable<TOpeConditionRow> CDSOpeConditions;

    // Empties the seven per-template tables; CDSRiconoscimento stays.
    void ClearTemplateTables();
};

} // namespace conversion
