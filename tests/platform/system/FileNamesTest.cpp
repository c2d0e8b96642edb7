// File names between the system's Windows-1252 texts and UTF-8 on disk, and
// Windows names mapped through the process's drive table.
#include "platform/system/FileNames.h"
#include "platform/system/WindowsPaths.h"

#include <gtest/gtest.h>

namespace platform::system {
namespace {

TEST(DiskNames, ANameComesInsideOnlyWhenItGoesBackUnchanged) {
    struct Case {
        const char* disk;
        const char* inside; // null: cannot come inside
    } cases[] = {
        {"fattura.zvg", "fattura.zvg"},
        {"Citt\xC3\xA0.prn", "Citt\xE0.prn"},
        {"\xE2\x82\xAC uro \xE2\x80\x93 x.txt", "\x80 uro \x96 x.txt"}, // Windows-1252's own 0x80..0x9F
        {"\xCE\xA9mega.zvg", nullptr},                                  // outside Windows-1252
        {"Citt\xE0.txt", nullptr},                                      // a Latin-1 byte: not UTF-8
        {"\xC1\x81.txt", nullptr},                                      // an overlong "A"
        {"\xF0\x9F\x98\x80.txt", nullptr},                              // outside the basic plane
        {"?.txt", "?.txt"},
    };
    for (const Case& c : cases) {
        const auto inside = NameFromDisk(c.disk);
        if (c.inside == nullptr) {
            EXPECT_FALSE(inside) << c.disk;
            EXPECT_NE(ShownName(c.disk), c.disk) << c.disk; // a log line shows it, changed
        } else {
            ASSERT_TRUE(inside) << c.disk;
            EXPECT_EQ(*inside, c.inside);
            EXPECT_EQ(NameToDisk(*inside), c.disk);
            EXPECT_EQ(ShownName(c.disk), c.inside);
        }
    }
}

TEST(DiskNames, WindowsNamesNeverReachTheProgramsOwnFolders) {
    TWindowsPathMap map;
    map.Add("C", "/srv/c");
    map.Add("P", "/prog/"); // a drive onto the program folder itself
    map.ProgramFolder = "/prog/";
    for (const char* name : {"Spool\\loop.txt", "spool\\a.txt", "OldSpool\\x.pdf", "MSpool\\x.pdf",
                             "Modelli\\t.zvg", "BIN\\s.prn", "\\Spool\\a.txt", "uscite\\..\\Spool\\a.txt",
                             "P:\\Spool\\a.txt", "P:\\bin\\", "Spool"}) {
        try {
            map.Map(name);
            ADD_FAILURE() << name << " was not refused";
        } catch (const TPathRefused& refused) {
            EXPECT_NE(refused.Message().find(" del programma: "), std::string::npos) << refused.Message();
        }
    }
    EXPECT_EQ(map.Map("Spoolx\\a.txt"), "/prog/Spoolx/a.txt");
    EXPECT_EQ(map.Map("C:\\Spool\\a.txt"), "/srv/c/Spool/a.txt"); // only the program's own
    EXPECT_EQ(map.Map("P:\\uscite\\a.txt"), "/prog/uscite/a.txt");
    // A name that ends with a separator names a folder; a prefix stays one.
    EXPECT_EQ(map.Map("C:\\Logs\\"), "/srv/c/Logs/");
    EXPECT_EQ(map.Map("C:\\Logs"), "/srv/c/Logs");
}

TEST(DiskNames, ScriptNamesGoThroughTheProcesssDriveTable) {
    TWindowsPathMap& map = ProcessPathMap();
    map = TWindowsPathMap();
    // Without a program folder a name without drive has nowhere to go.
    EXPECT_THROW(MapWindowsPath("r.pdf"), TPathRefused);
    map.ProgramFolder = "/prog/";
    map.Add("C", "/srv/c");
    map.Add("D", "/srv/\xCE\xA9"); // a folder whose name has no Windows-1252 form
    EXPECT_EQ(MapWindowsPath("C:\\out\\perch\xE9.pdf"), "/srv/c/out/perch\xC3\xA9.pdf");
    EXPECT_EQ(MapWindowsName("C:\\out\\perch\xE9.pdf"), "/srv/c/out/perch\xE9.pdf");
    EXPECT_EQ(MapWindowsPath("out\\r.pdf"), "/prog/out/r.pdf");
    EXPECT_EQ(MapWindowsPath("D:\\r.pdf"), "/srv/\xCE\xA9/r.pdf");
    EXPECT_THROW(MapWindowsName("D:\\r.pdf"), TPathRefused);
    EXPECT_THROW(MapWindowsPath("Q:\\out\\r.pdf"), TPathRefused);
    map = TWindowsPathMap();
}

} // namespace
} // namespace platform::system
