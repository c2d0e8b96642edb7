/*
 * Exercises the script bindings of TZorvPaintBox end to end. Each test builds a document and runs
 * a Pascal-like script through RunOn, which hands the box to the script as "Document" and gathers
 * every Log argument as text. The test then compares that log and the box's pages and layers with
 * what the script should have done. FailureOf turns the TScriptError a script ends with into its
 * message, so failure cases match substrings of messages. The adapter registry is built once per
 * process and shared by every run. DriveC swaps the process-wide Windows path map for the life of
 * a test, so the file tests create it before running scripts that name drives.
 */
#include "pageengine/script/ScriptBindings.h"
#include "core/Text.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/script/ScriptProgram.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/system/WindowsPaths.h"
#include "support/ScratchFolder.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pageengine {
namespace {

using platform::script::TAdapterRegistry;
using platform::script::TScriptError;
using platform::script::TScriptProgram;
using platform::script::TVariant;

// The lambda initialising the function-local static runs only on the first call, so the standard
// routines and the adapter are registered exactly once and every later program shares the same
// instance.
const TAdapterRegistry& Registry() {
    static TAdapterRegistry* registry = [] {
        static TAdapterRegistry instance;
        platform::script::RegisterStandardRoutines(instance);
        RegisterJvInterpreterAdapter(instance);
        return &instance;
    }();
    return *registry;
}

// Runs a script that reaches box as "Document"; Log(x) collects x as text.
std::vector<std::string> RunOn(TZorvPaintBox& box, const std::string& source) {
    // The OnGetValue handler captures log by reference, so log must live until program.Run
    // returns; it is returned by value only afterwards.
    std::vector<std::string> log;
    TScriptProgram program(Registry());
    program.SetSource(source);
    // Names are compared case-insensitively through core::SameText. "Document" answers only with
    // no arguments and "Log" only with exactly one. Any other name or argument count leaves done
    // false for the program to deal with otherwise.
    program.OnGetValue = [&](TScriptProgram&, const std::string& name, TVariant& value,
                             std::span<TVariant> args, bool& done) {
        if (core::SameText(name, "Document") && args.empty()) {
            // The variant refers to the box by address; the box stays owned by the caller, and the
            // script only reaches it.
            value = TVariant::Object(&box);
            done = true;
        } else if (core::SameText(name, "Log") && args.size() == 1) {
            log.push_back(args[0].AsText());
            done = true;
        }
    };
    // A script failure leaves Run as a TScriptError and passes through this function to the
    // caller.
    program.Run();
    return log;
}

// The message of the failure the script ends with, empty when it ran through.
std::string FailureOf(TZorvPaintBox& box, const std::string& source) {
    // Only TScriptError is turned into a message; any other exception still leaves the test.
    try {
        RunOn(box, source);
    } catch (const TScriptError& error) {
        return error.Text();
    }
    return {};
}

// The text layer is created with page -1 and ends up on page 1, the page AddPage has just added,
// while the plain graphic goes to page 0.
TEST(ScriptBindings, ScriptAddsPagesAndLayersAndFindsThemByName) {
    TZorvPaintBox box;
    auto log = RunOn(box, R"(
var T, S: Variant;
begin
  Log(Document.AddPage);
  T := TZorvGraphicText.Create(Document, -1);
  T.Name := 'Total';
  T.Text := '  12 ';
  T.TrimText := True;
  S := TCustomZorvGraphic.Create(Document, 0);
  S.Name := 'Frame';
  Log(Document.PagesCount);
  Log(Document.LayerIndexOfName('Total'));
  Log(Document.LayerIndexOfNamePage(0, 'Frame'));
  Log(Document.Layer[1, 0].Text);
  Log(Document.Page[1].Items[0].Name);
  Log(Document.Page[1][0].ClassName);
  Log(T.ZorvPaintBox.PagesCount);
end.)");
    // Worked: AddPage logs the new page's index 1 and PagesCount is then 2. 'Total' and 'Frame'
    // are each at index 0 of their own page. Text reads "12" because TrimText trims on reading,
    // while StoredText below keeps the padding "  12 ".
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "0", "0", "12", "Total", "TZorvGraphicText", "2"}));
    ASSERT_EQ(box.Page(1).Count(), 1);
    auto& text = dynamic_cast<TZorvGraphicText&>(box.Layer(1, 0));
    EXPECT_EQ(text.StoredText(), "  12 ");
    EXPECT_EQ(box.Layer(0, 0).Name, "Frame");
}

// One script per row of kLayerKinds creates the layer by its script class name on page 0. A
// TScriptError is recorded and the loop moves on to the next row, so every kind lacking a script
// class is reported in one run. The text in what names the row in every message.
TEST(ScriptBindings, ScriptsMakeEveryLayerKindByItsClassName) {
    for (const TLayerKindInfo& row : kLayerKinds) {
        TZorvPaintBox box;
        const std::string className = row.ClassName;
        const std::string what = std::string("layer kind ") + row.Name +
                                 ": its class for scripts (RegisterLayerKind, "
                                 "pageengine/script/ScriptBindingsLayerKinds.cpp)";
        std::vector<std::string> log;
        try {
            log = RunOn(box, "var L: Variant;\nbegin\n  L := " + className +
                                 ".Create(Document, 0);\n  L.Name := 'Made';\n  Log(L.ClassName);\nend.");
        } catch (const TScriptError& error) {
            ADD_FAILURE() << what << ": " << error.Text();
            continue;
        }
        EXPECT_EQ(log, std::vector<std::string>{className}) << what;
        ASSERT_EQ(box.Page(0).Count(), 1) << what;
        EXPECT_EQ(box.Layer(0, 0).Kind(), row.Kind) << what;
        EXPECT_EQ(box.Layer(0, 0).Name, "Made") << what;
    }
}

// Worked: Alignment 258 reads back 2 and State 257 reads back 1, so only the low byte is kept (258
// = 256 + 2). Cursor 65535 reads back -1, its 16 bits taken as signed. LayerWidth is 110 - 5.5 =
// 105.5 once the left edge has moved. Scale 0 leaves the scale at 1, while 1.5 is taken.
TEST(ScriptBindings, PropertiesReadAndWriteTheLayer) {
    TZorvPaintBox box;
    auto& layer = NewLayer<TZorvGraphicText>(box, 0);
    layer.Location = {10, 20, 110, 40};
    auto log = RunOn(box, R"(
var L: Variant;
begin
  L := Document.Layer[0, 0];
  L.SetLocationLeft := 5.5;
  Log(L.GetLocationLeft); Log(L.GetLocationTop); Log(L.GetLocationRight); Log(L.GetLocationBottom);
  L.Alignment := 258;
  L.Angle := 90;
  L.Visible := False;
  L.Cursor := 65535;
  L.Data := 7;
  L.Dilatation := 3;
  Log(L.Alignment); Log(L.Cursor); Log(L.LayerWidth);
  Document.State := 257;
  Log(Document.State);
  Document.Scale := 0;
  Log(Document.Scale);
  Document.Scale := 1.5;
  Log(Document.Scale);
end.)");
    // The other Location edges are untouched by SetLocationLeft, which is why the next check
    // expects {5.5, 20, 110, 40}.
    EXPECT_EQ(log, (std::vector<std::string>{"5.5", "20", "110", "40", "2", "-1", "105.5", "1", "1", "1.5"}));
    EXPECT_EQ(layer.Location, (TLocation{5.5, 20, 110, 40}));
    EXPECT_FLOAT_EQ(layer.Angle, 90);
    EXPECT_FALSE(layer.Visible);
    EXPECT_EQ(layer.Data, 7);
    EXPECT_EQ(layer.Dilatation(), 3);
}

// Data stores an object's reference, so two layers given Document compare equal and differ from 0.
// nil and the empty text both read 0. A nonempty text stores its own reference, never the number
// its characters spell.
TEST(ScriptBindings, DataKeepsTheRawValueOfObjectsAndTexts) {
    TZorvPaintBox box;
    auto& first = NewLayer<TZorvGraphicText>(box, 0);
    auto& second = NewLayer<TZorvGraphicText>(box, 0);
    auto log = RunOn(box, R"(
var L, M: Variant;
begin
  L := Document.Layer[0, 0];
  M := Document.Layer[0, 1];
  L.Data := Document;
  M.Data := Document;
  Log(L.Data = M.Data);
  Log(L.Data = 0);
  M.Data := L;
  Log(L.Data = M.Data);
  L.Data := nil;
  Log(L.Data);
  M.Data := '';
  Log(M.Data);
  M.Data := 'abc';
  Log(M.Data = 0);
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{"True", "False", "False", "0", "0", "False"}));
    // first ends at 0 from nil; second ends nonzero from 'abc'.
    EXPECT_EQ(first.Data, 0);
    EXPECT_NE(second.Data, 0);
    // The characters of a text are its reference, not a number it spells.
    EXPECT_EQ(
        RunOn(box, "begin Document.Layer[0, 0].Data := '12'; Log(Document.Layer[0, 0].Data = 12); end."),
        (std::vector<std::string>{"False"}));
}

// Worked: ShapeType 256 reads 0 and BarType 300 reads 44, the low byte of each (300 - 256 = 44).
// CurveHeight reads 10 without being set. ImageWidth stays 0 until DrawBarcode, after which the
// picture has the same width. The second barcode's 3200-digit text fits no symbol, so its width
// stays 0. DrawImage with nil as its last argument completes without failing the script.
TEST(ScriptBindings, ShapeAndBarcodeFieldsKeepTheirLowBits) {
    TZorvPaintBox box;
    auto log = RunOn(box, R"(
var S, B, R, D, T: Variant;
    I: Integer;
begin
  S := TZorvShape.Create(Document, 0);
  S.ShapeType := 256;
  S.CurveWidth := 33;
  Log(S.ShapeType); Log(S.CurveWidth); Log(S.CurveHeight);
  B := TZorvBarcode.Create(Document, 0);
  B.BarType := 300;
  Log(B.BarType); Log(B.IsMatrix);
  B.BarType := 1;
  B.SetLocationRight := 200; B.SetLocationBottom := 80;
  B.Text := '12345';
  Log(B.ImageWidth);
  B.DrawBarcode;
  Log(B.ImageWidth > 0);
  Log(B.Picture.Width = B.ImageWidth);
  B.DrawImage(1, 'a', nil);
  R := TZorvRichText.Create(Document, 0);
  R.Text := 'Rich';
  Log(R.Text);
  { An IEC DataMatrix too long for every symbol: drawn as nothing. }
  D := TZorvBarcode.Create(Document, 0);
  D.BarType := 24;
  T := '';
  for I := 1 to 3200 do T := T + '7';
  D.Text := T;
  D.DrawBarcode;
  Log(D.ImageWidth);
end.)");
    EXPECT_EQ(log,
              (std::vector<std::string>{"0", "33", "10", "44", "False", "0", "True", "True", "Rich", "0"}));
    // Index 1 on page 0 is B, because S was created before it.
    EXPECT_EQ(dynamic_cast<TZorvBarcode&>(box.Layer(0, 1)).Text, "12345");
}

// Reading L.Font gives the layer's own font, so setting its fields changes the layer. Assigning
// L.Font := F copies F's values, so renaming F to 'Arial' and freeing it afterwards leave the
// layer at 'Times New Roman'. Brush reads the same way, so its colour lands on the layer.
TEST(ScriptBindings, FontReadIsTheLayersOwnAndFontWrittenIsCopied) {
    TZorvPaintBox box;
    auto& layer = NewLayer<TZorvGraphicText>(box, 0);
    auto log = RunOn(box, R"(
var L, F: Variant;
begin
  L := Document.Layer[0, 0];
  L.Font.Name := 'Courier New';
  L.Font.Height := -20;
  F := TFont.Create;
  F.Name := 'Times New Roman';
  L.Font := F;
  F.Name := 'Arial';
  Log(L.Font.Name);
  L.Brush.Color := 255;
  F.Free;
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{"Times New Roman"}));
    EXPECT_EQ(layer.Font().Name(), "Times New Roman");
    EXPECT_EQ(layer.Brush().Color(), 255u);
}

// Storing C at Items[0] frees A and moves C there, leaving C and B. B is then at index 1, and
// Remove returns that index. Touching A afterwards raises "Object has been freed", which the
// script catches and logs as its last entry.
TEST(ScriptBindings, ItemsReplacesTheLayerAndFreesTheOldOne) {
    TZorvPaintBox box;
    auto log = RunOn(box, R"(
var A, B, C: Variant;
begin
  A := TZorvGraphicText.Create(Document, 0); A.Name := 'A';
  B := TZorvGraphicText.Create(Document, 0); B.Name := 'B';
  C := TZorvGraphicText.Create(Document, 0); C.Name := 'C';
  Document.Page[0].Items[0] := C;
  Log(Document.Page[0][0].Name);
  Log(Document.LayersCount);
  Log(Document.Page[0].IndexOf(B));
  Log(Document.Page[0].Remove(B));
  Log(Document.LayersCount);
  try
    Log(A.Name);
  except
    on E: Exception do Log(E.Message);
  end;
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{"C", "2", "1", "1", "1", "Object has been freed"}));
    EXPECT_EQ(box.Layer(0, 0).Name, "C");
}

// Add moves L from page 0 to page 1 and returns its new index 0, so page 0 no longer finds it
// (-1). Inserting another layer at index 0 pushes L to 1, and L's PageIndex follows the move.
TEST(ScriptBindings, LayersMoveBetweenPagesOfTheirDocumentOnly) {
    TZorvPaintBox box;
    box.AddPage();
    auto log = RunOn(box, R"(
var L: Variant;
begin
  L := TZorvGraphicText.Create(Document, 0);
  Log(Document.Page[1].Add(L));
  Log(Document.Page[0].IndexOf(L));
  Document.Page[1].Insert(0, TZorvGraphicText.Create(Document, 1));
  Log(Document.Page[1].IndexOf(L));
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{"0", "-1", "1"}));
    EXPECT_EQ(box.Page(1).Count(), 2);
    EXPECT_EQ(box.Layer(1, 1).PageIndex, 1);
}

// Each case gets a fresh box whose page 0 holds one text layer named "L". The script refers to it
// through the variable L, and messages are matched as substrings.
TEST(ScriptBindings, FailuresEndTheScriptWithTheirMessage) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    const Case cases[] = {
        {"begin Document.DeleteLayer(L); L.Name := 'x'; end.", "Object has been freed"},
        {"begin Document.Clear(False); Log(L.Name); end.", "Object has been freed"},
        {"begin TZorvGraphicText.Create(Document); end.", "Not enough parameters"},
        {"begin Document.AddPage(1); end.", "Too many actual parameters"},
        {"begin TZorvPaintBox.Create; end.", "Not enough parameters"},
        {"begin Log(Document.Layer[0]); end.", "Not enough parameters"},
        {"begin Log(Document.Layer[0, 1].Name); end.", "List index out of bounds (1)"},
        {"begin Log(Document.Page[3].PageWidth); end.", "List index out of bounds (3)"},
        {"begin Document.DeleteLayer(Document); end.", "Invalid class typecast"},
        {"begin Document.Page[0].Add(TZorvPaintBox.Create(nil).Page[0].Items[0]); end.", "List index out"},
        {"begin Document.PDF('a', 1, 'x.pdf'); end.", "Could not convert variant of type (String) into type"},
        {"begin L.Font := L.Pen; end.", "Invalid class typecast"},
        {"begin Log(L.ImageWidth); end.", "ImageWidth"},
        {"begin TZorvImage.Create(Document, 0).DrawImage(1, 2); end.", "Not enough parameters"},
    };
    for (const Case& c : cases) {
        TZorvPaintBox box;
        NewLayer<TZorvGraphicText>(box, 0).Name = "L";
        // The var line holds no "begin", so the find below lands on the case's own keyword. Adding
        // 5 places the assignment just after it, so L is bound before the case's statement runs.
        std::string source = std::string("var L: Variant;\n") + c.Script;
        source.insert(source.find("begin") + 5, " L := Document.Layer[0, 0];");
        EXPECT_NE(FailureOf(box, source).find(c.Message), std::string::npos)
            << c.Script << ": " << FailureOf(box, source);
    }
}

// Adding a layer of this document to another document's page fails with a message containing "own
// document", and the layer stays on page 0.
TEST(ScriptBindings, OtherDocumentRefusesTheLayer) {
    TZorvPaintBox box;
    NewLayer<TZorvGraphicText>(box, 0);
    EXPECT_NE(FailureOf(box, "begin TZorvPaintBox.Create(nil).Page[0].Add(Document.Layer[0, 0]); end.")
                  .find("own document"),
              std::string::npos);
    EXPECT_EQ(box.Page(0).Count(), 1);
}

// Out-of-range Resource indices at either end give nil rather than a failure, unlike Page and
// Layer in the failure cases above.
TEST(ScriptBindings, ResourceOutsideTheListIsNil) {
    TZorvPaintBox box;
    auto log = RunOn(box, R"(
begin
  Log(Document.Resource[0] = nil);
  Log(Document.Resource[-1] = nil);
  Log(Document.ResourceCount);
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{"True", "True", "0"}));
}

// The expected width is computed first by calling GetTextRatio from C++ with the same text and
// height. The script call then writes that width into W, its eighth argument, and leaves N, the
// ninth, at 99. Changing the first two numbers to 50 and 70 gives the same width.
TEST(ScriptBindings, GetTextRatioWritesTheWidthIntoItsEighthArgument) {
    TZorvPaintBox box;
    platform::canvas::TBitmap bitmap(10, 10);
    int expected = 0;
    box.GetTextRatio(bitmap.Canvas(), 0, 0, 0, 0, 1000, "Hello", expected);
    ASSERT_GT(expected, 0);
    auto log = RunOn(box, R"(
var B: Variant; W, N, W2: Integer;
begin
  B := TBitmap.Create;
  W := 0; N := 99;
  Document.GetTextRatio(B.Canvas, 0, 0, 0, 0, 1000, 'Hello', W, N);
  Document.GetTextRatio(B.Canvas, 50, 70, 0, 0, 1000, 'Hello', W2, N);
  Log(W); Log(N); Log(W = W2);
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(expected), "99", "True"}));
}

TEST(ScriptBindings, ScriptDocumentsLiveUntilFreed) {
    TZorvPaintBox box;
    auto log = RunOn(box, R"(
var D, L: Variant;
begin
  D := TZorvPaintBox.Create(nil);
  L := TZorvGraphicText.Create(D, 0);
  D.Free;
  try
    L.Name := 'x';
  except
    on E: Exception do Log(E.Message);
  end;
end.)");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("freed"), std::string::npos);
}

// The process's drive table for one test: the program folder is the
// scratch folder and C: its folder "C".
struct DriveC {
    // Assigning through the reference returned by ProcessPathMap replaces the whole shared map, so
    // no mapping from an earlier test survives into this one.
    explicit DriveC(const testsupport::ScratchFolder& folder) {
        platform::system::TWindowsPathMap& drives = platform::system::ProcessPathMap();
        drives = platform::system::TWindowsPathMap();
        drives.ProgramFolder = folder.Path();
        drives.Add("C", folder / "C");
    }
    // On destruction the map is reset to an empty one, so later tests in the process see no drives
    // or program folder.
    ~DriveC() { platform::system::ProcessPathMap() = platform::system::TWindowsPathMap(); }
};

// C: is mapped to folder/C, so the backslash path and the lower-case 'c:/' path both land in
// folder/C/out. Clear(True) empties the document before each load, so finding 'Nome' at index 0
// shows the layer came back from the file.
TEST(ScriptBindings, ScriptsSaveAndReadTheDocumentFilesUnderWindowsNames) {
    testsupport::ScratchFolder folder;
    const DriveC drives(folder);
    std::filesystem::create_directories(folder / "C/out");
    TZorvPaintBox box;
    const std::string source = "var T: Variant;\n"
                               "begin\n"
                               "  T := TZorvGraphicText.Create(Document, 0);\n"
                               "  T.Name := 'Nome';\n"
                               "  Document.SaveToFileAsStream2('C:\\out\\doc.orx');\n"
                               "  Document.SaveToFile('c:/out/doc.zvd');\n"
                               "  Document.Clear(True);\n"
                               "  Document.LoadFromFileAsStream2('C:\\out\\doc.orx');\n"
                               "  Log(Document.LayerIndexOfNamePage(0, 'Nome'));\n"
                               "  Document.Clear(True);\n"
                               "  Document.LoadFromFile('C:\\out\\doc.zvd');\n"
                               "  Log(Document.LayerIndexOfNamePage(0, 'Nome'));\n"
                               "end.";
    auto log = RunOn(box, source);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "0"})); // the layer comes back from both files
    EXPECT_TRUE(testsupport::Exists(folder / "C/out/doc.orx"));
    EXPECT_TRUE(testsupport::Exists(folder / "C/out/doc.zvd"));

    // A drive without an entry, or the program's own folders, fail the call
    // with the reason and write nothing.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"begin Document.PDF(0, 0, 'Q:\\out\\r.pdf'); end.",
         "Unit\xE0 Q: non configurata in Stampora.cfg: Q:\\out\\r.pdf"},
        {"begin Document.SaveToFile('Spool\\r.zvd'); end.",
         "Percorso nella cartella Spool del programma: Spool\\r.zvd"},
        {"begin Document.LoadFromFile('Q:\\r.zvd'); end.", "Unit\xE0 Q: non configurata"},
    };
    // The cases are an unmapped drive Q: and a relative path into the program's Spool folder. Each
    // must fail with its message, and the checks below show nothing was written.
    for (const Case& c : cases)
        EXPECT_NE(FailureOf(box, c.script).find(c.message), std::string::npos) << c.script;
    EXPECT_FALSE(testsupport::Exists("Q:\\out\\r.pdf"));
    EXPECT_FALSE(testsupport::Exists(folder / "Spool"));
}

// The document's writers for scripts write the private file that stands in
// for the one named and put it in place (WriteDocumentFile of
// ScriptBindingsPaintBox.cpp): a link left where the file goes is replaced,
// never followed.
TEST(ScriptBindings, ScriptWritersWriteTheirStandInNotTheFileNamed) {
    // For each writer, a link to folder/elsewhere is placed where the named file goes. After the
    // call nothing exists at the link's target, and the path itself is a regular file, so the link
    // was replaced rather than written through.
    testsupport::ScratchFolder folder;
    const DriveC drives(folder);
    std::filesystem::create_directories(folder / "C");
    std::filesystem::create_directories(folder / "elsewhere");
    for (const char* call : {"PDF(0, 0, 'C:\\x.pdf')", "SaveToFile('C:\\x.zvd')",
                             "SaveToFileAsStream('C:\\x.zvd')", "SaveToFileAsStream2('C:\\x.orx')"}) {
        // The file name is taken from the extension in the call text; SaveToFile and
        // SaveToFileAsStream both use x.zvd.
        const std::string name = std::string(call).find("pdf") != std::string::npos   ? "x.pdf"
                                 : std::string(call).find("orx") != std::string::npos ? "x.orx"
                                                                                      : "x.zvd";
        // Because x.zvd serves two calls, the regular file left by the previous one is removed
        // first; create_symlink fails when the path already exists.
        std::filesystem::remove(folder / ("C/" + name));
        std::filesystem::create_symlink(folder / ("elsewhere/" + name), folder / ("C/" + name));
        TZorvPaintBox box;
        EXPECT_EQ(FailureOf(box, std::string("begin Document.") + call + "; end."), "") << call;
        EXPECT_FALSE(testsupport::Exists(folder / ("elsewhere/" + name)))
            << call << ": written through the link, not through its stand-in";
        // symlink_status looks at the path itself without following a link, so a link still in
        // place would fail this check.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / ("C/" + name))))
            << call;
    }
}

} // namespace
} // namespace pageengine
