// Templates that stored layouts rely on, through the running service and the
// text export: continuation lines joined onto the line before them, and a
// break table that only compares values.
#include "ServiceTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ServiceFixture;

TEST(PreTransformService, AContinuationLineFollowsCLModTheLengthOfTheLineBeforeItInBlanks) {
    ServiceFixture f;
    ASSERT_TRUE(testsupport::ConvertComposeFixture(f, "unione.xml", "unione.txt")) << f.DayLog();
    const std::string l80 = "P80" + std::string(77, '.');
    const std::string l50 = "P50" + std::string(47, '.');
    const std::string l140 = "P140" + std::string(136, '.');
    const std::string expected = l80 + std::string(52, ' ') + "+J1\r\n" +   // 132 mod 80
                                 l50 + std::string(32, ' ') + "+J2\r\n" +   // 132 mod 50
                                 l140 + std::string(132, ' ') + "+J3\r\n" + // 132 mod 140
                                 std::string(132, ' ') + "+J4\r\n";         // onto an empty line: CL
    EXPECT_EQ(ReadFile(f.folder / "dischi/C/out/righe.txt"), expected) << f.DayLog();
}

TEST(PreTransformService, ABreakTableWithoutAChangeRowKeepsEveryPageInOneDocument) {
    ServiceFixture f;
    ASSERT_TRUE(testsupport::ConvertComposeFixture(f, "rotture.xml", "rotture.txt")) << f.DayLog();
    const std::string out = f.folder / "dischi/C/out/";
    EXPECT_EQ(ReadFile(out + "doc_0001.txt"), "0001A riga 1\r\n0001A riga 2\r\n"
                                              "0002A riga 3\r\n0002A riga 4\r\n"
                                              "0003A riga 5\r\n0003A riga 6\r\n")
        << f.DayLog();
    EXPECT_FALSE(Exists(out + "doc_0002.txt"));
    EXPECT_FALSE(Exists(out + "doc_0003.txt"));
}

} // namespace
