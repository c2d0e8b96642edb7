/*
 * Ties the service's life cycle to the platform service. The constructor connects the start,
 * execute and stop events to members and resets the state. Start reads the configuration, removes
 * temporary files a killed process left and takes over unfiled spools. Execute pauses, scans once,
 * then watches Spool until a stop is requested; destruction closes the temporary journal and
 * clears sessions and groups.
 */
#include "service/UServizioImpaginex.h"

#include "core/Exception.h"
#include "core/TemporaryFiles.h"
#include "platform/system/FileNames.h"

namespace service {

// marker_ is built from paths that read environment_. Because environment_ is declared before
// marker_, it is already set when marker_ is built.
TOrvexImpaginex::TOrvexImpaginex(TServiceEnvironment environment,
                                 platform::system::TControlRequests& requests)
    : TService("OrvexImpaginex", "Impaginex Orvex", requests), environment_(std::move(environment)),
      marker_(ConversionMarkerFile(), SpoolFolder()) {
    AllowPause = false;
    OnStart = [this](TService& sender, bool& started) { ServiceStart(sender, started); };
    OnExecute = [this](TService& sender) { ServiceExecute(sender); };
    OnStop = [this](TService& sender, bool& stopped) { ServiceStop(sender, stopped); };
    ServiceCreate();
}

TOrvexImpaginex::~TOrvexImpaginex() {
    ServiceDestroy();
}

void TOrvexImpaginex::ServiceCreate() {
    Busy = false;
    StopRequested = false;
    RescanRequested = false;
    RulesCached = false;
    Sessions.clear();
    Groups.clear();
    MaxLog = 1;
}

void TOrvexImpaginex::ServiceStart(platform::system::TService&, bool& started) {
    started = true;
    ReadConfiguration();
    // The configuration is read first, so the log settings it holds govern the messages written
    // below.
    OpenTemporaryJournal();
    OpenUnfiledSpools();
}

void TOrvexImpaginex::OpenUnfiledSpools() {
    try {
        // Open gives a value only when the register had to be set aside; its reason and new path
        // are then logged.
        if (const auto setAside = UnfiledSpools.Open(UnfiledSpoolsFile(), environment_.ProgramFolder))
            WriteLog(0, "Registro " + std::string(platform::system::kUnfiledSpoolsFile) +
                            " non letto per intero (" + setAside->Reason +
                            "), messo da parte come: " + platform::system::ShownName(setAside->Path));
    } catch (const core::Exception& error) {
        WriteLog(0, "Errore: " + error.Message());
    }
}

void TOrvexImpaginex::OpenTemporaryJournal() {
    try {
        for (const auto& path : core::TemporaryJournal::Open(TemporaryJournalFile()))
            WriteLog(0, "Rimosso file temporaneo lasciato da un processo interrotto: " +
                            platform::system::ShownName(path.string()));
    } catch (const core::Exception& error) {
        WriteLog(0, "Errore: " + error.Message());
    }
}

void TOrvexImpaginex::ServiceExecute(platform::system::TService&) {
    // A stop request served here is kept for the watch loop: the pauses run
    // to their end and the first scan runs in full.
    for (int i = 0; i < 11; ++i) {
        // Eleven one-second pauses, about 11 s on the real clock, come before the first scan, with
        // requests served after each.
        environment_.Sleep(std::chrono::milliseconds(1000));
        ProcessRequests(false);
    }
    ScanSpoolFolder();
    WatchSpoolFolder();
}

void TOrvexImpaginex::ServiceStop(platform::system::TService&, bool& stopped) {
    // The watch loop sees this at the end of its current wait or scan.
    StopRequested = true;
    Terminate();
    stopped = true;
}

void TOrvexImpaginex::ServiceDestroy() {
    core::TemporaryJournal::Close();
    Sessions.clear();
    Groups.clear();
}

void TOrvexImpaginex::PaintBoxError(core::TObject&, const std::string& message) {
    WriteLog(0, message);
}

} // namespace service
