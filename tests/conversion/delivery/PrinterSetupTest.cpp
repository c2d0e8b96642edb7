/*
 * Tests reading printer session files, both directly through TPrinterSetup::LoadFromFile and
 * through the engine's LoadPrinterSession, against an in-memory back end where "Matrix" is
 * selected before each test. A good file selects the saved printer and applies the device mode's
 * orientation, paper, copies and sides. A faulty file throws core::ReadError and leaves both the
 * selection and the settings untouched, and a missing file changes nothing. The engine turns each
 * failure into a false result and a log line, and it accepts only regular files directly inside
 * its "Bin" folder.
 */
#include "conversion/delivery/PrinterSetup.h"
#include "../EngineTestSupport.h"
#include "PrinterSessionSupport.h"
#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace pr = platform::printer;
using testsupport::DeviceMode;
using testsupport::SessionFile;
using testsupport::WriteFile;

class PrinterSession : public ::testing::Test {
protected:
    void SetUp() override {
        auto backEnd = std::make_unique<pr::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("Matrix", {120, 72, 1020, 792});
        backEnd->AddPrinter("Laser", {300, 300, 2480, 3508});
        pr::Printer().SetBackEnd(std::move(backEnd));
        // Starting from a known selection lets each failure test check that "Matrix" is still in
        // place.
        pr::Printer().SelectPrinter("Matrix");
    }
    void TearDown() override { pr::Printer().SetBackEnd(nullptr); }

    testsupport::ScratchFolder folder;
};

TEST_F(PrinterSession, SelectsTheSavedPrinterWithItsSettings) {
    // The second pass appends bytes after the device mode, showing that trailing bytes are
    // ignored.
    for (const std::string& tail : {std::string(), std::string("trailing bytes")}) {
        // This is needed because the first pass switched the selection to "Laser".
        pr::Printer().SelectPrinter("Matrix");
        const std::string path = folder / "Bin.ses";
        WriteFile(path, SessionFile("LASER", DeviceMode()) + tail);
        conversion::TPrinterSetup setup;
        setup.LoadFromFile(path);
        EXPECT_EQ(setup.Setup.Device, "LASER");
        EXPECT_EQ(setup.Setup.Driver, "HP PCL 6 XL");
        EXPECT_EQ(setup.Setup.Port, "LPT1:");
        // 164 is the 156 fixed bytes plus the 8 private bytes that DeviceMode adds by default.
        EXPECT_EQ(setup.Setup.DevModeSize, 164);
        EXPECT_EQ(pr::Printer().PrinterName(), "Laser");
        const pr::TPrinterSettings& s = pr::Printer().Settings();
        // DeviceMode's defaults are orientation 2, paper 9, copies 2 and duplex 2, which come out
        // as landscape, A4, 2 copies and long-edge two-sided printing.
        EXPECT_EQ(s.Orientation, pr::TPrinterOrientation::poLandscape);
        EXPECT_EQ(s.Media, "iso_a4_210x297mm");
        EXPECT_EQ(s.Copies, 2);
        EXPECT_EQ(s.Sides, "two-sided-long-edge");
        // The page turns with the orientation.
        EXPECT_EQ(pr::Printer().Geometry().PhysicalWidth, 3508);
    }
}

TEST_F(PrinterSession, FaultyFilesFailAndLeaveTheSelectionAlone) {
    const std::string good = DeviceMode();
    std::string inconsistent = good;
    // Byte 38 is the low byte of the private-byte count. Raising it to 9 makes 156 + 9 = 165,
    // which no longer matches the 164 bytes declared and present.
    inconsistent[38] = 9; // private bytes that the size does not hold
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short record", SessionFile("Laser", good).substr(0, 771)},
        {"short device mode", SessionFile("Laser", good).substr(0, 772 + 100)},
        {"size 0", SessionFile("Laser", "", 0)},
        {"negative size", SessionFile("Laser", good, -5)},
        {"size beyond any file", SessionFile("Laser", good, 0x7FFFFFFF)},
        {"device mode too small", SessionFile("Laser", good.substr(0, 40))},
        {"size that is not the device mode's", SessionFile("Laser", good, 160)},
        {"private bytes miscounted", SessionFile("Laser", inconsistent)},
    };
    for (const auto& c : cases) {
        const std::string path = folder / "faulty";
        WriteFile(path, c.bytes);
        conversion::TPrinterSetup setup;
        EXPECT_THROW(setup.LoadFromFile(path), core::ReadError) << c.what;
        EXPECT_EQ(pr::Printer().PrinterName(), "Matrix") << c.what;
        // Nothing from a faulty file is applied, so the settings still equal a default-constructed
        // value.
        EXPECT_EQ(pr::Printer().Settings(), pr::TPrinterSettings{}) << c.what;
    }
}

TEST_F(PrinterSession, NamesEndAtTheirZeroOrAfter255Characters) {
    std::string bytes = SessionFile("", DeviceMode());
    // The device field is filled with 256 'D's and no zero, so reading stops after 255. For the
    // driver, everything after its zero byte is ignored.
    bytes.replace(0, 256, std::string(256, 'D'));
    bytes.replace(256, 8, std::string("drv\0junk", 8));
    WriteFile(folder / "long", bytes);
    conversion::TPrinterSetup setup;
    setup.LoadFromFile(folder / "long");
    EXPECT_EQ(setup.Setup.Device, std::string(255, 'D'));
    EXPECT_EQ(setup.Setup.Driver, "drv");
}

TEST_F(PrinterSession, AMissingFileChangesNothing) {
    conversion::TPrinterSetup setup;
    // A file that does not exist is not an error for TPrinterSetup.
    EXPECT_NO_THROW(setup.LoadFromFile(folder / "none"));
    EXPECT_EQ(pr::Printer().PrinterName(), "Matrix");
}

TEST_F(PrinterSession, APrinterThatIsNotInstalledStaysSelectedAndJobsOnItFail) {
    WriteFile(folder / "gone", SessionFile("Plotter", DeviceMode()));
    conversion::TPrinterSetup setup;
    setup.LoadFromFile(folder / "gone");
    // A printer that is not installed is still selected by name, but starting a document on it
    // throws.
    EXPECT_EQ(pr::Printer().PrinterName(), "Plotter");
    EXPECT_THROW(pr::Printer().BeginDoc(), pr::EPrinter);
    // "laser" selects "Laser", so printer names match regardless of case.
    EXPECT_TRUE(pr::Printer().SelectPrinter("laser"));
    EXPECT_NO_THROW(pr::Printer().Geometry());
}

TEST_F(PrinterSession, TheEngineLogsMissingAndFaultySessions) {
    testsupport::RecordingLog log;
    conversion::TDMMotore engine(log, folder.Path());
    WriteFile(engine.BinPath + "good", SessionFile("Laser", DeviceMode()));
    WriteFile(engine.BinPath + "bad", "short");
    EXPECT_TRUE(engine.LoadPrinterSession(engine.BinPath + "good"));
    EXPECT_FALSE(engine.LoadPrinterSession(engine.BinPath + "none"));
    EXPECT_FALSE(engine.LoadPrinterSession(engine.BinPath + "bad"));
    // A session name of a template that climbs out of "Bin" finds nothing,
    // even where a file lies (the configuration, which holds passwords).
    WriteFile(folder / "Stampora.cfg", SessionFile("Laser", DeviceMode()));
    EXPECT_FALSE(engine.LoadPrinterSession(engine.SessionPath("../Stampora.cfg")));
    // These are exactly three messages, so the good load logs nothing. The faulty file logs the
    // read error's text, and the name that climbs out of "Bin" is reported as not found.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Sessione non Trovata: " + engine.BinPath + "none",
                                                        "M7. Read beyond end of file",
                                                        "Sessione non Trovata: " + engine.BinPath +
                                                            "../Stampora.cfg"}));
}

// A session is a regular file directly in "Bin". Anything else under a
// session's name there, a link above all, wherever it leads, is no session:
// the name is not found, nothing is read through it and the printer stays as
// it was. A FIFO does not hang the engine.
TEST_F(PrinterSession, OnlyARegularFileInBinIsASession) {
    testsupport::RecordingLog log;
    conversion::TDMMotore engine(log, folder.Path());
    const std::string session = SessionFile("Laser", DeviceMode());
    WriteFile(folder / "elsewhere.ses", session);
    WriteFile(engine.BinPath + "plain", session);
    // An absolute link leading out of "Bin".
    ASSERT_EQ(::symlink((folder / "elsewhere.ses").c_str(), (engine.BinPath + "outside").c_str()), 0);
    // A relative link to a regular file inside "Bin" is refused all the same.
    ASSERT_EQ(::symlink("plain", (engine.BinPath + "inside").c_str()), 0);
    ASSERT_EQ(::mkfifo((engine.BinPath + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((engine.BinPath + "folder").c_str(), 0700), 0);
    for (const char* name : {"outside", "inside", "fifo", "folder"}) {
        // The log is cleared for each name so that the check below sees only that name's message.
        log.Lines.clear();
        EXPECT_FALSE(engine.LoadPrinterSession(engine.BinPath + name)) << name;
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Sessione non Trovata: " + engine.BinPath + name});
        EXPECT_EQ(pr::Printer().PrinterName(), "Matrix") << name;
    }
    // The plain file still loads, so the refusals above come from the kind of file, not from its
    // contents.
    EXPECT_TRUE(engine.LoadPrinterSession(engine.BinPath + "plain"));
    EXPECT_EQ(pr::Printer().PrinterName(), "Laser");
}

} // namespace
