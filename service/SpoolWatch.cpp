// The watch on "Spool", the scans and the batches of spool files.
#include "conversion/UDmMotore.h"
#include "core/NumberText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/system/FileNames.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FolderWatch.h"
#include "platform/system/ListFiles.h"
#include "platform/system/WriterProbe.h"
#include "service/UServizioImpaginex.h"

#include <exception>
#include <memory>

namespace service {
namespace {

constexpr std::chrono::milliseconds kWatchStep{500};
// WaitFileReady's limit comes from these values: 100 pauses of 500 ms between probes, about 50 s
// in all.
constexpr std::chrono::milliseconds kProbeInterval{500};
constexpr int kProbeRetries = 100;

// Paths are native (UTF-8) names; log text is Windows-1252.
std::string Shown(const std::string& path) {
    return platform::system::ShownName(path);
}

} // namespace

void TOrvexImpaginex::WatchSpoolFolder() {
    const std::string folder = SpoolFolder();
    // Spool is created if missing, because the watch below is armed on it.
    platform::system::CreateDir(folder);
    if (StopRequested)
        return;
    platform::system::TFolderWatch watch(folder);
    // A file that arrived after the first scan's listing but before the watch
    // was armed raised no notification: it is taken now, not at the next
    // change, which may never come.
    bool changed = watch.Wait(kWatchStep) || !platform::system::ListFiles(folder, "*.spool").empty() ||
                   !platform::system::ListFiles(folder, "*.txt").empty();
    // Each round serves control requests, rescans if anything changed, then waits up to 500 ms for
    // a notification. Only StopRequested ends the loop, and it is checked after each wait.
    do {
        ProcessRequests(false);
        if (!StopRequested && changed) {
            RescanRequested = true;
            // ScanSpoolFolder clears RescanRequested on entry, so the scan repeats only if the
            // flag is set again while a scan runs.
            while (RescanRequested)
                ScanSpoolFolder();
        }
        changed = watch.Wait(kWatchStep);
    } while (!StopRequested);
}

void TOrvexImpaginex::ScanSpoolFolder() {
    RescanRequested = false;
    // A scan entered while another is running only logs and returns; the running one goes on.
    if (Busy) {
        WriteLog(1, "In Esecuzione...");
        return;
    }
    Busy = true;
    try {
        WriteLog(1, "Controllo presenza Spool.");
        // In every scan, all spool files are taken before any text files.
        ProcessFiles("*.spool");
        WriteLog(1, "Controllo presenza Txt.");
        ProcessFiles("*.txt");
    } catch (const std::exception& error) {
        WriteLog(0, std::string("Errore Controllo: ") + error.what());
    }
    Busy = false;
}

void TOrvexImpaginex::ProcessFiles(const std::string& mask) {
    try {
        const std::string folder = SpoolFolder();
        platform::system::CreateDir(folder);
        std::vector<std::string> list;
        // The listing is taken once per mask, so files that arrive later wait for the next scan.
        ListFiles(list, folder, mask);
        WriteLog(1, "File trovati: " + core::IntToStr(static_cast<std::int64_t>(list.size())));
        // No engine or document is built for an empty listing.
        if (list.empty())
            return;

        // Declared so that the engine goes first, then the document.
        std::unique_ptr<pageengine::TZorvPaintBox> box;
        std::unique_ptr<conversion::TDMMotore> engine;
        engine = std::make_unique<conversion::TDMMotore>(*this, Environment().ProgramFolder);
        engine->Debug = DebugLevel > 0;
        WriteLog(1, "Create Strutture...");
        box = std::make_unique<pageengine::TZorvPaintBox>();
        box->SuppressPaint = true;
        // Errors the document reports go to the day log at level 0.
        box->OnErrorEvent = [this](core::TObject& sender, const std::string& message) {
            PaintBoxError(sender, message);
        };
        WriteLog(1, "Creato PaintBox...");

        // One engine and one document serve the whole batch. A file whose writer has not finished
        // after the wait is skipped and stays for a later scan.
        for (const std::string& path : list) {
            WriteLog(1, "Inizio conversione: " + Shown(path));
            if (!WaitFileReady(path)) {
                WriteLog(1, "Esubero Tempo di Attesa: " + Shown(path));
                continue;
            }
            ConvertMarked(*engine, *box, path);
        }
    } catch (const std::exception& error) {
        WriteLog(0, std::string("Errore Elaborazione: ") + error.what());
    }
}

void TOrvexImpaginex::ConvertMarked(conversion::TDMMotore& engine, pageengine::TZorvPaintBox& box,
                                    const std::string& path) {
    // The record goes only once the attempt's outcome is known, so a process killed inside
    // ConvertSpoolFile leaves Begin's count in the marker.
    const auto endAttempt = [&] {
        try {
            marker_.End(path);
        } catch (const std::exception& error) {
            WriteLog(0, std::string("Errore: ") + error.what());
        }
    };
    bool convert = true;
    try {
        convert = marker_.Begin(path);
    } catch (const std::exception& error) {
        // Without the marker the file is still converted.
        WriteLog(0, std::string("Errore: ") + error.what());
    }
    if (!convert) {
        WriteLog(0, "Spool spostato in MSpool, il processo si \xE8 interrotto due volte durante la sua "
                    "conversione: " +
                        Shown(path));
        // The record is dropped only when the move succeeds. After a failed move the count stays,
        // and the file is refused again at the next scan.
        if (engine.MoveSpoolFile(path, engine.UnrecognizedPath))
            endAttempt();
        return;
    }
    // A file that cannot be read or recognised stays in "Spool"; the files
    // after it are still converted.
    try {
        engine.ConvertSpoolFile(box, path);
        WriteLog(1, "Fine conversione: " + Shown(path));
    } catch (const std::exception& error) {
        WriteLog(0, std::string("Errore Elaborazione: ") + error.what());
    }
    // Reached after success and after a caught error alike, so only the process dying leaves the
    // attempt counted.
    endAttempt();
}

bool TOrvexImpaginex::WaitFileReady(const std::string& path) {
    // The file is probed once before any pause. Attempts 0 to 100 make 101 probes with 100 pauses
    // between them.
    for (int attempt = 0;; ++attempt) {
        if (platform::system::ProbeWriter(path) == platform::system::TWriterState::Finished)
            return true;
        if (attempt == kProbeRetries)
            return false;
        // The pause comes from the environment, so a test's sleep replaces the real one.
        Environment().Sleep(kProbeInterval);
    }
}

void TOrvexImpaginex::ListFiles(std::vector<std::string>& list, const std::string& folder,
                                const std::string& mask) {
    list = platform::system::ListFiles(folder, mask);
}

} // namespace service
