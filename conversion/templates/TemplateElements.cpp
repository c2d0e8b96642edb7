/*
 * Copies a child into the page or detail list when its name matches the chosen form of a kind in
 * kTemplateElements. The two public functions differ only in which member of the kind they
 * compare.
 */
#include "conversion/templates/TemplateElements.h"

#include "conversion/templates/TemplateElementKinds.h"

namespace conversion {
namespace {

// form is a pointer to a member, so one loop serves both forms of the names; the first match
// copies the child once and stops the search.
bool CollectIfNamed(std::string_view TTemplateElementKind::*form, TElementList& list,
                    const platform::xml::XmlNode& child) {
    const std::string name = child.Name();
    for (const TTemplateElementKind& kind : kTemplateElements) {
        if (kind.*form == name) {
            list.push_back(platform::xml::XmlElement::CopyOf(child));
            return true;
        }
    }
    return false;
}

} // namespace

bool CollectMasterElement(TElementList& pageElements, const platform::xml::XmlNode& child) {
    return CollectIfNamed(&TTemplateElementKind::Page, pageElements, child);
}

bool CollectDetailElement(TElementList& detailElements, const platform::xml::XmlNode& child) {
    return CollectIfNamed(&TTemplateElementKind::Detail, detailElements, child);
}

} // namespace conversion
