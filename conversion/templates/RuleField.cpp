/*
 * Cuts a rule's field from a page, and rejects a negative line before ExtractField sees it.
 */
#include "conversion/templates/RuleField.h"

#include "conversion/UDmMotore.h"
#include "core/ListError.h"

namespace conversion {

std::string RuleField(const core::TStringList& page, const TRuleRow& row) {
    if (row.Top < 0)
        throw core::ListError(row.Top);
    return ExtractField(page, row.Top, row.Da, row.A);
}

} // namespace conversion
