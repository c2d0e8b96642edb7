// Templates whose scripts use the class library's dates, files, streams and
// string lists, run by the service on a spool: the lines they write into the
// page are read back from the PDF with pdftotext, the files they leave on the
// mapped drive C: from the disk.
#include "ServiceTestSupport.h"
#include "conversion/scripts/ScriptAdapters.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ServiceFixture;

// The lines of a one-page PDF's text, each without its surrounding blanks;
// the path is ours.
std::vector<std::string> PdfLines(const std::string& pdf) {
    const std::string text = testsupport::RunTool("pdftotext -layout '" + pdf + "' -").Text;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \f");
        if (first != std::string::npos)
            lines.push_back(line.substr(first, line.find_last_not_of(' ') + 1 - first));
        start = end + 1;
    }
    return lines;
}

// Converts the fixture pair <name>.xml / <name>.txt and answers the PDF's lines.
std::vector<std::string> ConvertedLines(ServiceFixture& f, const std::string& name) {
    conversion::RegisterScriptAdapters(); // as the program does at start
    std::filesystem::create_directories(f.folder / "dischi/C");
    EXPECT_TRUE(testsupport::ConvertComposeFixture(f, name + ".xml", name + ".txt")) << f.DayLog();
    const std::string pdf = f.folder / ("dischi/C/out/" + name + ".pdf");
    EXPECT_TRUE(Exists(pdf)) << f.DayLog();
    return Exists(pdf) ? PdfLines(pdf) : std::vector<std::string>{};
}

// Each expected line is a whole line of the page, and no script stopped on an
// error it did not catch.
void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                 const std::string& log) {
    EXPECT_EQ(log.find("Line "), std::string::npos) << log;
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << line << "\n"
            << ::testing::PrintToString(lines) << "\n"
            << log;
}

TEST(ScriptLibraryService, DatesFilesStreamsAndStringListsShapeThePage) {
    ServiceFixture f;
    const std::vector<std::string> lines = ConvertedLines(f, "libreria");
    ExpectLines(lines,
                {
                    "Mese dopo: gioved\xC3\xAC 29 febbraio 2024",
                    "Mesi: 30/11/2023 28/02/2023 28/02/2025 28/02/2025",
                    "Giorni: 29 365 10",
                    "Variante: 7 02/03/2024 02/03/2024 02/03/2024 13:05:00 2024-03-02 13:05",
                    "Elenco: alfa=1,beta=2,zeta=26,omega=24",
                    "Valori: 2 24 [] 2",
                    "Flusso: ginex 9",
                    "File: 10 10 010",
                    "Trovati: elenco.txt:25,finale.txt:35",
                    "Cartella: C:\\lavoro 11",
                },
                f.DayLog());

    const std::string work = f.folder / "dischi/C/lavoro/";
    EXPECT_EQ(ReadFile(work + "elenco.txt"), "alfa=1\r\nbeta=2\r\nzeta=26\r\n");
    EXPECT_EQ(ReadFile(work + "finale.txt"), "alfa=1\r\nbeta=2\r\nzeta=26\r\nomega=24\r\n");
    EXPECT_FALSE(Exists(work + "copia.txt"));
    EXPECT_FALSE(Exists(work + "dati.bin"));
    EXPECT_EQ(ReadFile(work + "relativo.txt"), ReadFile(work + "finale.txt"));
    EXPECT_EQ(ReadFile(work + "flusso.bin"), "ginex");
    EXPECT_FALSE(Exists(f.folder / "relativo.txt"));
    EXPECT_FALSE(Exists(f.folder / "flusso.bin"));
}

TEST(ScriptLibraryService, WritesIntoTheProgramsOwnFilesAreRefusedAndCaught) {
    ServiceFixture f;
    const std::vector<std::string> lines = ConvertedLines(f, "rifiuti");
    const std::string log = f.DayLog();
    ExpectLines(lines,
                {
                    "Rifiutato: Percorso fuori dalla cartella di destinazione: C:\\..\\..\\Stampora.cfg",
                    "Rifiutato: Percorso sul file Stampora.cfg del programma: Stampora.cfg",
                    "Rifiutato: Percorso nella cartella Modelli del programma: Modelli\\rifiuti.zvg",
                    "Rifiutato: Percorso nella cartella Spool del programma: Spool\\nuovo.txt",
                    "Rifiutato: Percorso su un log del programma: Impaginex 2024-03-07.log",
                    "Rifiutato: Percorso nella cartella Modelli del programma: Modelli",
                    "Rifiutato: Percorso sul file Stampora.cfg del programma: Stampora.cfg",
                },
                log);
    const std::string configuration = ReadFile(f.folder / "Stampora.cfg");
    EXPECT_EQ(configuration.rfind("<C Log=\"1\"", 0), 0u) << configuration;
    EXPECT_EQ(configuration.find("sovrascritto"), std::string::npos);
    EXPECT_EQ(platform::container::Unpack(ReadFile(f.folder / "Modelli/rifiuti.zvg"),
                                          std::string(platform::container::kDefaultTemplatePassword)),
              testsupport::ComposeFixture("rifiuti.xml"));
    EXPECT_TRUE(std::filesystem::is_directory(f.folder / "Modelli"));
    EXPECT_FALSE(Exists(f.folder / "Spool/nuovo.txt"));
    EXPECT_FALSE(Exists(f.folder / "dischi/C/preso.cfg"));
    EXPECT_EQ(log.find("sovrascritto"), std::string::npos);
}

TEST(ScriptLibraryService, InvoiceCentsTotalPastThirtyTwoBitsInAnInt64) {
    ServiceFixture f;
    const std::vector<std::string> lines = ConvertedLines(f, "centesimi");
    // 300 lines of 14 to 16.4 million cents: 4 557 557 995 cents in all,
    // past 2^31 and 2^32, with no digit lost.
    ExpectLines(lines,
                {
                    "Totale centesimi: 4557557995",
                    "Totale euro: 45.575.579.95",
                    "Esadecimale: 10FA6D0EB",
                    "Righe: 300, oltre 2^31",
                },
                f.DayLog());
}

} // namespace
