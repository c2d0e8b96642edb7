#pragma once
// Test templates: plain XML fixtures packed into containers at test time in a
// temporary "Modelli" folder, and a log that keeps its lines.
#include "conversion/LogSink.h"
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_templates {

inline std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(IMPAGINEX_FIXTURES) + "/templates/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "modelli-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    // Packs `xml` with the template password (or `password`) as `name`.
    std::string WriteTemplate(
        const std::string& name, const std::string& xml,
        const std::string& password = std::string(platform::container::kDefaultTemplatePassword)) const {
        platform::container::ProtectedContainer container(password);
        container.SetContent(xml);
        container.SaveToFile(File(name));
        return File(name);
    }

private:
    std::filesystem::path path_;
};

struct TLogLines : conversion::TLogSink {
    std::vector<std::string> Lines;
    void WriteLog(int level, const std::string& message) override { Lines.push_back(message); }
};

inline const std::string kTemplatePassword(platform::container::kDefaultTemplatePassword);

} // namespace testing_templates
