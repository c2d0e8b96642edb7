/*
 * Checks how a template's XML is read. The root attributes go into TTemplateSettings, and the
 * children go into engine tables, the detail area, page and detail element lists, pictures and
 * fonts. Values that do not convert, wrong passwords and broken files become errors. TReadTemplate
 * gathers what ReadTemplateSettings and ReadTemplateChildren give, so each test checks everything
 * in one place. Templates come either from packed fixture files opened with OpenTemplate or
 * straight from XML text.
 */
#include "TemplateFixtures.h"
#include "conversion/templates/TemplateChildren.h"
#include "conversion/templates/TemplateFile.h"
#include "conversion/templates/TemplateResourceReader.h"
#include "conversion/templates/TemplateSettingsReader.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace conversion;
using namespace testing_templates;
using platform::xml::XmlDocument;

namespace {

// Everything one conversion reads from a template.
struct TReadTemplate {
    TTemplateSettings Settings;
    TEngineTables Tables;
    TDetailArea Area;
    TElementList PageElements, DetailElements;
    std::vector<std::string> Pictures, Fonts, Debug;

    void Read(const platform::xml::XmlNode& root) {
        // 1000, 1400 and 80 are taken for page width, page height and characters per line when the
        // root has no PW, PH or CL, as the minimal template shows.
        Settings = ReadTemplateSettings(root, 1000, 1400, 80);
        // Picture elements hand over their T attribute through the first callback and font names
        // go through the second; here both only collect.
        TTemplateDocumentTarget document{
            [this](const platform::xml::XmlNode& p) { Pictures.push_back(p.Attribute("T")); },
            [this](const std::string& f) { Fonts.push_back(f); }};
        // The last callback receives the debug messages, two for each root child.
        TTemplateElements elements = ReadTemplateChildren(
            root, Tables, Area, document, [this](const std::string& m) { Debug.push_back(m); });
        PageElements = std::move(elements.PageElements);
        DetailElements = std::move(elements.DetailElements);
    }
};

// The root carries the six attributes ReadTemplateSettings requires, so a test can spoil one of
// them or add others.
std::string Root(const std::string& attributes, const std::string& children = "") {
    return "<M SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\" " + attributes + ">" + children +
           "</M>";
}

TReadTemplate ReadXml(const std::string& xml) {
    const XmlDocument doc = XmlDocument::FromMemory(xml);
    TReadTemplate read;
    read.Read(doc.Root());
    return read;
}

// Returns the ConvertError message, or "read" when the reading succeeds; other exceptions pass
// through.
std::string FailureOf(const std::string& xml) {
    try {
        ReadXml(xml);
    } catch (const core::ConvertError& e) {
        return e.Message();
    }
    return "read";
}

} // namespace

TEST(TemplateReader, ReadsEveryRootAttributeAndChildOfAPackedTemplate) {
    testsupport::ScratchFolder folder;
    // WriteTemplate packs the fixture with the template password, and OpenTemplate reads it back
    // with the same password.
    const std::string path = WriteTemplate(folder / "Fattura.zvg", FixtureText("complete.xml"));
    const XmlDocument doc = OpenTemplate(path, kTemplatePassword);
    TReadTemplate t;
    t.Read(doc.Root());

    const TTemplateSettings& s = t.Settings;
    EXPECT_TRUE(s.SF && s.SNF && !s.SL && !s.SNL && !s.MF && s.ML && s.TA);
    EXPECT_EQ(s.RP, 66);
    EXPECT_EQ(s.PD, 3);
    EXPECT_EQ(s.PW, 794);
    EXPECT_EQ(s.PH, 1123);
    EXPECT_EQ(s.CL, 132);
    const TPreTransformSettings& p = s.PreTransform;
    EXPECT_TRUE(p.TF && !p.TNF && p.TL && !p.TNL && p.TH && p.TO);
    EXPECT_EQ(std::vector<int>({p.TDFT, p.TDFB, p.TDT, p.TDB, p.TDLT, p.TDLB, p.RX, p.THR, p.TOR, p.TOP}),
              std::vector<int>({5, 50, 8, 55, 9, 60, 70, 2, 1, 2}));

    // Document types by RowType, with their conditions by the conditions' own R.
    ASSERT_EQ(t.Tables.CDSDocType.Size(), 2u);
    const TDocTypeRow& print = t.Tables.CDSDocType[0];
    EXPECT_EQ(print.RowType, 1);
    EXPECT_EQ(print.Operation, "Stampa");
    // A missing Revision stays empty rather than becoming 0.
    EXPECT_FALSE(print.Revision.has_value());
    EXPECT_EQ(print.Title, "Solo titolo") << "a missing TQ empties nothing";
    EXPECT_EQ(print.WritePassw, "segreta");
    EXPECT_EQ(print.TiffQuality, 100);
    const TDocTypeRow& save = t.Tables.CDSDocType[1];
    // The document name keeps its backslashes and its non-ASCII byte as written.
    EXPECT_EQ(save.DocName, "C:\\Out\\Fattura \xe8.pdf");
    EXPECT_EQ(save.Revision, 7);
    EXPECT_EQ(save.StreamName, "stream");
    EXPECT_EQ(
        std::vector<std::string>({save.Title, save.Autor, save.Subject, save.OpenPassw, save.WritePassw}),
        std::vector<std::string>({"Titolo", "Autore", "Oggetto", "aperta", "scrittura"}));
    EXPECT_EQ(save.TiffQuality, 80);
    ASSERT_EQ(t.Tables.CDSDocConditions.Size(), 2u) << "only direct \"__o\" children are read";
    EXPECT_EQ(t.Tables.CDSDocConditions[0].RowType, 1);
    EXPECT_EQ(t.Tables.CDSDocConditions[0].Function, "GRUPPO_SPOOL");
    EXPECT_EQ(t.Tables.CDSDocConditions[1].RowType, 2);
    EXPECT_EQ(t.Tables.CDSDocConditions[1].Operator, "<>");
    EXPECT_EQ(t.Tables.CDSDocConditions[1].Top, 3);

    ASSERT_EQ(t.Tables.CDSRottura.Size(), 2u);
    EXPECT_EQ(t.Tables.CDSRottura[0].Operator, ">=");
    EXPECT_EQ(t.Tables.CDSRottura[1].Operator, "CAMBIA") << "a break rule without O";
    EXPECT_EQ(t.Tables.CDSRottura[1].Top, 2);

    // The detail area's T and B are read as floating point, and its ST, SL, SR and SB as integers.
    EXPECT_DOUBLE_EQ(t.Area.T, 100.5);
    EXPECT_DOUBLE_EQ(t.Area.B, 900.25);
    EXPECT_EQ(std::vector<int>({t.Area.ST, t.Area.SL, t.Area.SR, t.Area.SB}),
              std::vector<int>({10, 0, 131, 59}));
    ASSERT_EQ(t.Tables.CDSControllo.Size(), 3u);
    EXPECT_EQ(t.Tables.CDSControllo[0].RowType, 2);
    EXPECT_EQ(t.Tables.CDSControllo[0].NrRiga, 1);
    EXPECT_EQ(t.Tables.CDSControllo[0].Operator, "<=");
    EXPECT_EQ(t.Tables.CDSControllo[1].Operator, "CA") << "row-type operators hold two characters";
    EXPECT_EQ(t.Tables.CDSControllo[2].RowType, 3);

    ASSERT_EQ(t.Tables.CDSScripts.Size(), 2u);
    EXPECT_EQ(t.Tables.CDSScripts[0].Event, 0);
    EXPECT_EQ(t.Tables.CDSScripts[1].Pas, "begin Log('documento'); end;");

    ASSERT_EQ(t.Tables.CDSOperation.Size(), 2u);
    EXPECT_EQ(t.Tables.CDSOperation[0].ControlType, "PAGINA");
    EXPECT_EQ(t.Tables.CDSOperation[0].Value, "testo");
    EXPECT_EQ(t.Tables.CDSOperation[1].Operation, "UNISCI_ALLA_PRECEDENTE");
    ASSERT_EQ(t.Tables.CDSOpeConditions.Size(), 2u);
    EXPECT_EQ(t.Tables.CDSOpeConditions[0].Operator, "CAMBIA");
    EXPECT_EQ(t.Tables.CDSOpeConditions[1].Value, "++");

    // Font names are passed on as found, so two names that differ only in case both appear.
    EXPECT_EQ(t.Fonts, std::vector<std::string>({"Liberation Sans", "liberation sans"}));
    ASSERT_EQ(t.Pictures.size(), 2u);
    EXPECT_EQ(t.Pictures[0].substr(0, 16), "07544269746D6170") << "picture text as the form text writes it";
    EXPECT_EQ(t.Pictures[1].substr(0, 3), "  0");

    ASSERT_EQ(t.PageElements.size(), 5u);
    EXPECT_EQ(t.PageElements[0].Attribute("N"), "Numero");
    EXPECT_EQ(t.PageElements[1].Attribute("TX"), "Fattura n\xb0");
    EXPECT_EQ(t.PageElements[4].Name, "__b");
    ASSERT_EQ(t.DetailElements.size(), 5u);
    EXPECT_EQ(t.DetailElements[0].Attribute("OF"), "3");
    EXPECT_EQ(t.DetailElements[4].Name, "__bd");
    EXPECT_TRUE(t.Tables.CDSRiconoscimento.Empty()) << "the conversion leaves \"__mr\" to the library loader";
    // Each root child yields a start line and an end line of resource loading.
    ASSERT_EQ(t.Debug.size(), 2 * doc.Root().Children().size());
    EXPECT_EQ(t.Debug[0], "Inizio Caricamento Risorse.");
    EXPECT_EQ(t.Debug[1], "Fine Caricamento Risorse.");
}

TEST(TemplateReader, AMinimalTemplateTakesItsDefaults) {
    const TReadTemplate t = ReadXml(FixtureText("minimal.xml"));
    EXPECT_EQ(t.Settings.PW, 1000) << "the document's first page keeps its width";
    EXPECT_EQ(t.Settings.PH, 1400);
    EXPECT_EQ(t.Settings.CL, 80) << "the spool's characters per line";
    EXPECT_FALSE(t.Settings.SNF);
    EXPECT_FALSE(t.Settings.TA);
    EXPECT_EQ(t.Settings.PreTransform.TDT, 0) << "without TA nothing of the pre-transformation is read";
    EXPECT_EQ(t.Settings.PreTransform.RX, 0);
    EXPECT_EQ(t.Area.ST, 0);
    EXPECT_EQ(t.Area.SB, 0);
    EXPECT_DOUBLE_EQ(t.Area.B, 0);

    // With TA, malformed or missing pre-transformation values take defaults.
    const TReadTemplate ta = ReadXml(Root("TA=\"-1\" TDT=\"x\" TH=\"maybe\" TOR=\"2\""));
    EXPECT_TRUE(ta.Settings.TA);
    EXPECT_EQ(ta.Settings.PreTransform.RX, 66) << "RX defaults to RP";
    EXPECT_EQ(ta.Settings.PreTransform.TDT, 0);
    EXPECT_FALSE(ta.Settings.PreTransform.TH);
    EXPECT_EQ(ta.Settings.PreTransform.TOR, 2);
    // For 66 rows, WithRowDefaults turns each of the six row values that read 0 into 65.
    const TPreTransformSettings rows = ta.Settings.PreTransform.WithRowDefaults(66);
    EXPECT_EQ(std::vector<int>({rows.TDFT, rows.TDFB, rows.TDT, rows.TDB, rows.TDLT, rows.TDLB}),
              std::vector<int>({65, 65, 65, 65, 65, 65}));
}

TEST(TemplateReader, RequiredValuesThatDoNotConvertEndTheReading) {
    struct Case {
        std::string xml;
        std::string message;
    };
    // Each case leaves out or spoils one required value, and the message quotes the text as read,
    // with '' for a missing attribute. "1,5" fails because the comma is not read as a decimal
    // point, and 99999999999 is too large for an integer. The last case shows that malformed
    // optional root values, an unknown child and a "__f" element do not stop the reading.
    const std::vector<Case> cases = {
        {"<M SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\"/>", "'' is not a valid boolean value"},
        {"<M SF=\"yes\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\"/>",
         "'yes' is not a valid boolean value"},
        {"<M SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"6.5\" PD=\"0\"/>",
         "'6.5' is not a valid integer value"},
        {"<M SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\"/>", "'' is not a valid integer value"},
        {Root("", "<__ot R=\"1\" S=\"A1\"/>"), "'A1' is not a valid integer value"},
        {Root("", "<__ot O=\"Stampa\"/>"), "'' is not a valid integer value"},
        {Root("", "<__ot R=\"1\"><__o R=\"1\" N=\"1\" T=\"0\" D=\"0\"/></__ot>"),
         "'' is not a valid integer value"},
        {Root("", "<__mo N=\"1\" T=\"x\" D=\"0\" A=\"1\"/>"), "'x' is not a valid integer value"},
        {Root("", "<__dt T=\"1,5\" L=\"0\" R=\"0\" B=\"0\" ST=\"0\" SL=\"0\" SR=\"0\" SB=\"0\"/>"),
         "'1,5' is not a valid floating point value"},
        {Root("", "<__dt T=\"1\" L=\"0\" R=\"0\" B=\"0\" ST=\"0\" SL=\"0\" SR=\"0\"/>"),
         "'' is not a valid integer value"},
        {Root("",
              "<__dt T=\"0\" L=\"0\" R=\"0\" B=\"0\" ST=\"0\" SL=\"0\" SR=\"0\" SB=\"0\"><__rt><__r R=\"1\" "
              "N=\"1\" D=\"0\"/></__rt></__dt>"),
         "'' is not a valid integer value"},
        {Root("", "<__sr P=\"begin end;\"/>"), "'' is not a valid integer value"},
        {Root("", "<__to D=\"x\"/>"), "'' is not a valid integer value"},
        {Root("", "<__tc R=\"1\" N=\"1\" T=\"0\" D=\"0\" A=\"99999999999\"/>"),
         "'99999999999' is not a valid integer value"},
        {Root("PW=\"x\" PH=\"\" CL=\"-\" TA=\"\"", "<__unknown R=\"x\"/><__f N=\"broken\"/>"), "read"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.xml), c.message) << c.xml;
}

TEST(TemplateReader, RowsFromEarlierChildrenStayWhenALaterOneFails) {
    // Two good children come before a "__mo" whose T does not convert.
    const XmlDocument doc = XmlDocument::FromMemory(
        Root("", "<__mo N=\"1\" T=\"0\" D=\"0\" A=\"1\"/><__fe FN=\"Arial\"/><__mo N=\"2\" T=\"bad\"/>"));
    TEngineTables tables;
    TDetailArea area;
    std::vector<std::string> fonts;
    TTemplateDocumentTarget document{{}, [&](const std::string& f) { fonts.push_back(f); }};
    const auto children = doc.Root().Children();
    // LoadTemplateResource returns true for each child it loads; the failing child throws a
    // ConvertError instead.
    EXPECT_TRUE(LoadTemplateResource(children[0], tables, area, document));
    EXPECT_TRUE(LoadTemplateResource(children[1], tables, area, document));
    EXPECT_THROW(LoadTemplateResource(children[2], tables, area, document), core::ConvertError);
    EXPECT_EQ(tables.CDSRottura.Size(), 1u) << "the failing row is not stored half-read";
    EXPECT_EQ(fonts.size(), 1u);

    // ClearTemplateTables empties the tables a template filled.
    tables.ClearTemplateTables();
    EXPECT_TRUE(tables.CDSRottura.Empty());
}

TEST(TemplateReader, TextsAreCutToTheirFieldsAndTheLastDetailAreaHolds) {
    // 300 characters is longer than any of the fields it goes into below.
    const std::string longValue(300, 'v');
    const TReadTemplate t =
        ReadXml(Root("", "<__mo N=\"1\" T=\"0\" D=\"0\" A=\"1\" O=\"=\" V=\"" + longValue + "\"/>" +
                             "<__ot R=\"1\" TL=\"" + longValue + "\" D=\"" + std::string(450, 'd') + "\"/>" +
                             "<__dt T=\"1\" L=\"0\" R=\"0\" B=\"2\" ST=\"1\" SL=\"0\" SR=\"0\" "
                             "SB=\"3\"><__rt><__r R=\"4\" N=\"1\" "
                             "D=\"0\" A=\"0\" O=\"&gt;=\"/></__rt></__dt>" +
                             "<__dt T=\"5\" L=\"0\" R=\"0\" B=\"6\" ST=\"7\" SL=\"0\" SR=\"0\" "
                             "SB=\"8\"><__rt><__r R=\"5\" N=\"1\" "
                             "D=\"0\" A=\"0\" O=\"in\" F=\"" +
                             std::string(25, 'F') + "\" I=\"ANDOR\"/></__rt></__dt>"));
    // Texts are cut to their field lengths: break values to 250, document titles to 100, document
    // names to 400 of the 450 given, row-type functions to 20 and IF to 3, so "ANDOR" becomes
    // "AND".
    EXPECT_EQ(t.Tables.CDSRottura[0].Value, std::string(250, 'v'));
    EXPECT_EQ(t.Tables.CDSDocType[0].Title, std::string(100, 'v'));
    EXPECT_EQ(t.Tables.CDSDocType[0].DocName.size(), 400u);
    // The second "__dt" replaces the area values of the first (T 5, SB 8), while its row-type
    // rules are added to those already read.
    EXPECT_DOUBLE_EQ(t.Area.T, 5);
    EXPECT_EQ(t.Area.SB, 8);
    ASSERT_EQ(t.Tables.CDSControllo.Size(), 2u) << "row-type rules of every detail area stay";
    EXPECT_EQ(t.Tables.CDSControllo[1].Function, std::string(20, 'F'));
    EXPECT_EQ(t.Tables.CDSControllo[1].IF, "AND");
}

TEST(TemplateReader, AWrongPasswordOrBrokenFileIsAReadError) {
    testsupport::ScratchFolder folder;
    const std::string good = WriteTemplate(folder / "a.zvg", FixtureText("minimal.xml"));
    // The document password does not open a template packed with the template password.
    EXPECT_THROW(OpenTemplate(good, std::string(platform::container::kDefaultDocumentPassword)),
                 core::ReadError);
    const std::string notXml = WriteTemplate(folder / "b.zvg", "<M><broken></M>");
    // Text that does not parse as XML and a missing file are also ReadErrors.
    EXPECT_THROW(OpenTemplate(notXml, kTemplatePassword), core::ReadError);
    EXPECT_THROW(OpenTemplate(folder / "missing.zvg", kTemplatePassword), core::ReadError);
}

// A template that has settled is parsed once and its document shared until
// the file changes; a broken one is a read error every time.
TEST(TemplateReader, ASettledTemplateIsParsedOncePerChangeOfItsFile) {
    testsupport::ScratchFolder folder;
    const std::string path = WriteTemplate(folder / "a.zvg", FixtureText("minimal.xml"));
    const std::string broken = WriteTemplate(folder / "b.zvg", "<M><broken></M>");
    // A clock an hour ahead: every file written has settled.
    conversion::TTemplateCache<platform::xml::XmlDocument> documents(std::chrono::seconds(2), [] {
        return std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(1);
    });
    // SharedTemplate goes through the cache, so a second call gives the same document pointer.
    const auto first = SharedTemplate(documents, path, kTemplatePassword);
    EXPECT_EQ(SharedTemplate(documents, path, kTemplatePassword), first);
    // The broken file is not kept, so each call fails again.
    EXPECT_THROW(SharedTemplate(documents, broken, kTemplatePassword), core::ReadError);
    EXPECT_THROW(SharedTemplate(documents, broken, kTemplatePassword), core::ReadError);

    // The file is rewritten without waiting; the new reading is a different document whose root
    // has PW "1".
    WriteTemplate(path, "<Lista PW=\"1\"/>");
    const auto changed = SharedTemplate(documents, path, kTemplatePassword);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->Root().Attribute("PW"), "1");
}
