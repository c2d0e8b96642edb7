// The per-file driver: read the spool file, recognise its templates, convert
// with each of them (or print it directly, or set it aside) and file it away.
#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "core/Text.h"
#include "platform/system/FilePaths.h"
#include "platform/system/MoveFile.h"

#include <exception>

namespace conversion {

void TDMMotore::ConvertSpoolFile(pageengine::TZorvPaintBox& box, const std::string& fileName) {
    SpoolFileName = fileName;
    SavedFiles.clear();
    if (core::UpperCase(platform::system::ExtractFileExt(fileName)) == ".SPOOL")
        ReadBinarySpool(fileName);
    else
        ReadTextSpool(fileName);

    std::vector<std::string> templates;
    RecognizeTemplates(templates);

    try {
        if (!templates.empty()) {
            for (const std::string& templateName : templates) {
                box.Clear(true);
                DebugLog("Individuato Template " + templateName);
                ConvertWithTemplate(box, templateName);
                Body = PristineBody;
            }
            MoveSpoolFile(fileName, DonePath);
        } else {
            DebugLog("Nessun Template Individuato.");
            if (PrintServer()) {
                box.Clear(true);
                DebugLog("Richiesta Stampa Diretta...");
                DirectPrint(box);
                MoveSpoolFile(fileName, DonePath);
            } else {
                MoveSpoolFile(fileName, UnrecognizedPath);
            }
        }
    } catch (const std::exception& error) {
        Log(0, error.what());
    }
}

void TDMMotore::MoveSpoolFile(const std::string& fileName, const std::string& folder) {
    try {
        platform::system::MoveToFreeName(fileName, folder);
    } catch (const core::OsError& error) {
        Log(0, "Errore: " + error.Message());
    }
}

} // namespace conversion
