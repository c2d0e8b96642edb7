#pragma once
// Scripts of the Classes unit's tests: a real temporary folder reached as
// drive C:, and runs whose failures are logged instead of thrown.
#include "ScriptTestSupport.h"

#include "platform/system/WindowsPaths.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace scripttest {

class ScriptDrive {
public:
    ScriptDrive()
        : folder_(std::filesystem::temp_directory_path() /
                  ("impaginex-classes-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        map_.Add("C", folder_.string());
    }
    ~ScriptDrive() { std::filesystem::remove_all(folder_); }
    ScriptDrive(const ScriptDrive&) = delete;
    ScriptDrive& operator=(const ScriptDrive&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::string Map(const std::string& name) const { return map_.Map(name); }

private:
    std::filesystem::path folder_;
    platform::system::TWindowsPathMap map_;
};

// Runs source with Log(x) and drive C: of drive; a failure that leaves the
// script is logged as "raised: <class>: message". The log joined with "|".
inline std::string RunOnDrive(const std::string& source, const ScriptDrive& drive) {
    TScriptProgram program(StandardRegistry());
    std::string log;
    const auto append = [&log](const std::string& line) { log += (log.empty() ? "" : "|") + line; };
    program.OnGetValue = [&append](TScriptProgram&, const std::string& name, TVariant& value,
                                   std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Log") && args.size() == 1) {
            append(args[0].AsText());
            done = true;
        }
    };
    program.OnMapFileName = [&drive](const std::string& name) { return drive.Map(name); };
    program.SetSource(source);
    try {
        program.Run();
    } catch (const TScriptError& e) {
        append("raised: " + e.ClassName() + ": " + e.Text());
    }
    return log;
}

// Rows of scripts and what they log, each run on drive with the
// declarations decl before its statements; a failure the statements raise is
// logged as "<class>: message".
inline void RunTable(const std::vector<TCase>& cases, const std::string& decl, const ScriptDrive& drive) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunOnDrive(decl + "\nbegin try\n" + c.Source +
                                 "\nexcept on E: Exception do Log(E.ClassName + ': ' + E.Message) end end",
                             drive),
                  c.Expected);
    }
}

} // namespace scripttest
