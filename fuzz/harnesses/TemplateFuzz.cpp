// A template: the first byte chooses between the bytes as a container file
// (damaged containers) and the bytes as the XML a container holds, read into
// the engine's tables, detail area, element lists and document as a
// conversion reads it. Nothing is composed or delivered.
#include "conversion/UDmMotore.h"
#include "conversion/templates/TemplateChildren.h"
#include "conversion/templates/TemplateFile.h"
#include "conversion/templates/TemplateSettingsReader.h"
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/xml/XmlDocument.h"

namespace fuzz {

namespace {

void ReadTemplate(const platform::xml::XmlDocument& document, conversion::TDMMotore& engine) {
    pageengine::TZorvPaintBox box;
    box.OnErrorEvent = [](core::TObject&, const std::string&) {};
    const platform::xml::XmlNode root = document.Root();
    const conversion::TTemplateSettings settings = conversion::ReadTemplateSettings(root, 794, 1123, 80);
    box.SetDefaultPageDimension(settings.PW, settings.PH);
    const conversion::TTemplateDocumentTarget target{
        [&box](const platform::xml::XmlNode& picture) { box.AddResourceFromText(picture.Attribute("T")); },
        [&box](const std::string& fontName) { box.AddEmbeddedFont(fontName); }};
    engine.ResetTemplateState();
    conversion::ReadTemplateChildren(root, engine, engine, target, [](const std::string&) {});
}

} // namespace

int FuzzTemplate(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static TNullLog log;
    static conversion::TDMMotore engine(log, ScratchFolder());
    const std::string_view bytes = Bytes(data + 1, size - 1);
    const std::string password(platform::container::kDefaultTemplatePassword);
    return Guarded([&] {
        if (data[0] == 0) {
            const std::string file = WriteScratchFile("template.zvg", bytes);
            engine.LoadTemplateRules(file);
            ReadTemplate(conversion::OpenTemplate(file, password), engine);
        } else {
            ReadTemplate(platform::xml::XmlDocument::FromMemoryLargeValuesUnlessTyped(bytes), engine);
        }
    });
}

} // namespace fuzz
