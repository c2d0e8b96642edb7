// A spool through the running service: recognised, composed, split into two
// documents at the change of invoice number, saved as PDF, text and
// spreadsheet under the folder the drive table maps C: to, and filed away.
// The files are read back with tools nobody here wrote.
#include "ServiceTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::RunTool;
using Output = testsupport::ToolOutput;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

// The first word of a pdftotext -bbox page list equal to text: its xMin and yMin.
std::pair<double, double> WordAt(const std::string& bbox, const std::string& text) {
    const std::string close = ">" + text + "</word>";
    const std::size_t end = bbox.find(close);
    if (end == std::string::npos)
        return {-1, -1};
    const std::size_t start = bbox.rfind("<word", end);
    const std::string word = bbox.substr(start, end - start);
    auto number = [&](const std::string& key) {
        const std::size_t at = word.find(key + "=\"");
        return std::stod(word.substr(at + key.size() + 2));
    };
    return {number("xMin"), number("yMin")};
}

class ComposeService : public ::testing::Test {
protected:
    ServiceFixture f;
    std::string out;

    void SetUp() override {
        out = f.folder / "dischi/C/out/rossi/";
        ASSERT_TRUE(testsupport::ConvertComposeFixture(f, "fatture.xml", "fatture.txt")) << f.DayLog();
    }
};

TEST_F(ComposeService, TwoInvoicesBecomeTwoPdfsWithTheirPagesTextsAndInformation) {
    const Output first = RunTool("pdfinfo " + out + "fattura_0001.pdf");
    ASSERT_EQ(first.Status, 0) << first.Text << f.DayLog();
    EXPECT_NE(first.Text.find("Pages:           2\n"), std::string::npos) << first.Text;
    EXPECT_NE(first.Text.find("Title:           Fattura\n"), std::string::npos) << first.Text;
    EXPECT_NE(first.Text.find("Author:          Orvex Impaginex\n"), std::string::npos) << first.Text;
    EXPECT_NE(RunTool("pdfinfo " + out + "fattura_0002.pdf").Text.find("Pages:           1\n"),
              std::string::npos);

    // Page 1: the number and the customer where the page elements stand, the
    // detail rows of type 2 one pitch (90 / 4) apart, the note row left out.
    // Arial is not embedded: a reader takes its ascent from its own metrics
    // for the name, which puts the top of a word up to 3 units lower.
    const std::string page1 = RunTool("pdftotext -bbox -f 1 -l 1 " + out + "fattura_0001.pdf -").Text;
    const auto number = WordAt(page1, "0001");
    EXPECT_DOUBLE_EQ(number.first, 500);
    EXPECT_NEAR(number.second, 41, 3);
    EXPECT_DOUBLE_EQ(WordAt(page1, "ROSSI").first, 40);
    EXPECT_NEAR(WordAt(page1, "A001").second, 201, 3);
    EXPECT_NEAR(WordAt(page1, "A002").second, 201 + 22.5, 3);
    EXPECT_NEAR(WordAt(page1, "A003").second, 201 + 3 * 22.5, 3);
    EXPECT_EQ(page1.find(">nota</word>"), std::string::npos);
    EXPECT_LT(WordAt(page1, "12,50").first, 740); // right-aligned before the element's right edge
    EXPECT_GT(WordAt(page1, "12,50").first, 680);

    EXPECT_NE(RunTool("pdftotext -f 1 -l 1 " + out + "fattura_0001.pdf -").Text.find("Pag. 1 di 2"),
              std::string::npos);
    const std::string page2 = RunTool("pdftotext -f 2 -l 2 " + out + "fattura_0001.pdf -").Text;
    EXPECT_NE(page2.find("Pag. 2 di 2"), std::string::npos) << page2;
    EXPECT_NE(page2.find("A005"), std::string::npos);
    const std::string second = RunTool("pdftotext " + out + "fattura_0002.pdf -").Text;
    EXPECT_NE(second.find("Pag. 1 di 1"), std::string::npos) << second;
    EXPECT_NE(second.find("BIANCHI SRL"), std::string::npos);
    EXPECT_EQ(second.find("A001"), std::string::npos); // the first document's pages are gone
}

TEST_F(ComposeService, OnlyTheCustomerTheConditionNamesGetsTheProtectedCopy) {
    EXPECT_FALSE(Exists(out + "riservata_0002.pdf"));
    ASSERT_TRUE(Exists(out + "riservata_0001.pdf")) << f.DayLog();
    EXPECT_EQ(RunTool("qpdf --requires-password " + out + "riservata_0001.pdf").Status, 0);
    EXPECT_NE(RunTool("qpdf --password=sbagliata --check " + out + "riservata_0001.pdf").Status, 0);
    const Output user = RunTool("qpdf --password=apri --show-encryption " + out + "riservata_0001.pdf");
    EXPECT_NE(user.Text.find("Supplied password is user password"), std::string::npos) << user.Text;
    const Output owner = RunTool("qpdf --password=scrivi --show-encryption " + out + "riservata_0001.pdf");
    EXPECT_NE(owner.Text.find("Supplied password is owner password"), std::string::npos) << owner.Text;
    EXPECT_NE(RunTool("qpdf --requires-password " + out + "fattura_0001.pdf").Status, 0);
}

TEST_F(ComposeService, TheTextAndSpreadsheetExportsHoldTheDetailRows) {
    EXPECT_EQ(ReadFile(out + "fattura_0001.txt"), "0001A001     12,50\r\n"
                                                  "0001A002      3,20\r\n"
                                                  "0001A003      1,10\r\n"
                                                  "0001A004      7,00\r\n"
                                                  "0001A005     15,90\r\n");
    EXPECT_EQ(ReadFile(out + "fattura_0002.txt"), "0002A010      4,40\r\n");

    const std::string script = "import sys, xlrd\n"
                               "book = xlrd.open_workbook(sys.argv[1], encoding_override='cp1252')\n"
                               "sheet = book.sheet_by_index(0)\n"
                               "for r in range(sheet.nrows):\n"
                               "    print('|'.join(str(v) for v in sheet.row_values(r)))\n";
    WriteFile(f.folder / "read.py", script);
    const Output sheet = RunTool("/usr/bin/python3 " + f.folder / "read.py " + out + "fattura_0001.xls");
    ASSERT_EQ(sheet.Status, 0) << sheet.Text;
    EXPECT_NE(sheet.Text.find("Numero|Codice|Descrizione|Importo\n"
                              "0001|A001|Vite M6|12,50\n"
                              "0001|A002|Dado M6|3,20\n"
                              "0001|A003|Rondella|1,10\n"
                              "0001|A004|Bullone M8|7,00\n"
                              "0001|A005|Chiave 10|15,90\n"),
              std::string::npos)
        << sheet.Text;
}

} // namespace
