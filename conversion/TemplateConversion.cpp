// Conversion with one template: the template is read into the engine's
// tables, detail area and element lists, its page size, pictures and fonts
// into the document; the body, re-flowed first when the template asks for
// it, is then composed page by page and delivered document by document.
#include "conversion/UDmMotore.h"
#include "conversion/templates/TemplateChildren.h"
#include "conversion/templates/TemplateFile.h"
#include "conversion/templates/TemplatePictures.h"
#include "conversion/templates/TemplateSettingsReader.h"
#include "core/NumberText.h"
#include "platform/picture/Picture.h"
#include "platform/system/FileNames.h"

#include <exception>
#include <string>
#include <vector>

namespace conversion {
namespace {

// The names of the image elements that show the shared picture of an index.
std::string ElementsShowing(const TTemplateElements& elements, int index) {
    std::string names;
    for (const TElementList* list : {&elements.PageElements, &elements.DetailElements})
        for (const platform::xml::XmlElement& element : *list)
            if (int shown = -1; (element.Name == "__i" || element.Name == "__id") &&
                                core::TryStrToInt(element.Attribute("RI"), shown) && shown == index)
                names += (names.empty() ? "" : ", ") + element.Attribute("N");
    return names;
}

// A line for every shared picture that its decoder read past damage,
// naming the template, the picture and the image elements that show it.
std::vector<std::string> DamagedPictureLines(const pageengine::TZorvPaintBox& box,
                                             const std::string& templateName,
                                             const TTemplateElements& elements) {
    std::vector<std::string> lines;
    for (int i = 0; i < box.ResourceCount(); ++i) {
        const pageengine::TZorvResource* picture = box.Resource(i);
        const std::string damage =
            picture && picture->Graphic() ? platform::picture::DamageOf(*picture->Graphic()) : "";
        if (damage.empty())
            continue;
        const std::string names = ElementsShowing(elements, i);
        lines.push_back("Immagine danneggiata nel template " + templateName + ": immagine " +
                        std::to_string(i) + (names.empty() ? "" : " (" + names + ")") + ": " + damage);
    }
    return lines;
}

} // namespace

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
        for (const std::string& line : DamagedPictureLines(box, templateName, elements))
            Log(0, line);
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
