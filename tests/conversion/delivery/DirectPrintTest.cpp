/*
 * Tests the engine's direct print of a plain spool. Lines of the body become Courier text layers
 * on pages of the box, which are sent as one job to the printer named by the user's session. The
 * fixture installs an in-memory printer back end in the process-wide Printer(), writes only
 * Rossi's session file, and fills the engine's user and page sizes; TearDown clears the back end
 * again. Each test checks the composed box, the recorded jobs and the exact sequence of log lines.
 */
#include "../EngineTestSupport.h"
#include "PrinterSessionSupport.h"
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

namespace pr = platform::printer;
using Lines = std::vector<std::string>;

// Keeps every log message in order and drops the level, so tests can compare whole sequences.
class FakeService : public conversion::TServiceHost {
public:
    void WriteLog(int level, const std::string& message) override { Lines.push_back(message); }
    std::vector<std::string> Lines;
};

class DirectPrint : public ::testing::Test {
protected:
    void SetUp() override {
        auto backEnd = std::make_unique<pr::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("Other", {30, 30, 248, 351});
        backEnd->AddPrinter("Laser", {30, 30, 248, 351});
        // Kept before the move; it stays valid while Printer() owns the back end, until TearDown.
        printers = backEnd.get();
        pr::Printer().SetBackEnd(std::move(backEnd));
        // The lookups ignore case: "ROSSI" finds rossi and bianchi's group "ufficio" finds
        // UFFICIO.
        service.Sessions = {"rossi=SesRossi", "UFFICIO=SesUfficio", "AZIENDA=SesAzienda"};
        service.Groups = {"bianchi=ufficio"};
        engine.Debug = true;
        // Only this session file exists, so a user falling back to AZIENDA finds no file.
        testsupport::WriteFile(engine.BinPath + "SesRossi",
                               testsupport::SessionFile("laser", testsupport::DeviceMode(1)));
        engine.Utente = "rossi";
        engine.DatiUtente = "Estratto conto";
        engine.CaratteriPerRiga = 80;
        engine.RighePerPagina = 66;
    }
    void TearDown() override { pr::Printer().SetBackEnd(nullptr); }

    // Puts pages of lines into the body, each page ended by a form feed.
    void Body(const std::vector<Lines>& pages) {
        // Only the last line of each page gets the form feed: {"riga uno", "riga due"} gives "riga
        // uno" and "riga due\f".
        for (const Lines& page : pages)
            for (std::size_t i = 0; i < page.size(); ++i)
                engine.Body.push_back(i + 1 == page.size() ? page[i] + '\f' : page[i]);
    }
    pageengine::TZorvGraphicText& Text(int page, const std::string& name) {
        const int index = box.LayerIndexOfNamePage(page, name);
        EXPECT_GE(index, 0) << name;
        // A reference dynamic_cast throws std::bad_cast if the layer is not text.
        return dynamic_cast<pageengine::TZorvGraphicText&>(box.Layer(page, index));
    }

    testsupport::ScratchFolder folder;
    FakeService service;
    conversion::TDMMotore engine{service, folder.Path()};
    pageengine::TZorvPaintBox box;
    pr::TMemoryPrinterBackEnd* printers = nullptr;
};

// Cases in order: the user's own session, the session of the user's group, then AZIENDA's.
TEST_F(DirectPrint, TheSessionIsTheUsersElseTheGroupsElseAZIENDAs) {
    const struct {
        const char* user;
        const char* session;
    } cases[] = {{"ROSSI", "SesRossi"}, {"bianchi", "SesUfficio"}, {"verdi", "SesAzienda"}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.SessionOfUser(c.user), c.session) << c.user;
    // A user without a group looks up the empty name.
    service.Sessions = {"=SesVuota", "AZIENDA=SesAzienda"};
    EXPECT_EQ(engine.SessionOfUser("verdi"), "SesVuota");
}

TEST_F(DirectPrint, PrintsEveryPageAsOneJobTitledWithTheUserData) {
    Body({{"riga uno", "riga due"}, {"pagina due"}});
    engine.DirectPrint(box);
    ASSERT_EQ(printers->Jobs().size(), 1u);
    const auto& job = printers->Jobs()[0];
    EXPECT_EQ(job.Ticket.Printer, "Laser");
    EXPECT_EQ(job.Ticket.Title, "Estratto conto");
    EXPECT_EQ(job.Ticket.Settings.Copies, 2); // from the session
    ASSERT_EQ(job.Pages.size(), 2u);
    EXPECT_EQ(box.PagesCount(), 2);
    // Names start again at 000 on every page.
    EXPECT_EQ(Text(0, "@001@Fld").Text(), "riga due");
    EXPECT_EQ(Text(1, "@000@Fld").Text(), "pagina due");
    EXPECT_EQ(service.Lines, (Lines{"Stampante laser sulla coda Laser", "Inizio Estrazione Pagina 0",
                                    "Fine Estrazione Pagina 0", "Inizio Estrazione Pagina 0",
                                    "Fine Estrazione Pagina 1", "Fine Stampa."}));
}

// 132 characters keep the 991 x 1404 portrait page; 133 switch to a 1460 x 1031 landscape page and
// a larger dilatation. In both, B is the height less 40: 1364 and 991.
TEST_F(DirectPrint, TheLineWidthChoosesThePageAndTheOrientation) {
    const struct {
        int charactersPerLine;
        int width, height, dilatation;
        pr::TPrinterOrientation orientation;
    } cases[] = {
        {132, 991, 1404, 25, pr::TPrinterOrientation::poPortrait},
        {133, 1460, 1031, 30, pr::TPrinterOrientation::poLandscape},
    };
    for (const auto& c : cases) {
        pageengine::TZorvPaintBox page;
        engine.CaratteriPerRiga = c.charactersPerLine;
        engine.Body = {"x\f"};
        engine.DirectPrint(page);
        EXPECT_EQ(page.Page(0).PageWidth(), c.width);
        EXPECT_EQ(page.Page(0).PageHeight(), c.height);
        EXPECT_EQ(page.PageDilatation(), c.dilatation);
        EXPECT_EQ(printers->Jobs().back().Ticket.Settings.Orientation, c.orientation);
        EXPECT_EQ(engine.SR, c.charactersPerLine);
        EXPECT_DOUBLE_EQ(engine.B, c.height - 40);
    }
}

// The row count comes from the table, not a formula: 0 and 60 give 60, 61 gives 70, 70 to 75 give
// 80, 80 gives 90.
TEST_F(DirectPrint, RowsFollowTheLinesPerPageAndSpreadOverThePage) {
    const struct {
        int linesPerPage, rows;
    } cases[] = {{0, 60}, {60, 60}, {61, 70}, {70, 80}, {72, 80}, {75, 80}, {80, 90}};
    for (const auto& c : cases) {
        pageengine::TZorvPaintBox page;
        engine.RighePerPagina = c.linesPerPage;
        engine.CaratteriPerRiga = 10;
        engine.Body.clear();
        // 120 lines are more than any row count, so the cut is visible.
        Lines lines(120, "riga");
        Body({lines});
        engine.DirectPrint(page);
        // Rows + 1 lines are printed, those after line Rows are not.
        EXPECT_EQ(page.Page(0).Count(), c.rows + 1) << c.linesPerPage;
        EXPECT_EQ(engine.SB, c.rows);
        EXPECT_LT(page.LayerIndexOfNamePage(0, "@" + std::to_string(c.rows + 1) + "@Fld"), 0);
        // The rows spread over the 1404 height less two 40 margins: with 60 rows the pitch is 1324
        // / 61 ≈ 21.7, so the second line's top is about 61.7.
        const float pitch = static_cast<float>(1404 - 80) / static_cast<float>(c.rows + 1);
        auto& second = dynamic_cast<pageengine::TZorvGraphicText&>(page.Layer(0, 1));
        EXPECT_DOUBLE_EQ(second.Location.Top, 40 + static_cast<double>(pitch)) << c.linesPerPage;
        EXPECT_DOUBLE_EQ(second.Location.Left, 40);
        EXPECT_DOUBLE_EQ(second.Location.Right, 991 - 40);
        EXPECT_EQ(second.Font().Name(), "Courier New");
        EXPECT_EQ(second.Font().Size(), 8);
    }
}

// The kept length is the width plus one: 0 keeps "A", 3 keeps "ABCD", a negative width keeps
// nothing and 40 keeps the whole 8 characters.
TEST_F(DirectPrint, LinesAreCutAfterOneCharacterMoreThanTheLineWidth) {
    const struct {
        int charactersPerLine;
        const char* text;
    } cases[] = {{0, "A"}, {3, "ABCD"}, {-7, ""}, {40, "ABCDEFGH"}};
    for (const auto& c : cases) {
        pageengine::TZorvPaintBox page;
        engine.CaratteriPerRiga = c.charactersPerLine;
        engine.Body = {"ABCDEFGH\f"};
        engine.DirectPrint(page);
        EXPECT_EQ(dynamic_cast<pageengine::TZorvGraphicText&>(page.Layer(0, 0)).Text(), c.text);
    }
}

TEST_F(DirectPrint, NothingIsPrintedWithoutAValidSessionOrWithoutPages) {
    engine.Utente = "verdi"; // AZIENDA's session, which has no file
    Body({{"riga"}});
    engine.DirectPrint(box);
    // The missing file is reported and no printer is chosen, so no page is composed.
    EXPECT_EQ(service.Lines, (Lines{"Sessione non Trovata: " + engine.BinPath + "SesAzienda",
                                    "SD2. Sessione Stampante non Valida (SesAzienda)"}));

    service.Lines.clear();
    engine.Utente = "rossi";
    engine.Body.clear();
    engine.DirectPrint(box);
    // With no body, the printer is still chosen and the end is logged, but no page is extracted.
    EXPECT_EQ(service.Lines, (Lines{"Stampante laser sulla coda Laser", "Fine Stampa."}));

    engine.IsMain = false; // a sub-engine composes but never prints
    Body({{"riga"}});
    engine.DirectPrint(box);
    EXPECT_TRUE(printers->Jobs().empty());
}

TEST_F(DirectPrint, APrintFailureIsLoggedAfterComposing) {
    // The failing back end's message is logged after the page has been composed and before the end
    // line.
    printers->FailJobs = true;
    Body({{"riga"}});
    engine.DirectPrint(box);
    EXPECT_EQ(service.Lines,
              (Lines{"Stampante laser sulla coda Laser", "Inizio Estrazione Pagina 0",
                     "Fine Estrazione Pagina 0", "The printer cannot be reached", "Fine Stampa."}));
}

} // namespace
