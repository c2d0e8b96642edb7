// Reading "Stampora.cfg" once, when the service starts. The root element may
// have any name; names are compared exactly. A fault ends the reading except
// where a setting has its own fallback; the settings not yet read keep their
// values.
#include "core/NumberText.h"
#include "core/Win1252.h"
#include "platform/system/FileSystem.h"
#include "platform/xml/XmlDocument.h"
#include "service/ConfigurationPasswords.h"
#include "service/ConfigurationPaths.h"
#include "service/ConfigurationValues.h"
#include "service/UServizioImpaginex.h"

#include <exception>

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

void TOrvexImpaginex::ReadConfiguration() {
    const std::string path = Environment().ProgramFolder + "Stampora.cfg";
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

        for (const platform::xml::XmlNode& child : root.Children()) {
            const std::string name = child.Name();
            if (name == "SessionsGroup") {
                if (AttributeBoolean(child, "Active"))
                    Sessions.push_back(AttributeText(child, "Name") + "=" + AttributeText(child, "Session"));
            } else if (name == "Group") {
                Groups.push_back(AttributeText(child, "UserName") + "=" + AttributeText(child, "Name"));
            } else if (const int day = WeekdayIndex(name); day >= 0) {
                Schedule[day].Skedula = AttributeBoolean(child, "Skedula");
                Schedule[day].StartTime = StrToTimeOfDay(AttributeText(child, "StartTime"));
                Schedule[day].EndTime = StrToTimeOfDay(AttributeText(child, "EndTime"));
            }
        }

        Log = AttributeBoolean(root, "Log");
        LogDetail = AttributeBoolean(root, "LogDetail");

        try {
            MaxLog = AttributeInteger(root, "MaxLog");
        } catch (const std::exception&) {
        }
        try {
            GGMaxLog = AttributeInteger(root, "GGMaxLog");
            SaveLogPath = core::Win1252ToUtf8(AttributeText(root, "SaveLogPath"));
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
        // Last and on its own, so that a faulty drive entry is logged and
        // leaves every other setting read.
        try {
            ReadPathMap(root, Environment().ProgramFolder, PathMap);
        } catch (const std::exception& error) {
            WriteLog(0, std::string("Errore Generale: ") + error.what());
        }
    } catch (const std::exception& error) {
        WriteLog(0, std::string("Errore Generale: ") + error.what());
    }
}

} // namespace service
