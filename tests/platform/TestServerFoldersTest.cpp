// The scripts that start the tests' private servers and the tests that look
// for them agree on the servers' folders when nothing names them, so that
// make test, .ci/run and a plain ctest meet the same servers.
#include "support/PostgresTestServer.h"
#include "support/ScratchFolder.h"
#include "support/TestScheduler.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// What the script prints when run with nothing set.
std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return text;
    std::array<char, 512> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), n);
    ::pclose(pipe);
    return text;
}

std::string DefaultsOf(const std::string& script) {
    return Output("env -u IMPAGINEX_TEST_CUPS -u IMPAGINEX_TEST_PG bash '" + script + "'");
}

TEST(TestServerFolders, TheScriptsAndTheTestsNameTheSameFoldersByDefault) {
    const std::string script = IMPAGINEX_SOURCE_DIR "/.ci/test-folders";
    EXPECT_EQ(DefaultsOf(script), std::string("IMPAGINEX_TEST_CUPS=") + IMPAGINEX_TEST_CUPS_DEFAULT +
                                      "\nIMPAGINEX_TEST_PG=" + IMPAGINEX_TEST_PG_DEFAULT + "\n");
    // Folders named in the environment hold for both.
    EXPECT_EQ(Output("IMPAGINEX_TEST_CUPS=/tmp/a IMPAGINEX_TEST_PG=/tmp/b bash '" + script + "'"),
              "IMPAGINEX_TEST_CUPS=/tmp/a\nIMPAGINEX_TEST_PG=/tmp/b\n");
}

TEST(TestServerFolders, EachCheckoutHasItsOwn) {
    testsupport::ScratchFolder other;
    std::filesystem::create_directory(other / ".ci");
    std::filesystem::copy_file(IMPAGINEX_SOURCE_DIR "/.ci/test-folders", other / ".ci/test-folders");
    const std::string mine = DefaultsOf(IMPAGINEX_SOURCE_DIR "/.ci/test-folders");
    const std::string theirs = DefaultsOf(other / ".ci/test-folders");
    ASSERT_NE(theirs.find("IMPAGINEX_TEST_CUPS=/tmp/impaginex-"), std::string::npos) << theirs;
    EXPECT_NE(theirs, mine);
}

} // namespace
