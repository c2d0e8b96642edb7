// An order spool through the running service with a template whose page,
// detail-row, document and operation scripts use arrays, string lists, dates
// and text routines: the PDF they shape is read back with pdftotext, the
// register the operation script keeps with the file system.
#include "ServiceTestSupport.h"
#include "conversion/scripts/ScriptAdapters.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ServiceFixture;

// The text of one page of a PDF, its layout kept; paths are ours.
std::string PdfPageText(const std::string& pdf, int page) {
    return testsupport::RunTool("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " '" + pdf + "' -")
        .Text;
}

TEST(ScriptedTemplateService, TheScriptsShapeTheDeliveredOrder) {
    conversion::RegisterScriptAdapters(); // as the program does at start
    ServiceFixture f;
    ASSERT_TRUE(testsupport::ConvertComposeFixture(f, "ordini.xml", "ordini.txt")) << f.DayLog();

    const std::string out = f.folder / "dischi/C/out/";
    const std::string pdf = out + "rossi/ordine_0042.pdf";
    ASSERT_TRUE(Exists(pdf)) << f.DayLog();
    const std::string log = f.DayLog();
    for (const char* failure : {"Undeclared", "not a valid", "Range check", "Line "})
        EXPECT_EQ(log.find(failure), std::string::npos) << failure << "\n" << log;

    const std::string first = PdfPageText(pdf, 1);
    for (const char* text :
         {"marted\xC3\xAC 5 marzo 2024", "Scadenza: 04/04/2024", "Pagina 1 - rossi", "ROSSI SPA", "A001",
          "Vite M6", "12.50", "12.00", "5.00", "22.00", "Totale pagina: 51.50"})
        EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
    EXPECT_EQ(first.find("consegna"), std::string::npos); // a note row has no article elements
    EXPECT_EQ(first.find("Totale ordine"), std::string::npos);

    const std::string second = PdfPageText(pdf, 2);
    for (const char* text :
         {"Pagina 2 - rossi", "Chiave dinamometrica", "25.00", "1234.00", "Totale pagina: 1.259.00",
          "Totale ordine: 1.310.50 - articoli: A001,A002,A003,A004,A010,A011"})
        EXPECT_NE(second.find(text), std::string::npos) << text << "\n" << second;

    EXPECT_EQ(ReadFile(out + "registro.txt"), "ordine_0042.pdf=Salva ROSSI\r\n");
}

} // namespace
