/*
 * Checks how a TZorvPaintBox prints its pages through the global printer, and runs every case
 * twice: once on a back-end that keeps each page as a bitmap, and once on one that writes a PDF
 * job and renders it back. The fixture installs a back-end with two printers, gives the box three
 * pages with one block each, and collects the box's error reports. Each test then calls
 * PrintTille, PrintPages, Print or InternalPrint, and probes the recorded jobs pixel by pixel.
 * TearDown takes the back-end off the global printer, so each test starts with fresh printers and
 * no jobs.
 */
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Canvas.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"
#include "support/PdfJobPrinter.h"

#include <gtest/gtest.h>

namespace pageengine {
namespace {

namespace pr = platform::printer;
namespace pc = platform::canvas;

// Fills its location black and notes the scroll positions it was drawn at.
class TBlock : public TCustomZorvGraphic {
public:
    using TCustomZorvGraphic::TCustomZorvGraphic;
    // When set, each Paint call appends the box's scroll positions here, so a test can see the
    // view's state while the layer was drawn; the vector belongs to the test.
    std::vector<std::pair<int, int>>* Scrolls = nullptr;
    void Paint(pc::TCanvas& canvas, int, int, int) override {
        if (Scrolls)
            Scrolls->emplace_back(ZorvPaintBox->HorizontalScrollPos, ZorvPaintBox->VerticalScrollPos);
        canvas.Brush().SetColor(pc::clBlack);
        // The offsets are ignored and the layer's own location is filled, so where the block lands
        // on paper reflects only the scaling that printing applies.
        canvas.FillRect({static_cast<int>(Location.Left), static_cast<int>(Location.Top),
                         static_cast<int>(Location.Right), static_cast<int>(Location.Bottom)});
    }
};

class TBroken : public TCustomZorvGraphic {
public:
    using TCustomZorvGraphic::TCustomZorvGraphic;
    // Every paint throws, so tests can see how a failing layer is reported and what happens to its
    // page.
    void Paint(pc::TCanvas&, int, int, int) override { throw core::Exception("cannot paint"); }
};

TBlock& AddBlock(TZorvPaintBox& box, int page, TLocation location) {
    auto& layer = NewLayer<TBlock>(box, page);
    layer.SetLocation(location);
    return layer;
}

bool Black(const pc::TBitmap& page, int x, int y) {
    return page.Pixel(x, y) == pc::clBlack;
}

// True only if every pixel is white, so any ink anywhere on the page counts as not blank.
bool Blank(const pc::TBitmap& page) {
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (page.Pixel(x, y) != pc::clWhite)
                return false;
    return true;
}

// Two printers at 48 dots per inch on Letter paper, so a page of 816 x 1056
// units lands at half its size; "Laser" has no margins, "Matrix" a margin of
// 4 dots all round. Their pages are drawn on bitmaps, or written as the PDF a
// scheduler gets and rendered back.
class Printing : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The parameter picks the back-end, PDF job for true and memory for false; printers keeps
        // either one through the memory back-end's interface.
        auto backEnd = GetParam() ? std::make_unique<testsupport::TPdfJobPrinterBackEnd>()
                                  : std::make_unique<pr::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("Laser", {48, 48, 408, 528}, "HP LaserJet 4250");
        backEnd->AddPrinter("Matrix", {48, 48, 408, 528, 4, 4, 400, 520});
        printers = backEnd.get();
        // The global printer takes ownership; printers stays a non-owning pointer into the
        // back-end, valid until TearDown replaces it.
        pr::Printer().SetBackEnd(std::move(backEnd));
        box.OnErrorEvent = [this](core::TObject&, const std::string& m) { errors.push_back(m); };
        // Two added pages make three in all, which matches the blocks on pages 0 to 2. Page 0 is
        // then made current, so its frame is the one every page prints in.
        for (int i = 0; i < 2; ++i)
            box.AddPage();
        box.SetPageIndex(0);
        // Page i has a block 100 units wide at x = 100 * i.
        for (int i = 0; i < 3; ++i)
            AddBlock(box, i, {100.0 * i, 100, 100.0 * i + 100, 200});
    }
    void TearDown() override { pr::Printer().SetBackEnd(nullptr); }

    // Expects exactly one recorded job and returns the latest one; a failed count check does not
    // stop the test.
    const pr::TMemoryJob& OnlyJob() const {
        EXPECT_EQ(printers->Jobs().size(), 1u);
        return printers->Jobs().back();
    }
    // Which of the three blocks a printed page shows.
    static int BlockOn(const pc::TBitmap& page) {
        // Block i spans units 100i to 100i+100 across and 100 to 200 down, which at half scale is
        // dots 50i to 50i+50 and 50 to 100. Block 2 is therefore probed at (125, 75). The first
        // black probe wins, and -1 means none was found.
        for (int i = 0; i < 3; ++i)
            if (Black(page, 50 * i + 25, 75))
                return i;
        return -1;
    }

    TZorvPaintBox box;
    pr::TMemoryPrinterBackEnd* printers = nullptr;
    std::vector<std::string> errors;
};

TEST_P(Printing, AllPagesGoIntoOneJobWithItsTitle) {
    // With no printer chosen yet, the job goes to Laser.
    box.PrintTille("Fattura 12");
    const auto& job = OnlyJob();
    EXPECT_TRUE(job.Finished);
    EXPECT_EQ(job.Ticket.Title, "Fattura 12");
    EXPECT_EQ(job.Ticket.Printer, "Laser");
    ASSERT_EQ(job.Pages.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(BlockOn(*job.Pages[i]), i);
    // Half scale: the block of page 0 covers dots 0..49 x 50..99.
    EXPECT_TRUE(Black(*job.Pages[0], 0, 50));
    EXPECT_TRUE(Black(*job.Pages[0], 49, 99));
    // Just past the far corner stays white, because the fill stops before dots 50 and 100.
    EXPECT_FALSE(Black(*job.Pages[0], 51, 101));
    // The title also remains on the global printer after the job.
    EXPECT_EQ(pr::Printer().Title(), "Fattura 12");
    EXPECT_TRUE(errors.empty());
}

TEST_P(Printing, PageRangesAreClampedToTheDocument) {
    struct Case {
        int from, to;
        std::vector<int> blocks;
    };
    // Here -5..99 clamps to 0..2 and 1..7 clamps to 1..2; each case makes one job, which the count
    // at the end confirms.
    const Case cases[] = {
        {-5, 99, {0, 1, 2}},
        {1, 1, {1}},
        {1, 7, {1, 2}},
        // An empty range still opens and closes the job, whose one page
        // stays empty.
        {2, 1, {-1}},
    };
    for (const Case& c : cases) {
        box.PrintPages(c.from, c.to, "range");
        const auto& job = printers->Jobs().back();
        EXPECT_TRUE(job.Finished);
        std::vector<int> blocks;
        for (const auto& page : job.Pages)
            blocks.push_back(BlockOn(*page));
        EXPECT_EQ(blocks, c.blocks) << c.from << ".." << c.to;
    }
    EXPECT_EQ(printers->Jobs().size(), std::size(cases));
}

TEST_P(Printing, AFailingPageStaysEmptyAndTheOthersPrint) {
    // The failing layer sits on page 1 after that page's block, yet the page must come out blank,
    // so the whole page is dropped, not only this layer's part.
    NewLayer<TBroken>(box, 1);
    box.PrintTille("t");
    box.PrintPages(0, 2, "t");
    // One report per print call, each with its own code in front of the message.
    EXPECT_EQ(errors, (std::vector<std::string>{"0005 cannot paint", "0004 cannot paint"}));
    for (const auto& job : printers->Jobs()) {
        ASSERT_EQ(job.Pages.size(), 3u);
        EXPECT_EQ(BlockOn(*job.Pages[0]), 0);
        EXPECT_TRUE(Blank(*job.Pages[1]));
        EXPECT_EQ(BlockOn(*job.Pages[2]), 2);
    }
}

TEST_P(Printing, HiddenAndUnprintedLayersStayOffPaper) {
    auto& hidden = AddBlock(box, 0, {600, 600, 700, 700});
    hidden.Visible = false;
    auto& unprinted = AddBlock(box, 0, {400, 600, 500, 700});
    unprinted.Print = false;
    box.PrintPages(0, 0, "t");
    const auto& page = *OnlyJob().Pages[0];
    // The hidden block, 600..700, would land on dots 300..350, and the unprinted one, 400..500, on
    // dots 200..250 across; both centres must stay white.
    EXPECT_FALSE(Black(page, 325, 325));
    EXPECT_FALSE(Black(page, 225, 325));
    EXPECT_EQ(BlockOn(page), 0);
}

TEST_P(Printing, EveryPageKeepsTheScaleOfTheCurrentPageAndFillsThePrintableArea) {
    // A lower-case name still selects Matrix, whose printable area is 400 x 520 dots.
    pr::Printer().SelectPrinter("matrix");
    box.SetPageDimension(1, 408, 528); // half the current page
    AddBlock(box, 1, {300, 400, 408, 528});
    AddBlock(box, 2, {700, 1000, 900, 1200}); // reaches beyond the frame
    box.PrintTille("t");
    const auto& job = OnlyJob();
    ASSERT_EQ(job.Pages.size(), 3u);
    // 400 x 520 printable dots for a frame of 816 x 1056 units.
    EXPECT_EQ(job.Pages[1]->Width(), 400);
    EXPECT_EQ(job.Pages[1]->Height(), 520);
    // Page 1's block is scaled like the 816 x 1056 frame. Unit (350, 450) maps to dot (171, 221),
    // which is inside the block. Unit 450 across lies past page 1's width of 408 and maps to (220,
    // 221), which must stay white.
    const double sx = 400.0 / 816, sy = 520.0 / 1056;
    EXPECT_TRUE(Black(*job.Pages[1], static_cast<int>(350 * sx), static_cast<int>(450 * sy)));
    EXPECT_FALSE(Black(*job.Pages[1], static_cast<int>(450 * sx), static_cast<int>(450 * sy)));
    // Clipped at the frame, which ends at the printable area's corner.
    EXPECT_TRUE(Black(*job.Pages[2], 395, 515));
}

TEST_P(Printing, PrintSelectsAnInstalledPrinterByNameAndKeepsIt) {
    // Set before any Print call, so the first job shows whether naming the printer already
    // selected keeps the setting.
    pr::Printer().SetOrientation(pr::TPrinterOrientation::poLandscape);
    box.Print("LASER", "same printer"); // already selected: nothing reselected
    // The printer is not installed, yet a job still prints on the one already selected.
    box.Print("Plotter", "not installed");
    box.Print("matrix", "other printer");
    box.PrintTille("afterwards");
    box.Print("hp laserjet 4250", "Windows name"); // the queue's description
    const auto& jobs = printers->Jobs();
    ASSERT_EQ(jobs.size(), 5u);
    EXPECT_EQ(jobs[0].Ticket.Printer, "Laser");
    EXPECT_EQ(jobs[0].Ticket.Settings.Orientation, pr::TPrinterOrientation::poLandscape);
    // Landscape turns the 408 x 528 area, so the printable width reads 528.
    EXPECT_EQ(jobs[0].Ticket.Geometry.PrintableWidth, 528);
    EXPECT_EQ(jobs[1].Ticket.Printer, "Laser");
    EXPECT_EQ(jobs[2].Ticket.Printer, "Matrix");
    // Switching to Matrix brings portrait back.
    EXPECT_EQ(jobs[2].Ticket.Settings.Orientation, pr::TPrinterOrientation::poPortrait);
    // PrintTille keeps the printer that the last Print chose.
    EXPECT_EQ(jobs[3].Ticket.Printer, "Matrix");
    // The description given to AddPrinter also matches, case aside, and selects Laser again.
    EXPECT_EQ(jobs[4].Ticket.Printer, "Laser");
}

TEST_P(Printing, ScrollPositionsAreZeroWhileDrawingAndRestoredAfter) {
    std::vector<std::pair<int, int>> scrolls;
    AddBlock(box, 0, {0, 0, 1, 1}).Scrolls = &scrolls;
    box.HorizontalScrollPos = 120;
    box.VerticalScrollPos = 340;
    box.PrintTille("t");
    pr::Printer().BeginDoc();
    box.InternalPrint(0);
    pr::Printer().EndDoc();
    // One entry comes from PrintTille and one from InternalPrint, both drawn with scrolling at
    // zero.
    EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
    EXPECT_EQ(box.HorizontalScrollPos, 120);
    EXPECT_EQ(box.VerticalScrollPos, 340);

    pr::Printer().SetBackEnd(nullptr);
    // Without a back-end the print throws, and the scroll positions are still restored.
    EXPECT_THROW(box.PrintTille("no printer"), pr::EPrinter);
    EXPECT_EQ(box.HorizontalScrollPos, 120);
    EXPECT_EQ(box.VerticalScrollPos, 340);
}

TEST_P(Printing, InternalPrintDrawsIntoTheCallersJobWithClampedPages) {
    TZorvPaintBox other;
    AddBlock(other, 0, {200, 100, 300, 200});
    auto& printer = pr::Printer();
    printer.BeginDoc();
    // Interleaved: this document's pages, each followed by the other's page
    // of the same index; the other has one page only.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            printer.NewPage();
        box.InternalPrint(i);
        printer.NewPage();
        // other has one page, so indexes 1 and 2 fall back to its page 0; its block at 200..300
        // reads as block 2.
        other.InternalPrint(i);
    }
    // -4 clamps to page 0 and draws onto the sheet other just used. Sheet 5 then holds block 0
    // beside other's block, and BlockOn reports 0 first.
    box.InternalPrint(-4); // onto the last sheet as well
    printer.EndDoc();
    std::vector<int> blocks;
    for (const auto& page : OnlyJob().Pages)
        blocks.push_back(BlockOn(*page));
    EXPECT_EQ(blocks, (std::vector<int>{0, 2, 1, 2, 2, 0}));
    EXPECT_TRUE(Black(*OnlyJob().Pages[5], 125, 75));
    EXPECT_TRUE(errors.empty());

    // With no job open the call reports an error rather than throwing.
    box.InternalPrint(0); // no job open
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, 5), "0006 ");
}

TEST_P(Printing, AJobThatCannotBeOpenedPassesTheFailureOn) {
    printers->FailJobs = true;
    EXPECT_THROW(box.PrintTille("t"), pr::EPrinter);
    // The failed open leaves the printer not printing, and the failure shows up as the exception
    // only.
    EXPECT_FALSE(pr::Printer().Printing());
    EXPECT_TRUE(errors.empty());
}

// Names each instance after its back-end.
INSTANTIATE_TEST_SUITE_P(Pages, Printing, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PdfJob" : "Bitmap"; });

} // namespace
} // namespace pageengine
