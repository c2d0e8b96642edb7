// Windows file names mapped onto this machine through the drive table of
// "Stampora.cfg".
#include "ServiceTestSupport.h"
#include "platform/system/WindowsPaths.h"

#include <gtest/gtest.h>

namespace {

using platform::system::TPathRefused;
using platform::system::TWindowsPathMap;
using testsupport::ServiceFixture;

TEST(DriveTable, MapsDrivesSharesAndNamesWithoutDrive) {
    TWindowsPathMap map;
    map.Add("c", "/srv/c");
    map.Add("D:", "/srv/d/");
    map.Add("\\\\Server\\Dati", "/mnt/dati");
    map.Add("C:", "/srv/cc"); // a later entry replaces an earlier one
    struct Case {
        const char* name;
        const char* path;
    };
    for (const Case& c : {
             Case{"C:\\out\\rossi\\a.pdf", "/srv/cc/out/rossi/a.pdf"},
             Case{"c:/out//./a.pdf", "/srv/cc/out/a.pdf"}, Case{"d:a.txt", "/srv/d/a.txt"},
             Case{"\\\\server\\DATI\\x\\..\\y.xls", "/mnt/dati/y.xls"}, Case{"out\\a.pdf", "/prog/out/a.pdf"},
             Case{"\\out\\a.pdf", "/prog/out/a.pdf"},
             Case{"C:\\perch\xE9.pdf", "/srv/cc/perch\xC3\xA9.pdf"}, // names on disk are UTF-8
         })
        EXPECT_EQ(map.Map(c.name, "/prog/"), c.path) << c.name;

    for (const char* refused : {"E:\\a.pdf", "\\\\altro\\dati\\a.pdf", "\\\\server\\", "C:\\..\\etc\\passwd",
                                "..\\a.pdf", "C:\\a\\..\\..\\b"})
        EXPECT_THROW(map.Map(refused, "/prog/"), TPathRefused) << refused;
    EXPECT_THROW(map.Add("CD", "/x"), TPathRefused);
    EXPECT_THROW(map.Add("\\\\solo", "/x"), TPathRefused);
}

TEST(DriveTable, IsReadFromTheConfigurationAndAFaultyEntryIsLogged) {
    ServiceFixture f;
    auto service = f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\">"
                                       "<Drive Letter=\"C\" Folder=\"uscita\"/>"
                                       "<Share Prefix=\"\\\\srv\\doc\" Folder=\"/mnt/doc\"/>"
                                       "<Drive Letter=\"E\"/></C>");
    EXPECT_EQ(service->PathMap.Map("C:\\a.pdf", f.folder.Path()), f.folder / "uscita/a.pdf");
    EXPECT_EQ(service->PathMap.Map("\\\\srv\\doc\\a.pdf", f.folder.Path()), "/mnt/doc/a.pdf");
    EXPECT_THROW(service->PathMap.Map("E:\\a.pdf", f.folder.Path()), TPathRefused);
    EXPECT_TRUE(service->Log); // the other settings stay read
    EXPECT_NE(f.DayLog().find("Errore Generale: Drive E senza Folder"), std::string::npos) << f.DayLog();
}

} // namespace
