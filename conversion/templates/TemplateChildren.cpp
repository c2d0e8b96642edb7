/*
 * Walks the root's children once, in document order, and gives each child first to the resource
 * reader and then to both element collectors. The tables, the area and the document target are
 * filled in place, and the two collected lists are returned.
 */
#include "conversion/templates/TemplateChildren.h"

namespace conversion {

TTemplateElements ReadTemplateChildren(const platform::xml::XmlNode& root, TEngineTables& tables,
                                       TDetailArea& area, const TTemplateDocumentTarget& document,
                                       const TDebugLog& debugLog) {
    auto debug = [&](const char* message) {
        if (debugLog)
            debugLog(message);
    };
    TTemplateElements elements;
    for (const platform::xml::XmlNode& child : root.Children()) {
        debug("Inizio Caricamento Risorse.");
        LoadTemplateResource(child, tables, area, document);
        debug("Fine Caricamento Risorse.");
        CollectMasterElement(elements.PageElements, child);
        CollectDetailElement(elements.DetailElements, child);
    }
    return elements;
}

} // namespace conversion
