// The per-file driver: read the spool file, recognise its templates, convert
// with each of them (or print it directly, or set it aside) and file it away.
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "core/Text.h"
#include "platform/system/FileNames.h"
#include "platform/system/FilePaths.h"
#include "platform/system/MoveFile.h"

#include <exception>

namespace conversion {

void TDMMotore::ConvertSpoolFile(pageengine::TZorvPaintBox& box, const std::string& fileName) {
    SpoolFileName = fileName;
    SavedFiles.clear();
    // Its documents went out already: delivering them again at every scan
    // would print or save them without end.
    const std::string unfiledFolder = UnfiledSpools().FolderOf(fileName);
    if (!unfiledFolder.empty()) {
        Log(1, "Spool gi\xE0 convertito, si ritenta l'archiviazione: " + platform::system::ShownName(fileName));
        if (MoveSpoolFile(fileName, unfiledFolder))
            ForgetUnfiled(fileName);
        return;
    }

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
            FileConverted(fileName, DonePath);
        } else {
            DebugLog("Nessun Template Individuato.");
            if (PrintServer()) {
                box.Clear(true);
                DebugLog("Richiesta Stampa Diretta...");
                DirectPrint(box);
                FileConverted(fileName, DonePath);
            } else {
                FileConverted(fileName, UnrecognizedPath);
            }
        }
    } catch (const std::exception& error) {
        Log(0, error.what());
    }
}

void TDMMotore::FileConverted(const std::string& fileName, const std::string& folder) {
    // Recorded before the move is tried: should the process end between the
    // two, the next one only files it.
    try {
        UnfiledSpools().Remember(fileName, folder);
    } catch (const core::Exception& error) {
        Log(0, "Errore: " + error.Message());
    }
    if (MoveSpoolFile(fileName, folder))
        ForgetUnfiled(fileName);
}

void TDMMotore::ForgetUnfiled(const std::string& fileName) {
    try {
        UnfiledSpools().Forget(fileName);
    } catch (const core::Exception& error) {
        Log(0, "Errore: " + error.Message());
    }
}

bool TDMMotore::MoveSpoolFile(const std::string& fileName, const std::string& folder) {
    try {
        platform::system::MoveToFreeName(fileName, folder);
        return true;
    } catch (const core::OsError& error) {
        Log(0, "Errore: " + platform::system::ShownName(fileName) + ": " + error.Message());
        return false;
    }
}

TUnfiledSpools& TDMMotore::UnfiledSpools() {
    TServiceHost* service = TServiceHost::Instance();
    return service != nullptr ? service->UnfiledSpools : ownUnfiledSpools_;
}

} // namespace conversion
