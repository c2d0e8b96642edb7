// Template rules, recognition and conversion with one template. Until the
// template reader exists no template is known: nothing is loaded, nothing is
// recognised, and every spool file is handled as unrecognised.
#include "conversion/UDmMotore.h"

namespace conversion {

void TDMMotore::LoadTemplates() {}

void TDMMotore::RecognizeTemplates(std::vector<std::string>& list) {
    list.clear();
}

void TDMMotore::ConvertWithTemplate(pageengine::TZorvPaintBox& box, const std::string& templateName) {
    (void)box;
    (void)templateName;
}

} // namespace conversion
