// Printing through a real CUPS scheduler: the one .ci/test-printer starts,
// whose raw queue "Impaginex-Test" keeps each job's document. Skipped when
// that scheduler is not running.
#include "../pdf/PdfReaders.h"
#include "platform/canvas/Canvas.h"
#include "platform/printer/CupsBackEnd.h"
#include "platform/printer/Printer.h"
#include "support/TestScheduler.h"

#include <algorithm>
#include <cups/cups.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform::printer {
namespace {

using testsupport::TestSchedulerRoot;

class CupsPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string skip = testsupport::ConnectTestScheduler(); !skip.empty())
            GTEST_SKIP() << skip;
    }
    void TearDown() override { testsupport::DisconnectTestScheduler(); }
};

// Selecting in lower case finds the queue, and PrinterName reports the queue's own spelling.
TEST_F(CupsPrinter, AJobReachesTheQueueAsAPdfWithItsTitleAndPages) {
    auto& printer = Printer();
    EXPECT_TRUE(printer.SelectPrinter("impaginex-test"));
    EXPECT_EQ(printer.PrinterName(), "Impaginex-Test");
    // A raw queue tells no media: the document model's own page.
    const TPageGeometry g = printer.Geometry();
    // 3060 x 3960 dots is 612 x 792 points at five dots a point, the page size pdfinfo is expected
    // to report for the spooled document below.
    EXPECT_EQ(g.PhysicalWidth, 3060);
    EXPECT_EQ(g.PhysicalHeight, 3960);

    // The newest job before printing, so the job found by title afterwards must have a larger id
    // to be this one.
    const int previous = testsupport::NewestTestJob();
    // The title is given as Windows-1252 bytes; the lookup below uses the same text encoded as
    // UTF-8.
    printer.SetTitle("Fattura n\xB0 12 \xE8 pronta"); // Windows-1252
    printer.BeginDoc();
    printer.Canvas().TextOut(360, 360, "Pagina uno");
    printer.NewPage();
    printer.Canvas().TextOut(360, 360, "Pagina due");
    printer.Canvas().Rectangle(0, 0, 720, 720);
    printer.EndDoc();

    // Found by its title in UTF-8.
    const int job = testsupport::NewestTestJob("Fattura n\xC2\xB0 12 \xC3\xA8 pronta");
    ASSERT_GT(job, previous);

    char name[32];
    // The scheduler spools a job's first document as d, the job id in five digits, then -001,
    // under its root folder.
    std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
    const std::string document = TestSchedulerRoot() + name;
    ASSERT_TRUE(std::filesystem::exists(document)) << document;
    // pdfinfo must see two pages, one for each page drawn between BeginDoc and EndDoc.
    const auto info = pdfreaders::RunTool({"pdfinfo", document});
    EXPECT_TRUE(std::regex_search(info.Out, std::regex("Pages: +2\n"))) << info.Out;
    EXPECT_NE(info.Out.find("612 x 792 pts"), std::string::npos) << info.Out;
    const auto text = pdfreaders::RunTool({"pdftotext", document, "-"});
    EXPECT_NE(text.Out.find("Pagina uno"), std::string::npos);
    EXPECT_NE(text.Out.find("Pagina due"), std::string::npos);
}

TEST_F(CupsPrinter, AJobOnAQueueThatIsGoneFailsWhenItIsOpened) {
    auto& printer = Printer();
    printer.SelectPrinter("Impaginex-Test");
    // A minimal 156-byte device mode whose size word at offset 36 is 156 and whose field mask is
    // empty, so it changes no setting.
    std::vector<std::uint8_t> mode(156);
    mode[36] = 156;
    // Pointing the printer at a queue the scheduler does not have is accepted here; the failure
    // only comes when BeginDoc opens the job, and the printer must not be left printing.
    printer.SetPrinter("Nessuna", "", "", mode);
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
}

} // namespace
} // namespace platform::printer
