// Names from disk in the UTF-8 day log: their own bytes where they are
// UTF-8, any other byte and every control as \xNN, a backslash as \\; the
// rest of a message is Windows-1252.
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
        {"Citt\xC3\xA0.prn", "Citt\xC3\xA0.prn"},                  // comes inside and goes out again
        {"\xCE\xA9mega.zvg", "\xCE\xA9mega.zvg"},                  // outside Windows-1252
        {"\xF0\x9F\x98\x80.txt", "\xF0\x9F\x98\x80.txt"},          // outside the basic plane
        {"caf\xE9.txt", "caf\\xE9.txt"},                           // a Latin-1 byte: not UTF-8
        {"\xC1\x81.txt", "\\xC1\\x81.txt"},                        // an overlong "A"
        {"\xED\xA0\x80.txt", "\\xED\\xA0\\x80.txt"},               // a surrogate
        {"\xCE\xA9\n\x0F\x0E.txt", "\xCE\xA9\\x0A\\x0F\\x0E.txt"}, // controls cannot break the line
        {"a\nb.txt", "a\\x0Ab.txt"},
        // A backslash is doubled, so that no name passes for another: the
        // text "\xE8" is not the byte 0xE8.
        {"a\\xE8.txt", "a\\\\xE8.txt"},
        {"a\xE8.txt", "a\\xE8.txt"},
        {"C:\\Logs\\", "C:\\\\Logs\\\\"},
        // C1 controls inside valid UTF-8 (U+0085 breaks a line for some
        // viewers; U+0081 has a Windows-1252 form), as their bytes.
        {"a\xC2\x85"
         "b.txt",
         "a\\xC2\\x85b.txt"},
        {"a\xC2\x81"
         "b.txt",
         "a\\xC2\\x81b.txt"},
        {"\xC2\x9F\xC2\xA0.txt", "\\xC2\\x9F\xC2\xA0.txt"}, // U+00A0 is no control
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogLineText("Spool: " + ShownDiskName(c.disk) + " \xE0"),
                  std::string("Spool: ") + c.logged + " \xC3\xA0")
            << c.disk;
}

TEST(LogText, TextFromOutsideCannotPassForAName) {
    // Marks that frame no well-formed span are control characters like any other.
    EXPECT_EQ(LogLineText("a\x0E"
                          "caf\xE9\x0F"
                          "b"),
              "a\\x0Ecaf\xC3\xA9\\x0Fb");
    EXPECT_EQ(LogLineText("a\x0E\x01\x0F"), "a\\x0E\\x01\\x0F");
    EXPECT_EQ(LogLineText("a\x0E"
                          "x"),
              "a\\x0Ex");
    EXPECT_EQ(LogLineText("\x7F\x80"), "\\x7F\xE2\x82\xAC");
    // The codes Windows-1252 leaves undefined are C1 controls in UTF-8.
    EXPECT_EQ(LogLineText("a\x81\x8D\x8F\x90\x9D"
                          "b"),
              "a\\x81\\x8D\\x8F\\x90\\x9Db");
    // A span must be one a name can make: a stray backslash, a C1 control
    // or a short escape in it leaves its marks as control characters.
    EXPECT_EQ(LogLineText("\x0E"
                          "a\\b\x0F"),
              "\\x0Ea\\b\\x0F");
    EXPECT_EQ(LogLineText("\x0E"
                          "a\\x8\x0F"),
              "\\x0Ea\\x8\\x0F");
    EXPECT_EQ(LogLineText("\x0E"
                          "\xC2\x85\x0F"),
              "\\x0E\xC3\x82\xE2\x80\xA6\\x0F");
    EXPECT_EQ(LogLineText("\x0E"
                          "a\\\\b\\xE8\x0F"),
              "a\\\\b\\xE8");
}

} // namespace
} // namespace core
