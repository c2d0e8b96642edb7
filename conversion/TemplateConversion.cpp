// Conversion with one template: the template is read into the engine's
// tables, detail area and element lists, its page size, pictures and fonts
// into the document; the body, re-flowed first when the template asks for
// it, is then composed page by page and delivered document by document.
#include "conversion/UDmMotore.h"
#include "conversion/templates/TemplateChildren.h"
#include "conversion/templates/TemplateFile.h"
#include "conversion/templates/TemplatePictures.h"
#include "conversion/templates/TemplateSettingsReader.h"
#include "platform/system/FileNames.h"

#include <exception>

namespace conversion {

void TDMMotore::ConvertWithTemplate(pageengine::TZorvPaintBox& box, const std::string& templateName) {
    DebugLog("Inizio Conversione " + templateName);
    try {
        ResetTemplateState();
        ScriptCache.Clear();
        const auto document =
            SharedTemplate(TemplatePath + platform::system::NameToDisk(templateName), TemplatePassword());
        const platform::xml::XmlNode root = document->Root();

        const pageengine::TLayerList& firstPage = box.Pages.Items(0);
        const TTemplateSettings settings =
            ReadTemplateSettings(root, firstPage.PageWidth(), firstPage.PageHeight(), CaratteriPerRiga);
        box.SetDefaultPageDimension(settings.PW, settings.PH);
        box.SetPageDimension(0, settings.PW, settings.PH);
        CL = settings.CL;
        PreTransformSettings = settings.PreTransform;

        // The template's pictures are read once per version of its file.
        int pictures = 0;
        const TTemplateDocumentTarget target{
            [&box, &document, &pictures](const platform::xml::XmlNode& picture) {
                box.AddResourceFromPicture(
                    *TTemplatePictures::Process().Picture(document, pictures++, picture));
            },
            [&box](const std::string& fontName) { box.AddEmbeddedFont(fontName); }};
        const TTemplateElements elements = ReadTemplateChildren(
            root, *this, *this, target, [this](const std::string& message) { DebugLog(message); });
        for (int event = ScriptEventPage; event <= ScriptEventOperation; ++event)
            Scripts[event] = GetScript(CDSScripts, event);
        // SB below ST gives no detail rows, so no pitch either.
        const double rows = static_cast<double>(SB) - ST + 1;
        RowPitch = SB == ST || rows == 0 ? 1.0f : static_cast<float>((B - T) / rows);

        if (settings.TA)
            PreTransform(settings.RP);
        ChangeMemory.clear();
        if (settings.SNF) {
            core::TStringList skipped;
            bool lastPage = false;
            NextPage(skipped, settings.RP, lastPage);
        }

        TComposedElements pageElements = ComposedElements(elements.PageElements);
        TComposedElements detailElements = ComposedElements(elements.DetailElements);
        ComposePages(box, settings.RP, pageElements, detailElements);
        DebugLog("Fine Conversione " + templateName);
    } catch (const std::exception& error) {
        Log(0, std::string("SD1. ") + error.what());
    }
}

} // namespace conversion
