// The save operation ("Salva"): the document's pages are numbered, the file
// name is expanded and mapped onto this machine, its folder is made, and the
// file is written in the format its extension names.
#include "conversion/UDmMotore.h"
#include "conversion/delivery/FilePlaceholders.h"
#include "conversion/exports/DocumentExports.h"
#include "core/Exception.h"
#include "core/Text.h"
#include "core/Win1252.h"
#include "platform/system/FileNames.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MoveFile.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/StandInFile.h"
#include "platform/system/WindowsPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace conversion {
namespace {

namespace fs = std::filesystem;

// The last "\" or "/" of a Windows name, npos for none.
std::size_t LastSeparator(const std::string& name) {
    return name.find_last_of("\\/");
}

// The name with attempt n's free name in place of its last part.
std::string WithFreeName(const std::string& windowsName, int n) {
    const std::size_t slash = LastSeparator(windowsName);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return windowsName.substr(0, start) + platform::system::FreeNameCandidate(windowsName.substr(start), n);
}

// The PDF is written privately and put in place only when the page engine
// really wrote it. Every failure names the file.
void SavePdf(pageengine::TZorvPaintBox& box, const platform::system::TStandInFile& output,
             const std::string& target) {
    const std::string shown = platform::system::ShownName(target);
    try {
        box.PDF(0, box.PagesCount() - 1, output.PathText());
        std::error_code error;
        const auto size = fs::file_size(output.Path(), error);
        if (error || size == 0)
            throw core::Exception("PDF non scritto: " + shown);
        output.PutInPlace();
    } catch (const core::OsError& error) {
        // "<file>: <reason>"
        throw core::OsError("PDF non scritto: " + error.Message());
    }
}

} // namespace

void TDMMotore::SaveDocument(pageengine::TZorvPaintBox& box, const TOperationRequest& request) {
    try {
        NumberPages(box);
        std::string pattern = request.DocName;
        pattern.erase(std::remove(pattern.begin(), pattern.end(), '|'), pattern.end());
        std::string file = ExpandPlaceholders(box, Utente, pattern);
        const std::string ext = core::UpperCase(platform::system::ExtractFileExt(file));
        DebugLog("Inizio Operazione Salva " + file);

        std::string target = MapOutputPath(file);
        // A second document of this spool under the same name gets a free one.
        if (SavedFiles.count(target) != 0) {
            std::string renamed;
            for (int n = 1;; ++n) {
                renamed = WithFreeName(file, n);
                target = MapOutputPath(renamed);
                if (SavedFiles.count(target) == 0 && !fs::exists(fs::symlink_status(target)))
                    break;
            }
            Log(0, "File gi\xE0 salvato per questo spool: " + file + " salvato come " + renamed);
            file = renamed;
        }

        // The folder and the file are reached through the checked folders
        // only (ReachedFiles.h); the page engine writes a private file that
        // is then put in place.
        const std::string folder = fs::path(target).parent_path().string();
        std::optional<platform::system::TReachedFolder> reached =
            platform::system::KeepReachedFolders(platform::system::ProcessOwnPlaces(), folder);
        if (!reached) {
            Log(0, "Error: Directory non Create " + platform::system::ShownName(folder) + ": " +
                       core::Utf8ToWin1252(platform::system::SystemErrorText(errno)));
            DebugLog("Fine Operazione Salva " + file);
            return;
        }
        const platform::system::TStandInFile output(target, std::move(*reached));

        box.PdfTitle = request.Title;
        box.PdfAuthor = request.Autor;
        box.PdfSubject = request.Subject;
        box.PdfUserPassword = request.OpenPassw;
        box.PdfOwnerPassword = request.WritePassw;
        DebugLog("Inizio Salvataggio " + file);

        bool written = false;
        if (ext == ".PDF") {
            SavePdf(box, output, target);
            written = true;
        } else {
            if (ext == ".TXT") {
                ExportTxt(box, output.Path(), request.DetailCount, request.StreamName);
            } else if (ext == ".XLS") {
                if (!request.StreamName.empty())
                    ExportXlsFields(box, output.Path(), request.DetailCount, request.StreamName);
                else
                    ExportXlsRaw(box, output.Path(), request.DetailCount, request.StreamName);
            } else if (ext == ".TIF") {
                box.TIFF(0, box.PagesCount() - 1, request.TiffQuality, output.PathText());
            } else if (ext == ".APF") {
                box.Fax(0, box.PagesCount() - 1, output.PathText());
            } else if (ext == ".ORX") {
                box.SaveToFileAsStream2(output.PathText());
            } else {
                // Nothing is written, and the operation script still runs: a
                // template may save under another extension only to run it.
                DebugLog("Estensione senza formato, nessun file salvato: " + file);
            }
            written = output.PutInPlace();
        }
        if (written)
            SavedFiles.insert(target);

        DebugLog("Fine Salvataggio " + file);
        RunOperationScript(ScriptHostOf(*this, &ScriptCache), &box, request.Operation, file,
                           request.OperationScript);
        DebugLog("Fine Operazione Salva " + file);
    } catch (const std::exception& error) {
        Log(0, error.what());
    }
}

} // namespace conversion
