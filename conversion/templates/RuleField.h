#pragma once
// The text a break rule or document condition cuts from a page: columns Da to
// A of line Top. A line past the page's end gives empty text; a negative Top
// is a fault of the rule (core::ListError).
#include "conversion/templates/TemplateRows.h"
#include "core/NameValueList.h"

#include <string>

namespace conversion {

std::string RuleField(const core::TStringList& page, const TRuleRow& row);

} // namespace conversion
