#pragma once
// Reading the children of a template's root for one conversion: each child,
// in document order, goes to the resource reader and the two element lists.
#include "conversion/templates/TemplateElements.h"
#include "conversion/templates/TemplateResourceReader.h"

#include <functional>
#include <string>

namespace conversion {

struct TTemplateElements {
    TElementList PageElements;
    TElementList DetailElements;
};

using TDebugLog = std::function<void(const std::string& message)>;

// Writes the debug line "Inizio Caricamento Risorse." before every child and
// "Fine Caricamento Risorse." after every child taken without failure. A
// failure passes on to the caller; what earlier children stored stays.
TTemplateElements ReadTemplateChildren(const platform::xml::XmlNode& root, TEngineTables& tables,
                                       TDetailArea& area, const TTemplateDocumentTarget& document,
                                       const TDebugLog& debugLog);

} // namespace conversion
