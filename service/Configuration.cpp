// Reading "Stampora.cfg" once, when the service starts. The root element may
// have any name; names are compared exactly. A fault ends the reading except
// where a setting has its own fallback; the settings not yet read keep their
// values.
#include "core/NumberText.h"
#include "platform/printer/Printer.h"
#include "platform/system/FileSystem.h"
#include "platform/xml/XmlDocument.h"
#include "service/ConfigurationPasswords.h"
#include "service/ConfigurationPaths.h"
#include "service/ConfigurationValues.h"
#include "service/UServizioImpaginex.h"

#include <exception>
#include <optional>

namespace service {
namespace {

constexpr const char* kWeekdays[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                      "Friday", "Saturday", "Sunday"};

int WeekdayIndex(const std::string& name) {
    for (int i = 0; i < 7; ++i)
        if (name == kWeekdays[i])
            return i;
    return -1;
}

// Delphi-style Copy: characters index to index + count - 1 (1-based), cut to
// the text.
std::string Copy(const std::string& text, std::size_t index, std::size_t count) {
    if (index - 1 >= text.size())
        return {};
    return text.substr(index - 1, count);
}

} // namespace

std::chrono::seconds TOrvexImpaginex::StrToTimeOfDay(const std::string& text) {
    const int hours = core::StrToIntDef(Copy(text, 1, 2), 0);
    const int minutes = core::StrToIntDef(Copy(text, 4, 2), 0);
    const int seconds = core::StrToIntDef(Copy(text, 7, 2), 0);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return std::chrono::seconds(0);
    return std::chrono::seconds(hours * 3600 + minutes * 60 + seconds);
}

bool TOrvexImpaginex::AddSession(const std::string& name, const std::string& session) {
    // "?" stands where a character of the file's name had no Windows-1252
    // code; no Windows file name holds one.
    if (session.find('?') != std::string::npos)
        return false;
    Sessions.push_back(name + "=" + session);
    return true;
}

void TOrvexImpaginex::SetSaveLogPath(const std::string& windowsName) {
    constexpr const char* kRefused = "SaveLogPath rifiutato, log nella cartella del programma: ";
    try {
        SaveLogPath = PathMap.Map(windowsName);
    } catch (const platform::system::TPathRefused& error) {
        SaveLogPath.clear();
        WriteLog(0, kRefused + error.Message());
        return;
    }
    // Checked once: a folder that vanishes later loses lines as any failed
    // write does.
    if (const std::string problem = LogFolderProblem(SaveLogPath); !problem.empty()) {
        SaveLogPath.clear();
        WriteLog(0, kRefused + std::string("cartella non utilizzabile (") + problem + "): " + windowsName);
    }
    // The day logs there are the service's own.
    PathMap.LogPrefix = SaveLogPath;
}

void TOrvexImpaginex::ReadConfiguration() {
    PathMap.ProgramFolder = Environment().ProgramFolder;
    const std::string path = Environment().ProgramFolder + platform::system::kConfigurationFile;
    if (!platform::system::FileExists(path)) {
        Language = "IT";
        return;
    }
    try {
        const platform::xml::XmlDocument document = platform::xml::XmlDocument::FromFile(path);
        const platform::xml::XmlNode root = document.Root();

        try {
            Language = AttributeText(root, "Language");
            if (Language.empty())
                Language = "IT";
        } catch (const std::exception&) {
            Language = "IT";
        }

        // Read ahead of everything that may end the reading, so that a broken
        // setting elsewhere never leaves the templates unreadable.
        ReadContainerPasswords(root, Passwords);
        // The same for where outputs go and which queues print them. Faulty
        // entries are skipped, and written once "Log" is read.
        std::vector<std::string> skippedEntries;
        ReadPathMap(root, Environment().ProgramFolder, PathMap, skippedEntries);
        const std::vector<std::string> wideDrives = WideDrives(PathMap, Environment().ProgramFolder);
        platform::printer::Printer().SetQueueMap(ReadQueueMap(root, skippedEntries));

        // Written once "Log" is read.
        std::vector<std::string> skippedSessions;
        for (const platform::xml::XmlNode& child : root.Children()) {
            const std::string name = child.Name();
            if (name == "SessionsGroup") {
                const std::string user = AttributeText(child, "Name");
                const std::string session = AttributeText(child, "Session");
                if (AttributeBoolean(child, "Active") && !AddSession(user, session))
                    skippedSessions.push_back(user + "=" + session);
            } else if (name == "Group") {
                Groups.push_back(AttributeText(child, "UserName") + "=" + AttributeText(child, "Name"));
            } else if (const int day = WeekdayIndex(name); day >= 0) {
                Schedule[day].Skedula = AttributeBoolean(child, "Skedula");
                Schedule[day].StartTime = StrToTimeOfDay(AttributeText(child, "StartTime"));
                Schedule[day].EndTime = StrToTimeOfDay(AttributeText(child, "EndTime"));
            }
        }

        Log = AttributeBoolean(root, "Log");
        // General lines need "Log" only: written before "LogDetail" can end
        // the reading.
        for (const std::string& skipped : skippedEntries)
            WriteLog(0, "Voce di Stampora.cfg ignorata: " + skipped);
        for (const std::string& wide : wideDrives)
            WriteLog(0, wide);
        for (const std::string& skipped : skippedSessions)
            WriteLog(0, "Sessione con nome non rappresentabile, ignorata: " + skipped);
        LogDetail = AttributeBoolean(root, "LogDetail");

        try {
            MaxLog = AttributeInteger(root, "MaxLog");
        } catch (const std::exception&) {
        }
        std::optional<std::string> saveLogPath;
        try {
            GGMaxLog = AttributeInteger(root, "GGMaxLog");
            saveLogPath = AttributeText(root, "SaveLogPath");
        } catch (const std::exception&) {
        }
        try {
            LoadOptimized = AttributeBoolean(root, "LoadOptimized");
        } catch (const std::exception&) {
            LoadOptimized = false;
        }
        try {
            PrintServer = AttributeBoolean(root, "PrintServer");
        } catch (const std::exception&) {
            PrintServer = false;
        }
        try {
            DebugLevel = AttributeInteger(root, "DebugLevel");
        } catch (const std::exception&) {
            DebugLevel = 0;
        }
        // The log's prefix is a Windows name too, mapped through the drive
        // table.
        if (saveLogPath && !saveLogPath->empty())
            SetSaveLogPath(*saveLogPath);
    } catch (const std::exception& error) {
        WriteLog(0, std::string("Errore Generale: ") + error.what());
    }
}

} // namespace service
