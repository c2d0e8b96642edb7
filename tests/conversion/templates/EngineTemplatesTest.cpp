/*
 * Tests the template side of TDMMotore. Building an engine loads the recognition rows of the .zvg
 * containers in Modelli into CDSRiconoscimento. RecognizeTemplates matches a read spool against
 * them, and ConvertWithTemplate fills the template tables and the paint box. ConvertSpoolFile
 * chains reading, recognition, conversion and filing of a spool. Per-template state can be reset,
 * and a sub-engine prepared over given lines. Recognition needs a spool read first, since rows
 * test body columns and header fields. Containers that fail to open or rows that fail to convert
 * are reported to the log, and the remaining templates still load.
 */
#include "TemplateFixtures.h"
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "core/Exception.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace conversion;
using namespace testing_templates;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

namespace {

// Keeps messages without their level, and lets tests set LoadOptimized, passwords and groups and
// then inspect RulesCached and the cached rows.
class FakeService : public TServiceHost {
public:
    void WriteLog(int level, const std::string& message) override { Lines.push_back(message); }
    std::vector<std::string> Lines;
};

// The paint box is shared by every conversion within a test.
class EngineTemplates : public ::testing::Test {
protected:
    ScratchFolder folder;
    TLogLines log;
    pageengine::TZorvPaintBox box;

    // Modelli holds the templates and Spool the spools read or converted.
    void SetUp() override {
        std::filesystem::create_directory(folder / "Modelli");
        std::filesystem::create_directory(folder / "Spool");
    }
    std::string Modello(const std::string& name) const { return folder / ("Modelli/" + name); }
    // Reduces rows to template name and row number, so order and membership can be compared.
    std::vector<std::pair<std::string, int>> Rows(const TRecognitionTable& table) const {
        std::vector<std::pair<std::string, int>> rows;
        for (const TRecognitionRow& row : table)
            rows.emplace_back(row.Modello, row.NrRiga);
        return rows;
    }
    // Rewrites one spool whose header sets user and Modulo M1, reads it, and returns the names
    // RecognizeTemplates puts in the list.
    std::vector<std::string> Recognize(TDMMotore& engine, const std::string& body) {
        WriteFile(folder / "Spool/s.txt", "Utente=rossi,Modulo=M1\r\n" + body);
        engine.ReadTextSpool(folder / "Spool/s.txt");
        std::vector<std::string> list;
        engine.RecognizeTemplates(list);
        return list;
    }
};

} // namespace

// The same two reports come on each of three loads, so a failure is not remembered between
// engines. The row with T="zero" is still kept. The lines are sorted so report order does not
// matter.
TEST_F(EngineTemplates, EveryLoadReportsAsTheFirstAndAChangedTemplateIsReadAgain) {
    WriteTemplate(Modello("a.zvg"),
                  Template(Mr(1, "", "", 0, 0, 1, "=", "AB") +
                           "<__mr N=\"2\" I=\"OR\" T=\"zero\" D=\"0\" A=\"0\" O=\"=\" V=\"X\"/>"));
    WriteFile(Modello("rotto.zvg"), "not a container");
    const std::string broken = Modello("rotto.zvg") + ": not a protected container";
    const std::vector<std::string> reports = {"'zero' is not a valid integer value", broken};
    for (int load = 0; load < 3; ++load) {
        log.Lines.clear();
        TDMMotore engine(log, folder.Path());
        EXPECT_EQ(Rows(engine.CDSRiconoscimento),
                  (std::vector<std::pair<std::string, int>>{{"a.zvg", 1}, {"a.zvg", 2}}))
            << load;
        std::sort(log.Lines.begin(), log.Lines.end());
        EXPECT_EQ(log.Lines, reports) << "load " << load;
    }

    // Written again with other rows of the same length, mended, broken,
    // replaced under the name: each load sees the file as it is.
    WriteTemplate(Modello("a.zvg"),
                  Template(Mr(3, "", "", 0, 0, 1, "=", "AB") +
                           "<__mr N=\"4\" I=\"OR\" T=\"1234\" D=\"0\" A=\"0\" O=\"=\" V=\"X\"/>"));
    WriteTemplate(Modello("rotto.zvg"), Template(Mr(5, "", "", 0, 0, 1, "=", "CD")));
    {
        log.Lines.clear();
        TDMMotore engine(log, folder.Path());
        EXPECT_EQ(Rows(engine.CDSRiconoscimento),
                  (std::vector<std::pair<std::string, int>>{{"a.zvg", 3}, {"a.zvg", 4}, {"rotto.zvg", 5}}));
        EXPECT_TRUE(log.Lines.empty());
    }
    WriteFile(Modello("rotto.zvg"), "not a container");
    WriteTemplate(folder / "nuovo.zvg", Template(Mr(6, "", "", 0, 0, 1, "=", "EF")));
    // The rename replaces the file under the name, and the next loads see only row 6.
    std::filesystem::rename(folder / "nuovo.zvg", Modello("a.zvg"));
    for (int load = 0; load < 2; ++load) {
        log.Lines.clear();
        TDMMotore engine(log, folder.Path());
        EXPECT_EQ(Rows(engine.CDSRiconoscimento), (std::vector<std::pair<std::string, int>>{{"a.zvg", 6}}));
        EXPECT_EQ(log.Lines, std::vector<std::string>{broken});
    }
}

// Templates come in byte order of their names, so "B2.ZVG" precedes "b.zvg"; rows in a template
// come in N order. The row without N gets 0 and sorts first. a.zvg is written under the
// container's default document password and does not open. A 101-character name is refused while a
// 100-character one loads. note.txt is ignored.
TEST_F(EngineTemplates, CreationLoadsTheLibraryAndKeepsRowsThatDoNotConvert) {
    WriteTemplate(Modello("b.zvg"),
                  Template(Mr(2, "AND", "", 0, 0, 1, "=", "XY") + Mr(1, "", "", 1, 0, 1, "=", "AB")));
    WriteTemplate(Modello("B2.ZVG"),
                  Template(Mr(1, "", "MODULO", 0, 0, 0, "=", "M") +
                           "<__mr N=\"2\" I=\"OR\" T=\"zero\" D=\"0\" A=\"0\" O=\"=\" V=\"X\"/>" +
                           "<__mr I=\"OR\" T=\"0\" D=\"0\" A=\"0\" O=\"=\" V=\"Y\"/>"));
    WriteTemplate(Modello("a.zvg"), Template(Mr(1, "", "", 0, 0, 1, "=", "QQ")),
                  std::string(platform::container::kDefaultDocumentPassword));
    WriteTemplate(Modello(std::string(97, 'n') + ".zvg"), Template(Mr(1, "", "", 0, 0, 0, "=", "N")));
    WriteTemplate(Modello(std::string(96, 'm') + ".zvg"), Template(Mr(1, "", "", 0, 0, 0, "=", "M")));
    WriteTemplate(Modello("note.txt"), Template(Mr(1, "", "", 0, 0, 0, "=", "T")));
    WriteFile(Modello("rotto.zvg"), "not a container");

    TDMMotore engine(log, folder.Path());
    const std::vector<std::pair<std::string, int>> expected = {
        {"B2.ZVG", 0}, {"B2.ZVG", 1}, {"B2.ZVG", 2},
        {"b.zvg", 1},  {"b.zvg", 2},  {std::string(96, 'm') + ".zvg", 1}};
    EXPECT_EQ(Rows(engine.CDSRiconoscimento), expected)
        << "byte order of names; rows that do not convert stay";
    // Fields read before the fault stay, the rest are empty.
    const TRecognitionRow& noNumber = engine.CDSRiconoscimento[0];
    EXPECT_EQ(noNumber.IF, "");
    EXPECT_EQ(noNumber.Value, "");
    const TRecognitionRow& badTop = engine.CDSRiconoscimento[2];
    EXPECT_EQ(badTop.IF, "OR");
    EXPECT_EQ(badTop.Function, "");
    EXPECT_EQ(badTop.Top, 0);
    EXPECT_EQ(badTop.Operator, "");
    EXPECT_EQ(badTop.Value, "");
    EXPECT_EQ(engine.CDSRiconoscimento[4].IF, "AND");

    // A container that does not open is named in its line.
    std::sort(log.Lines.begin(), log.Lines.end());
    std::vector<std::string> lines = {
        "'' is not a valid integer value",
        "'zero' is not a valid integer value",
        "Nome Template troppo lungo, ignorato: " + std::string(97, 'n') + ".zvg",
        Modello("rotto.zvg") + ": not a protected container",
        Modello("a.zvg") + ": protected container cannot be opened: wrong password or damaged data",
    };
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(log.Lines, lines);
}

// fattura.zvg matches on columns 0..6 and the user. copia.zvg matches through its OR row, since
// Modulo is M1. gruppo.zvg matches every spool because, without a service, the group is AZIENDA.
// Names come back sorted, each once.
TEST_F(EngineTemplates, RecognitionNamesEveryMatchingTemplateOnce) {
    WriteTemplate(Modello("fattura.zvg"), Template(Mr(1, "", "", 0, 0, 6, "=", "FATTURA") +
                                                   Mr(2, "AND", "UTENTE_SPOOL", 0, 0, 0, "=", "rossi")));
    WriteTemplate(Modello("copia.zvg"), Template(Mr(1, "", "TRIM", 1, 0, 9, "=", "copia") +
                                                 Mr(2, "OR", "MODULO", 0, 0, 0, "in", "M1,M2")));
    WriteTemplate(Modello("bolla.zvg"), Template(Mr(1, "", "", 0, 0, 4, "=", "BOLLA")));
    WriteTemplate(Modello("gruppo.zvg"), Template(Mr(1, "", "GRUPPO_SPOOL", 0, 0, 0, "=", "AZIENDA")));
    TDMMotore engine(log, folder.Path());
    EXPECT_EQ(Recognize(engine, "FATTURA 12\r\n"),
              std::vector<std::string>({"copia.zvg", "fattura.zvg", "gruppo.zvg"}));
    EXPECT_EQ(Recognize(engine, "BOLLA\r\n"),
              std::vector<std::string>({"bolla.zvg", "copia.zvg", "gruppo.zvg"}));
    EXPECT_TRUE(log.Lines.empty());
}

// "&lt;&gt;" is the XML escape for the <> operator. Top -1 raises during recognition; the message
// names a.zvg and b.zvg is still checked.
TEST_F(EngineTemplates, ARowThatFailsIsLoggedWithItsTemplateAndTheOthersStillMatch) {
    WriteTemplate(Modello("a.zvg"), Template(Mr(1, "", "", -1, 0, 2, "&lt;&gt;", "ZZZ")));
    WriteTemplate(Modello("b.zvg"), Template(Mr(1, "", "", 0, 0, 2, "=", "ABC")));
    TDMMotore engine(log, folder.Path());
    EXPECT_EQ(Recognize(engine, "ABC\r\n"), std::vector<std::string>({"b.zvg"}));
    EXPECT_EQ(log.Lines, std::vector<std::string>({"Errore Riconoscimento Template a.zvg: List index out of "
                                                   "bounds (-1)"}));
}

// Both files load two rows each, four in all, and a row that did not convert evaluates to false:
// false AND true rejects and.zvg, true OR false accepts or.zvg.
TEST_F(EngineTemplates, ARowThatDoesNotConvertHoldsFalseInItsTemplate) {
    // Broken AND good: not recognised. Good OR broken: recognised.
    WriteTemplate(Modello("and.zvg"),
                  Template("<__mr N=\"1\" I=\"\" F=\"\" T=\"0\" D=\"0\" A=\"x\" O=\"=\" V=\"ABC\"/>" +
                           Mr(2, "AND", "", 0, 0, 2, "=", "ABC")));
    WriteTemplate(Modello("or.zvg"),
                  Template(Mr(1, "", "", 0, 0, 2, "=", "ABC") +
                           "<__mr N=\"2\" I=\"OR\" F=\"\" T=\"\" D=\"0\" A=\"2\" O=\"=\" V=\"ABC\"/>"));
    TDMMotore engine(log, folder.Path());
    EXPECT_EQ(engine.CDSRiconoscimento.Size(), 4u);
    EXPECT_EQ(Recognize(engine, "ABC\r\n"), std::vector<std::string>({"or.zvg"}));
    EXPECT_EQ(log.Lines, std::vector<std::string>(
                             {"'x' is not a valid integer value", "'' is not a valid integer value"}));
}

// The first engine loads the library into the service, and later engines start with an empty table
// but recognise from the service's cache. So b.zvg, added afterwards, is missed until a new
// service is used.
TEST_F(EngineTemplates, OptimisedLoadingReadsTheLibraryOncePerProcess) {
    FakeService service;
    service.LoadOptimized = true;
    WriteTemplate(Modello("a.zvg"), Template(Mr(1, "", "", 0, 0, 0, "=", "A")));
    {
        TDMMotore first(service, folder.Path());
        EXPECT_TRUE(service.RulesCached);
        EXPECT_EQ(Rows(service.CDSRiconoscimento), Rows(first.CDSRiconoscimento));
    }
    // A template added after the first engine is not seen until a restart.
    WriteTemplate(Modello("b.zvg"), Template(Mr(1, "", "", 0, 0, 0, "=", "A")));
    TDMMotore second(service, folder.Path());
    EXPECT_TRUE(second.CDSRiconoscimento.Empty()) << "later engines do not read the library";
    EXPECT_EQ(Recognize(second, "A\r\n"), std::vector<std::string>({"a.zvg"}));

    // Without it every engine reads the library afresh.
    FakeService plain;
    TDMMotore third(plain, folder.Path());
    EXPECT_FALSE(plain.RulesCached);
    EXPECT_EQ(Recognize(third, "A\r\n"), std::vector<std::string>({"a.zvg", "b.zvg"}));
}

// The service's template password opens a.zvg but not b.zvg, written with the default, which gives
// the one logged line. Group entries are USER=GROUP, and a lower-case user finds an upper-case
// entry.
TEST_F(EngineTemplates, TheServiceSetsTheTemplatePasswordAndTheGroups) {
    FakeService service;
    service.Passwords.Template = "altra password";
    service.Groups = {"ROSSI=VENDITE"};
    WriteTemplate(Modello("a.zvg"), Template(Mr(1, "", "GRUPPO_SPOOL", 0, 0, 0, "=", "VENDITE")),
                  "altra password");
    WriteTemplate(Modello("b.zvg"), Template(Mr(1, "", "", 0, 0, 0, "=", "A")));
    TDMMotore engine(service, folder.Path());
    EXPECT_EQ(Recognize(engine, "A\r\n"), std::vector<std::string>({"a.zvg"}));
    EXPECT_EQ(engine.GroupOfUser("rossi"), "VENDITE");
    EXPECT_EQ(engine.GroupOfUser("verdi"), "");
    ASSERT_EQ(service.Lines.size(), 1u) << "b.zvg does not open with the other password";
}

TEST_F(EngineTemplates, WithoutAServiceEveryUserIsInAZIENDA) {
    TDMMotore engine(log, folder.Path());
    EXPECT_EQ(engine.GroupOfUser("rossi"), "AZIENDA");
}

// complete.xml is a fixture template. With Debug on, conversion is framed by start and end lines.
// The values checked come from it: tables, ST, T, CL, RX, page width, embedded fonts and
// resources.
TEST_F(EngineTemplates, ConvertingReadsTheTemplateIntoTheEngineAndTheDocument) {
    const std::string complete = FixtureText("complete.xml");
    WriteTemplate(Modello("Fattura.zvg"), complete);
    TDMMotore engine(log, folder.Path());
    engine.Debug = true;
    engine.CaratteriPerRiga = 90;
    ASSERT_EQ(engine.CDSRiconoscimento.Size(), 2u) << "the library loader takes only the \"__mr\" rows";
    EXPECT_EQ(engine.CDSRiconoscimento[0].Operator, "in");
    EXPECT_EQ(engine.CDSRiconoscimento[1].Function, "TRIM");
    engine.ConvertWithTemplate(box, "Fattura.zvg");
    EXPECT_EQ(log.Lines.front(), "Inizio Conversione Fattura.zvg");
    EXPECT_EQ(log.Lines.back(), "Fine Conversione Fattura.zvg");
    EXPECT_EQ(engine.CDSDocType.Size(), 2u);
    EXPECT_EQ(engine.CDSControllo.Size(), 3u);
    EXPECT_EQ(engine.ST, 10);
    EXPECT_DOUBLE_EQ(engine.T, 100.5);
    EXPECT_EQ(engine.CL, 132);
    EXPECT_EQ(engine.PreTransformSettings.RX, 70);
    EXPECT_EQ(box.Pages.Items(0).PageWidth(), 794);
    EXPECT_EQ(box.FontsToEmbed, std::vector<std::string>({"Liberation Sans"}));
    EXPECT_EQ(box.ResourceCount(), 2);

    // A template that fails half-way: "SD1. " and the message; the next
    // template starts from empty tables.
    log.Lines.clear();
    // The previous template's tables and ST are cleared first, and the __mo row read before the
    // bad E attribute stays in CDSRottura.
    WriteTemplate(Modello("rotto.zvg"), Template("<__mo N=\"1\" T=\"0\" D=\"0\" A=\"1\"/><__sr E=\"x\"/>"));
    engine.ConvertWithTemplate(box, "rotto.zvg");
    EXPECT_EQ(log.Lines.back(), "SD1. 'x' is not a valid integer value");
    EXPECT_EQ(engine.CDSRottura.Size(), 1u);
    EXPECT_TRUE(engine.CDSDocType.Empty());
    EXPECT_EQ(engine.ST, 0);

    engine.Debug = false;
    log.Lines.clear();
    // With Debug off a missing template logs only the failure; rfind(..., 0) == 0 checks that the
    // line starts with the prefix.
    engine.ConvertWithTemplate(box, "mancante.zvg");
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0].rfind("SD1. cannot open ", 0), 0u) << log.Lines[0];
}

TEST_F(EngineTemplates, ResetAndSubEngine) {
    TDMMotore engine(log, folder.Path());
    engine.SB = 5;
    engine.B = 10;
    engine.MasterValues = {"x"};
    engine.CDSRottura.Insert(TBreakRow{});
    engine.CDSOpeConditions.Insert(TOpeConditionRow{});
    TRecognitionRow kept;
    kept.Modello = "a.zvg";
    engine.CDSRiconoscimento.Insert(kept);
    // Counters, master values and per-template tables are cleared, but recognition rows survive,
    // since they belong to the library.
    engine.ResetTemplateState();
    EXPECT_EQ(engine.SB, 0);
    EXPECT_EQ(engine.B, 0);
    EXPECT_TRUE(engine.MasterValues.empty());
    EXPECT_TRUE(engine.CDSRottura.Empty());
    EXPECT_TRUE(engine.CDSOpeConditions.Empty());
    EXPECT_EQ(engine.CDSRiconoscimento.Size(), 1u);

    // A sub-engine is not main, takes the given lines as Body with no PristineBody, and paints
    // into its own box with painting suppressed. Box errors reach the service's WriteLog, as the
    // second engine shows.
    engine.PrepareSubEngine({"riga 1", "riga 2\f"});
    EXPECT_FALSE(engine.IsMain);
    EXPECT_EQ(engine.Body.size(), 2u);
    EXPECT_TRUE(engine.PristineBody.empty());
    ASSERT_NE(engine.OwnPaintBox, nullptr);
    EXPECT_TRUE(engine.OwnPaintBox->SuppressPaint);
    engine.OwnPaintBox->DoError("0001 prova");
    EXPECT_TRUE(log.Lines.empty()) << "without a service object the report goes nowhere";

    FakeService service;
    TDMMotore sub(service, folder.Path());
    sub.PrepareSubEngine({});
    sub.OwnPaintBox->DoError("0001 prova");
    EXPECT_EQ(service.Lines, std::vector<std::string>({"0001 prova"}));
}

TEST_F(EngineTemplates, TheDriverConvertsWithEveryRecognisedTemplateAndFilesTheSpool) {
    WriteTemplate(Modello("si.zvg"), Template(Mr(1, "", "", 0, 0, 4, "=", "HELLO")));
    WriteTemplate(Modello("anche.zvg"), Template(Mr(1, "", "UPPERCASE", 0, 6, 10, "=", "WORLD")));
    WriteTemplate(Modello("no.zvg"), Template(Mr(1, "", "", 0, 0, 4, "=", "OTHER")));
    TDMMotore engine(log, folder.Path());
    engine.Debug = true;
    WriteFile(folder / "Spool/a.txt", "Utente=rossi\r\nHELLO world\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    WriteFile(folder / "Spool/b.txt", "Utente=rossi\r\nnothing\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/b.txt");
    EXPECT_EQ(ReadFile(folder / "OldSpool/a.txt"), "Utente=rossi\r\nHELLO world\r\n");
    EXPECT_EQ(ReadFile(folder / "MSpool/b.txt"), "Utente=rossi\r\nnothing\r\n");
    // Each page extracted is logged by its number, counting from 0.
    const std::vector<std::string> lines = {
        "Individuato Template anche.zvg", "Inizio Conversione anche.zvg", "Inizio Caricamento Risorse.",
        "Fine Caricamento Risorse.",      "Inizio Estrazione Pagina 0",   "Fine Estrazione Pagina 0",
        "Fine Conversione anche.zvg",     "Individuato Template si.zvg",  "Inizio Conversione si.zvg",
        "Inizio Caricamento Risorse.",    "Fine Caricamento Risorse.",    "Inizio Estrazione Pagina 0",
        "Fine Estrazione Pagina 0",       "Fine Conversione si.zvg",      "Nessun Template Individuato."};
    EXPECT_EQ(log.Lines, lines);
}
