/*
 * Drives the process-wide Printer() object through an in-memory back end that the fixture installs
 * before each test and removes after it. The fixture keeps a raw pointer to that back end so tests
 * can inspect the jobs it received. Because Printer() is one shared object, the fixture swaps in a
 * fresh back end each time, so each test begins with the first printer's defaults. The tests cover
 * landscape rotating the geometry, selection by name or index, the order of calls a job requires,
 * and where a spooled PDF page puts its drawing.
 */
#include "../pdf/PdfReaders.h"
#include "platform/canvas/Canvas.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/PdfPageSpool.h"
#include "platform/printer/Printer.h"

#include <fstream>
#include <gtest/gtest.h>

namespace platform::printer {
namespace {

std::vector<std::uint8_t> LandscapeMode() {
    // A bare 156-byte device mode: its size word at 36, mask bit 0x1 at 40 marking the orientation
    // at 44, set to 2 for landscape.
    std::vector<std::uint8_t> mode(156);
    mode[36] = 156;
    mode[40] = 0x1;
    mode[44] = 2;
    return mode;
}

class PrinterObject : public ::testing::Test {
protected:
    void SetUp() override {
        auto backEnd = std::make_unique<TMemoryPrinterBackEnd>();
        // 10 x 20 inches at 10 x 20 dots per inch, margins 1, 2, 3 and 4 dots.
        backEnd->AddPrinter("Laser", {10, 20, 100, 400, 1, 2, 96, 394});
        backEnd->AddPrinter("Matrix", {10, 10, 100, 100});
        // Printer() takes ownership of the back end; the raw pointer stays usable until TearDown
        // replaces it with nullptr.
        printers = backEnd.get();
        Printer().SetBackEnd(std::move(backEnd));
    }
    void TearDown() override { Printer().SetBackEnd(nullptr); }
    TMemoryPrinterBackEnd* printers = nullptr;
};

TEST_F(PrinterObject, LandscapeTurnsThePageAndItsMarginsAQuarterCounterClockwise) {
    auto& printer = Printer();
    // The fields are resolution x and y, physical width and height, printable left and top,
    // printable width and height: 96 = 100 - 1 - 3 and 394 = 400 - 2 - 4.
    EXPECT_EQ(printer.Geometry(), (TPageGeometry{10, 20, 100, 400, 1, 2, 96, 394}));
    printer.SetOrientation(TPrinterOrientation::poLandscape);
    // The portrait's top margin (2) is the left one, its right margin (3) the top.
    EXPECT_EQ(printer.Geometry(), (TPageGeometry{20, 10, 400, 100, 2, 3, 394, 96}));
    // PageWidth and PageHeight are the printable size, not the physical one.
    EXPECT_EQ(printer.PageWidth(), 394);
    EXPECT_EQ(printer.PageHeight(), 96);
}

TEST_F(PrinterObject, SelectingAnotherPrinterReturnsToItsDefaults) {
    auto& printer = Printer();
    // The name matches regardless of case, and the landscape device mode becomes the session's
    // settings.
    printer.SetPrinter("laser", "drv", "LPT1:", LandscapeMode());
    EXPECT_EQ(printer.PrinterName(), "Laser");
    // Laser was added first, so index 0 selects it again.
    printer.SetPrinterIndex(0); // the same printer: the session's settings stay
    EXPECT_EQ(printer.Orientation(), TPrinterOrientation::poLandscape);
    EXPECT_TRUE(printer.SelectPrinter("MATRIX"));
    EXPECT_EQ(printer.Orientation(), TPrinterOrientation::poPortrait);
    // An unknown name returns false and keeps the current printer.
    EXPECT_FALSE(printer.SelectPrinter("Plotter"));
    EXPECT_EQ(printer.PrinterName(), "Matrix");
    // Only two printers exist, so index 2 is out of range.
    EXPECT_THROW(printer.SetPrinterIndex(2), EPrinter);
}

TEST_F(PrinterObject, AJobRunsFromBeginToEndOneAtATime) {
    auto& printer = Printer();
    // Before BeginDoc there is no job: its canvas, NewPage and EndDoc all throw.
    EXPECT_THROW(printer.Canvas(), EPrinter);
    EXPECT_THROW(printer.NewPage(), EPrinter);
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    printer.SetTitle("uno");
    printer.BeginDoc();
    EXPECT_EQ(printer.PageNumber(), 1);
    // While a job runs, a second BeginDoc, orientation changes and printer selection all throw.
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.SetOrientation(TPrinterOrientation::poLandscape), EPrinter);
    EXPECT_THROW(printer.SelectPrinter("Matrix"), EPrinter);
    printer.Canvas().FillRect({0, 0, 5, 5});
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    // An aborted job stays in the back end's list but is never marked finished.
    printer.BeginDoc();
    printer.Abort();
    ASSERT_EQ(printers->Jobs().size(), 2u);
    EXPECT_TRUE(printers->Jobs()[0].Finished);
    EXPECT_EQ(printers->Jobs()[0].Pages.size(), 2u);
    // Each page bitmap is the printable width of Laser, 96 dots.
    EXPECT_EQ(printers->Jobs()[0].Pages[0]->Width(), 96);
    EXPECT_FALSE(printers->Jobs()[1].Finished);

    // Without a back end, starting a job or asking for geometry throws.
    Printer().SetBackEnd(nullptr);
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.Geometry(), EPrinter);
}

TEST(PdfPageSpool, PagesAreThePhysicalPageAndDrawFromThePrintableCorner) {
    // Letter at 100 dots per inch, one inch left and half an inch top margin.
    TPdfPageSpool spool({100, 100, 850, 1100, 100, 50, 650, 1000}, "Prova");
    spool.NewPage().TextOut(0, 0, "Angolo");
    spool.NewPage().TextOut(100, 100, "Seconda");
    // Finish hands back the job as a readable file, copied here so the PDF tools can open it.
    std::FILE* file = spool.Finish();
    std::string bytes;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    pdfreaders::TempFolder folder;
    std::ofstream(folder / "spool.pdf", std::ios::binary) << bytes;
    const auto info = pdfreaders::RunTool({"pdfinfo", folder / "spool.pdf"});
    EXPECT_TRUE(std::regex_search(info.Out, std::regex("Pages: +2\n"))) << info.Out;
    EXPECT_NE(info.Out.find("612 x 792 pts"), std::string::npos) << info.Out;
    // The first word starts at the printable corner: 72 x 36 points.
    const auto words =
        pdfreaders::RunTool({"pdftotext", "-bbox", "-f", "1", "-l", "1", folder / "spool.pdf", "-"});
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(words.Out, m, std::regex("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Angolo")))
        << words.Out;
    // The word's box should start at the printable corner; y gets a wider tolerance than x.
    EXPECT_NEAR(std::stod(m[1]), 72, 1);
    EXPECT_NEAR(std::stod(m[2]), 36, 3);
}

} // namespace
} // namespace platform::printer
