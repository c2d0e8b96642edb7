#pragma once
// The service: it reads its configuration when it starts, keeps the day log,
// watches the folder "Spool" and hands every spool file it finds, in batches,
// to a conversion engine that works on one page-engine document per batch.
// Everything runs on the service thread; control requests are served only
// during the start pauses and the waits of the watch loop.
//
// Members are grouped by concept, each group defined in a file of its own:
// life cycle (UServizioImpaginex.cpp), configuration (Configuration.cpp),
// day log (DayLog.cpp), folder watch and batches (SpoolWatch.cpp).
#include "conversion/ServiceHost.h"
#include "platform/system/OwnPlaces.h"
#include "platform/system/Service.h"
#include "service/ConversionMarker.h"
#include "service/DayLog.h"
#include "service/ServiceEnvironment.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace conversion {
class TDMMotore;
}
namespace pageengine {
class TZorvPaintBox;
}

namespace service {

struct TDaySchedule {
    bool Skedula = false;
    std::chrono::seconds StartTime{0};
    std::chrono::seconds EndTime{0};
};

class TOrvexImpaginex : public platform::system::TService, public conversion::TServiceHost {
public:
    TOrvexImpaginex(TServiceEnvironment environment, platform::system::TControlRequests& requests);
    ~TOrvexImpaginex() override;

    // --- State ---------------------------------------------------------------
    bool Busy = false;            // a scan is running
    bool StopRequested = false;   // ends the watch loop
    bool RescanRequested = false; // the watch loop repeats the scan while set

    // --- Settings (besides those the engine reads, see TServiceHost) ----------
    bool Log = false;
    bool LogDetail = false;
    std::string SaveLogPath; // prefix of the log file names, a native path
    int GGMaxLog = 0;
    int MaxLog = 1; // thousands of bytes per log file
    std::string Language;
    std::array<TDaySchedule, 7> Schedule{}; // Monday to Sunday

    // --- Service events ----------------------------------------------------------
    void ServiceCreate();
    void ServiceStart(platform::system::TService& sender, bool& started);
    void ServiceExecute(platform::system::TService& sender);
    void ServiceStop(platform::system::TService& sender, bool& stopped);
    void ServiceDestroy();

    // --- Configuration and log ------------------------------------------------
    void ReadConfiguration();
    static std::chrono::seconds StrToTimeOfDay(const std::string& text);
    // Adds a user's or group's printer session; false, and nothing added,
    // for a session name that came from a file name outside Windows-1252.
    bool AddSession(const std::string& name, const std::string& session);
    // The log's prefix from its Windows name, through the drive table; a
    // refused name leaves the log in the program folder and says why.
    void SetSaveLogPath(const std::string& windowsName);
    void WriteLog(int level, const std::string& message) override;

    // --- Watch and batches ---------------------------------------------------------
    void WatchSpoolFolder();
    void ScanSpoolFolder();
    void ProcessFiles(const std::string& mask);
    // Waits until the file's writer has finished; false after about 50 s.
    virtual bool WaitFileReady(const std::string& path);
    void ListFiles(std::vector<std::string>& list, const std::string& folder, const std::string& mask);
    void PaintBoxError(core::TObject& sender, const std::string& message);

    const TServiceEnvironment& Environment() const { return environment_; }
    std::string SpoolFolder() const { return environment_.ProgramFolder + "Spool"; }
    // Beside "Spool": the spool files being converted, the temporary files
    // being written.
    std::string ConversionMarkerFile() const {
        return environment_.ProgramFolder + platform::system::kConversionMarkerFile;
    }
    std::string TemporaryJournalFile() const {
        return environment_.ProgramFolder + platform::system::kTemporaryJournalFile;
    }
    // The spool files converted but not yet filed away.
    std::string UnfiledSpoolsFile() const { return environment_.ProgramFolder + platform::system::kUnfiledSpoolsFile; }

private:
    TServiceEnvironment environment_;
    TDayLogWriter dayLog_;
    TConversionMarker marker_;

    // Removes the temporary files a killed process left and lists ours.
    void OpenTemporaryJournal();
    // Takes the spool files an earlier process converted but did not file.
    void OpenUnfiledSpools();
    // Converts one ready file unless the process died on it twice.
    void ConvertMarked(conversion::TDMMotore& engine, pageengine::TZorvPaintBox& box,
                       const std::string& path);
};

} // namespace service
