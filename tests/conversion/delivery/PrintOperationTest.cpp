// The print operation: a session file or a printer named on the page, one job
// with the document's pages, the operation script after it.
#include "../compose/ComposeSupport.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"

#include <gtest/gtest.h>

namespace {

namespace pr = platform::printer;
using namespace testing_compose;

// Each test installs an in-memory back end with two printers. The Printer() singleton owns it once
// it is moved in, and TearDown removes it so later tests start without it.
class PrintOperation : public ::testing::Test {
protected:
    void SetUp() override {
        auto backEnd = std::make_unique<pr::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("Laser", {48, 48, 408, 528});
        backEnd->AddPrinter("Ufficio", {48, 48, 408, 528});
        // The raw pointer is taken before the move, which leaves backEnd empty. It stays valid
        // only while this back end is installed.
        printers = backEnd.get();
        pr::Printer().SetBackEnd(std::move(backEnd));
    }
    void TearDown() override { pr::Printer().SetBackEnd(nullptr); }

    // A page whose first line names the printer; one print document type.
    void Print(const std::string& typeAttributes) {
        // The page's first line is "ufficio", read through the "Stampante" field. O gives the
        // operation name the E="3" script logs, D gives the job title, and typeAttributes adds the
        // type's further attributes.
        e.Convert(Composed(Field("__f", "Stampante", 10, 0, 7) +
                               "<__ot R=\"1\" O=\"Stampa\" D=\"lavoro\" S=\"\" " + typeAttributes + "/>" +
                               "<__sr E=\"3\" P=\"begin AddLog('script ' + Operation); end;\"/>",
                           1),
                  {"ufficio"});
    }

    Engine e;
    pr::TMemoryPrinterBackEnd* printers = nullptr;
};

TEST_F(PrintOperation, APrinterNamedOnThePagePrintsTheDocumentAsOneJob) {
    // AU names the field whose text picks the printer. The lowercase "ufficio" still selects
    // "Ufficio".
    Print("TL=\"YES\" AU=\"Stampante\" TQ=\"100\"");
    ASSERT_EQ(printers->Jobs().size(), 1u);
    const pr::TMemoryJob& job = printers->Jobs().back();
    EXPECT_EQ(job.Ticket.Printer, "Ufficio");
    EXPECT_EQ(job.Ticket.Title, "lavoro");
    EXPECT_EQ(job.Pages.size(), 1u);
    EXPECT_TRUE(e.service.Logged("Setting Portrait mode, lavoro"));
    EXPECT_TRUE(e.service.Logged("script Stampa"));
}

TEST_F(PrintOperation, AnUnknownPrinterOrAMissingSessionPrintsNothing) {
    // No field "Manca" exists, so no printer is found. The log then lists both installed printers,
    // "Ufficio" second.
    Print("TL=\"YES\" AU=\"Manca\" TQ=\"100\"");
    EXPECT_TRUE(e.service.Logged("Stampa Annullata: non individuata stampante: "));
    EXPECT_TRUE(e.service.Logged("Le stampanti disponibili sono: 2"));
    EXPECT_TRUE(e.service.Logged("2) Ufficio"));

    // N names a session file that does not exist, so neither this call nor the one above it makes
    // a job or runs the script.
    Print("N=\"Assente.prn\"");
    EXPECT_TRUE(e.service.Logged("Sessione non Trovata: "));
    EXPECT_TRUE(printers->Jobs().empty());
    EXPECT_FALSE(e.service.Logged("script Stampa"));
}

TEST_F(PrintOperation, FurtherTemplatesPrintInterleavedOrCollated) {
    // The second template composes the same lines onto a document of its own.
    testing_templates::WriteTemplate(e.folder / "Modelli/copia.zvg",
                                     Composed(Field("__f", "Copia", 10, 0, 7), 1));
    // Stampa_Chimica makes one job holding both documents' pages, while Stampa_Fascicolata makes
    // one job per document, which gives 1 + 2 = 3 jobs. The titles take the operation name.
    for (const char* operation : {"Stampa_Chimica", "Stampa_Fascicolata"})
        e.Convert(Composed(Field("__f", "Testo", 10, 0, 7) + "<__ot R=\"1\" O=\"" + operation +
                               "\" D=\"copia.zvg\" S=\"\"/>",
                           1),
                  {"ufficio"});

    const auto& jobs = printers->Jobs();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].Ticket.Title, "Stampa_Chimica");
    EXPECT_EQ(jobs[0].Pages.size(), 2u); // the page, then the further template's page
    EXPECT_EQ(jobs[1].Ticket.Title, "Stampa_Fascicolata");
    EXPECT_EQ(jobs[2].Ticket.Title, "Stampa_Fascicolata");
    EXPECT_EQ(jobs[2].Pages.size(), 1u);
}

} // namespace
