// Names from disk in the UTF-8 day log: their own bytes where they are
// UTF-8, any other byte as \xNN; the rest of a message is Windows-1252.
#include "core/LogText.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(LogText, ANameFromDiskIsLoggedAsItsOwnUtf8) {
    struct Case {
        const char* disk;
        const char* logged;
    } cases[] = {
        {"fattura.zvg", "fattura.zvg"},
        {"Citt\xC3\xA0.prn", "Citt\xC3\xA0.prn"},              // comes inside and goes out again
        {"\xCE\xA9mega.zvg", "\xCE\xA9mega.zvg"},               // outside Windows-1252
        {"\xF0\x9F\x98\x80.txt", "\xF0\x9F\x98\x80.txt"},       // outside the basic plane
        {"caf\xE9.txt", "caf\\xE9.txt"},                        // a Latin-1 byte: not UTF-8
        {"\xC1\x81.txt", "\\xC1\\x81.txt"},                     // an overlong "A"
        {"\xED\xA0\x80.txt", "\\xED\\xA0\\x80.txt"},            // a surrogate
        {"\xCE\xA9\n\x0F\x0E.txt", "\xCE\xA9\\x0A\\x0F\\x0E.txt"}, // controls cannot break the line
        {"a\nb.txt", "a\\x0Ab.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogLineText("Spool: " + ShownDiskName(c.disk) + " \xE0"),
                  std::string("Spool: ") + c.logged + " \xC3\xA0")
            << c.disk;
}

TEST(LogText, TextFromOutsideCannotPassForAName) {
    // Marks that frame no well-formed span are control characters like any other.
    EXPECT_EQ(LogLineText("a\x0E" "caf\xE9\x0F" "b"), "a\\x0Ecaf\xC3\xA9\\x0Fb");
    EXPECT_EQ(LogLineText("a\x0E\x01\x0F"), "a\\x0E\\x01\\x0F");
    EXPECT_EQ(LogLineText("a\x0E" "x"), "a\\x0Ex");
    EXPECT_EQ(LogLineText("\x7F\x80"), "\\x7F\xE2\x82\xAC");
}

} // namespace
} // namespace core
