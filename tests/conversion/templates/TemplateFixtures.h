#pragma once
// Test templates: plain XML fixtures packed into containers at test time, and
// a log that keeps its lines.
#include "conversion/LogSink.h"
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"
#include "support/ScratchFolder.h"

#include <string>
#include <vector>

namespace testing_templates {

inline const std::string kTemplatePassword(platform::container::kDefaultTemplatePassword);

inline std::string FixtureText(const std::string& name) {
    return testsupport::ReadFile(std::string(IMPAGINEX_FIXTURES) + "/templates/" + name);
}

// Packs `xml` as the template file `path`, with the template password unless
// another is given.
inline std::string WriteTemplate(const std::string& path, const std::string& xml,
                                 const std::string& password = kTemplatePassword) {
    platform::container::ProtectedContainer container(password);
    container.SetContent(xml);
    container.SaveToFile(path);
    return path;
}

// A template root with the attributes every template must carry, and children.
inline std::string Template(const std::string& children, const std::string& attributes = "") {
    return "<?xml version=\"1.0\"?><T SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\" " + attributes +
           ">" + children + "</T>";
}

// One recognition row.
inline std::string Mr(int n, const std::string& ifText, const std::string& function, int top, int da, int a,
                      const std::string& op, const std::string& value) {
    return "<__mr N=\"" + std::to_string(n) + "\" I=\"" + ifText + "\" F=\"" + function + "\" T=\"" +
           std::to_string(top) + "\" D=\"" + std::to_string(da) + "\" A=\"" + std::to_string(a) + "\" O=\"" +
           op + "\" V=\"" + value + "\"/>";
}

struct TLogLines : conversion::TLogSink {
    std::vector<std::string> Lines;
    void WriteLog(int level, const std::string& message) override { Lines.push_back(message); }
};

} // namespace testing_templates
