// Template scripts in a real composition: the page, detail-row, document and
// operation scripts each read the identifiers of their event and change the
// document that is then delivered; their files go through the drive table.
#include "ComposeSupport.h"
#include "conversion/scripts/ScriptAdapters.h"
#include "pageengine/ZorvPaintBox.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testing_compose::Composed;
using testing_compose::Engine;
using testing_compose::Field;
using testing_compose::FixedText;
using testing_compose::SaveType;
using testing_compose::TextLayer;

// A script row of the template, its text escaped for the attribute.
std::string ScriptRow(int event, const std::string& pas) {
    // Each character is copied as is except the four markup characters and the newline, which
    // become entities, so a multi-line script with quotes and comparisons fits inside the
    // double-quoted P attribute and reads back unchanged. The ampersand is replaced like the
    // others, so an entity already written in the script text comes back literally.
    std::string escaped;
    for (char c : pas) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        // The newline becomes the numeric reference because a literal line break inside an
        // attribute value is read back as a space, which would join the script's lines.
        case '\n':
            escaped += "&#10;";
            break;
        default:
            escaped += c;
        }
    }
    return "<__sr E=\"" + std::to_string(event) + "\" P=\"" + escaped + "\"/>";
}

// Runs once per page and rewrites that page's Numero layer: on the first page "0008" becomes
// "Fattura 0008 - Page 1 (ROSSI)", with EventType giving "Page" and PageIndex 0 shown as 1.
const char* const PageScript = R"(
var i: Integer;
begin
  i := Document.LayerIndexOfName('Numero');
  Document.Layer[PageIndex, i].Text := 'Fattura ' + Trim(Document.Layer[PageIndex, i].Text) +
    ' - ' + EventType + ' ' + IntToStr(PageIndex + 1) + ' (' + UpperCase(User_Spool) + ')';
end.)";

// Runs per detail row; blank rows leave early. For "A1   010" the first two characters give "A1"
// and characters 6 to 8 give "010", so 10 × 100.5 = 1005 is formatted as "1.005.00", as the
// expected texts show.
const char* const DetailScript = R"(
var k: Integer; parti: array[1..2] of string;
begin
  if Trim(RowText) = '' then
    Exit;
  k := DetailLayerIndexOfName('Prezzo');
  parti[1] := Trim(Copy(RowText, 1, 2));
  parti[2] := FormatFloat('#,##0.00', StrToFloat(Copy(RowText, 6, 3)) * 100.5);
  Document.Layer[PageIndex, k].Text := parti[1] + '=' + parti[2] + ' ' + EventType + IntToStr(RowType);
end.)";

// Reads characters 9 to 12 of each page's Numero, which is "0008" only after the page script has
// added "Fattura ". It fills the list in reverse and then sorts it, so the title gets "0007,0008".
// The save to Q: raises, and the handler only logs it.
const char* const DocumentScript = R"(
var p: Integer; numeri: array of string; L: TStringList;
begin
  SetLength(numeri, Document.PagesCount);
  for p := 0 to High(numeri) do
    numeri[p] := Copy(Document.Layer[p, Document.LayerIndexOfNamePage(p, 'Numero')].Text, 9, 4);
  L := TStringList.Create;
  try
    for p := High(numeri) downto Low(numeri) do
      L.Add(numeri[p]);
    L.Sort;
    Document.Layer[0, Document.LayerIndexOfNamePage(0, 'Titolo')].Text :=
      EventType + ' ' + IntToStr(PageIndex) + ': ' + L.CommaText + ' del ' + DateToStr(EncodeDate(2024, 3, 5));
    L.SaveToFile('C:\elenchi\pagine.txt');
    try
      L.SaveToFile('Q:\fuori.txt');
    except
      on E: Exception do AddLog('rifiutato: ' + E.Message);
    end;
  finally
    L.Free;
  end;
end.)";

// Loads the list the document script saved, so it depends on the document event running first. For
// the missing file, the EFOpenError message is logged instead of ending the script.
const char* const OperationScript = R"(
var L: TStringList;
begin
  L := TStringList.Create;
  L.LoadFromFile(ChangeFileExt('C:\elenchi\pagine.doc', '.txt'));
  AddLog(Operation + ' ' + ExtractFileName(FileName) + ' ' + L.CommaText + ' ' + IntToStr(PageIndex));
  try
    L.LoadFromFile('C:\elenchi\manca.txt');
  except
    on E: EFOpenError do AddLog(E.Message);
  end;
  L.Free;
end.)";

TEST(ScriptComposition, EachEventsScriptReadsItsContextAndChangesTheDocument) {
    conversion::RegisterScriptAdapters(); // as the program does at start
    Engine e;
    // The document script saves into C:\elenchi, which lands under the output folder, so the
    // folder is made first.
    std::filesystem::create_directories(e.Out("elenchi"));
    // The detail field carries RT="1", which is the RowType the detail script prints as "Detail1".
    // The scripts go in as event 0 for page, 1 for detail row, 2 for document and 3 for operation.
    const std::string xml =
        Composed("<__dt T=\"100\" L=\"0\" R=\"700\" B=\"160\" ST=\"1\" SL=\"0\" SR=\"80\" SB=\"3\"/>" +
                     Field("__f", "Numero", 10, 0, 3) + FixedText("__t", "Titolo", "titolo") +
                     Field("__fd", "Prezzo", 0, 5, 7, "RT=\"1\"") + SaveType(1, "C:\\out\\doc.orx") +
                     ScriptRow(0, PageScript) + ScriptRow(1, DetailScript) + ScriptRow(2, DocumentScript) +
                     ScriptRow(3, OperationScript),
                 4);
    // Two pages split by the form feeds: the first carries three detail rows and number 0008, the
    // second one row and 0007, so sorting is what puts 0007 first.
    e.Convert(xml, {"0008 FATTURA", "A1   010", "A2   002", "A3   100\f", "0007 FATTURA", "B1   004\f"});

    // The refused file is logged; every script ran to its end.
    EXPECT_TRUE(e.service.Logged("rifiutato: Unit\xE0 Q: non configurata in Stampora.cfg: Q:\\fuori.txt"))
        << ::testing::PrintToString(e.service.Lines);
    // PageIndex is -1 in the operation event, as it is in the document event shown on the title.
    EXPECT_TRUE(e.service.Logged("Salva doc.orx 0007,0008 -1")) << ::testing::PrintToString(e.service.Lines);
    EXPECT_TRUE(e.service.Logged("Cannot open file \"C:\\elenchi\\manca.txt\". "));
    // The document script's sorted list, saved with CRLF after each line.
    EXPECT_EQ(testsupport::ReadFile(e.Out("elenchi/pagine.txt")), "0007\r\n0008\r\n");

    pageengine::TZorvPaintBox saved;
    saved.Clear(true);
    saved.LoadFromFileAsStream2(e.Out("out/doc.orx"));
    // At least two pages are needed, or first would be negative.
    ASSERT_GE(saved.PagesCount(), 2);
    const int first = saved.PagesCount() - 2; // the reader appends to the emptied document's page
    // Missing layers read as "(none)", so a failure shows a value instead of dereferencing null.
    auto text = [&](int page, const std::string& name) {
        const auto* layer = TextLayer(saved, first + page, name);
        return layer ? layer->Text() : "(none)";
    };
    EXPECT_EQ(text(0, "Numero"), "Fattura 0008 - Page 1 (ROSSI)");
    EXPECT_EQ(text(1, "Numero"), "Fattura 0007 - Page 2 (ROSSI)");
    EXPECT_EQ(text(0, "@000@Prezzo"), "A1=1.005.00 Detail1");
    EXPECT_EQ(text(0, "@001@Prezzo"), "A2=201.00 Detail1");
    EXPECT_EQ(text(0, "@002@Prezzo"), "A3=10.050.00 Detail1");
    EXPECT_EQ(text(1, "@000@Prezzo"), "B1=402.00 Detail1");
    EXPECT_EQ(text(1, "@001@Prezzo"), ""); // a blank row the script leaves alone
    EXPECT_EQ(text(0, "Titolo"), "Document -1: 0007,0008 del 05/03/2024");
    EXPECT_EQ(text(1, "Titolo"), "titolo");
}

} // namespace
