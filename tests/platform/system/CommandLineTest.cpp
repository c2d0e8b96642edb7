/*
 * Checks ParseCommandLine, which turns arguments into install, uninstall and silent flags plus a
 * folder, and throws core::ConvertError on anything else.
 */
#include "platform/system/CommandLine.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

using platform::system::ParseCommandLine;

TEST(CommandLine, SwitchesInAnyCaseWithOrWithoutPrefix) {
    // Install, uninstall and silent match in any case, bare or after / or -. The folder comes as
    // the next argument or after an equals sign, and a value starting with / is not taken for a
    // switch.
    struct Case {
        std::vector<std::string> args;
        bool install, uninstall, silent;
        std::string folder;
    } cases[] = {
        {{}, false, false, false, ""},
        {{"INSTALL"}, true, false, false, ""},
        {{"/install"}, true, false, false, ""},
        {{"-Install", "/SILENT"}, true, false, true, ""},
        {{"uninstall", "silent"}, false, true, true, ""},
        {{"--folder", "/srv/impaginex"}, false, false, false, "/srv/impaginex"},
        {{"--folder=demo"}, false, false, false, "demo"},
    };
    for (const auto& c : cases) {
        const auto line = ParseCommandLine(c.args);
        EXPECT_EQ(line.Install, c.install);
        EXPECT_EQ(line.Uninstall, c.uninstall);
        EXPECT_EQ(line.Silent, c.silent);
        EXPECT_EQ(line.Folder, c.folder);
    }
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
    // A folder switch with no value or an empty one, a misspelt or doubly prefixed switch, install
    // together with uninstall, and an unknown word all throw.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--folder"}, {"--folder="}, {"INSTAL"}, {"//install"}, {"INSTALL", "UNINSTALL"}, {"x"}})
        EXPECT_THROW(ParseCommandLine(args), core::ConvertError) << args.front();
}

} // namespace
