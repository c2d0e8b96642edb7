// Conversion with one template: the template is read into the engine's
// tables, detail area and element lists, its page size, pictures and fonts
// into the document. Composing pages from it is not done here yet.
#include "conversion/TemplateChildren.h"
#include "conversion/TemplateFile.h"
#include "conversion/TemplateSettingsReader.h"
#include "conversion/UDmMotore.h"
#include "core/Win1252.h"

#include <exception>

namespace conversion {

void TDMMotore::ConvertWithTemplate(pageengine::TZorvPaintBox& box, const std::string& templateName) {
    DebugLog("Inizio Conversione " + templateName);
    try {
        ResetTemplateState();
        const platform::xml::XmlDocument document =
            OpenTemplate(TemplatePath + core::Win1252ToUtf8(templateName), TemplatePassword());
        const platform::xml::XmlNode root = document.Root();

        const pageengine::TLayerList& firstPage = box.Pages.Items(0);
        const TTemplateSettings settings =
            ReadTemplateSettings(root, firstPage.PageWidth(), firstPage.PageHeight(), CaratteriPerRiga);
        box.SetDefaultPageDimension(settings.PW, settings.PH);
        box.SetPageDimension(0, settings.PW, settings.PH);
        CL = settings.CL;
        PreTransformSettings = settings.PreTransform;

        const TTemplateDocumentTarget target{
            [&box](const std::string& pictureText) { box.AddResourceFromText(pictureText); },
            [&box](const std::string& fontName) { box.AddEmbeddedFont(fontName); }};
        const TTemplateElements elements = ReadTemplateChildren(
            root, *this, *this, target, [this](const std::string& message) { DebugLog(message); });
        (void)elements;
        DebugLog("Fine Conversione " + templateName);
    } catch (const std::exception& error) {
        Log(0, std::string("SD1. ") + error.what());
    }
}

} // namespace conversion
