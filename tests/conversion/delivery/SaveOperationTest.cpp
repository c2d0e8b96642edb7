// The save operation: where files land, what happens when a name repeats or a
// file cannot be written, and when the operation script runs.
#include "../compose/ComposeSupport.h"
#include "conversion/scripts/ScriptAdapters.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "support/TinyMount.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testing_compose::Composed;
using testing_compose::Engine;
using testing_compose::Field;
using testing_compose::SaveType;
using testsupport::Exists;
using testsupport::ReadFile;

// Saves every page (a break at each) under docName; the operation script
// logs the file name it was given.
std::string Saving(const std::string& docName, const std::string& extra = "") {
    return Composed("<__mo N=\"1\" I=\"\" F=\"\" T=\"0\" D=\"0\" A=\"9\"/>" +
                        Field("__f", "Numero", 10, 0, 3) + SaveType(1, docName, "N=\"Numero\" " + extra) +
                        "<__sr E=\"3\" P=\"begin AddLog('script ' + FileName); end;\"/>",
                    1);
}

TEST(SaveOperation, ADocumentNamedLikeAnEarlierOneOfTheSpoolGetsAFreeName) {
    Engine e;
    std::filesystem::create_directories(e.Out("out"));
    testsupport::WriteFile(e.Out("out/a_0007.txt"), "from an earlier spool");
    e.Convert(Saving("C:\\out\\a_&lt;Numero&gt;.txt"), {"0007 uno\f", "0007 due\f", "0007 tre\f"});
    EXPECT_EQ(ReadFile(e.Out("out/a_0007.txt")), "0007\r\n"); // an earlier spool's file is replaced
    EXPECT_EQ(ReadFile(e.Out("out/a_0007_1.txt")), "0007\r\n");
    EXPECT_TRUE(Exists(e.Out("out/a_0007_2.txt")));
    EXPECT_TRUE(e.service.Logged("C:\\out\\a_0007.txt salvato come C:\\out\\a_0007_1.txt"));
    EXPECT_TRUE(e.service.Logged("script C:\\out\\a_0007_2.txt"));
}

TEST(SaveOperation, FailuresAreReportedAndRunNoScript) {
    struct Case {
        const char* what;
        std::string docName;
        const char* logged;
    };
    const std::string longName(300, 'n');
    for (const Case& c : {
             Case{"a drive without entry", "D:\\out\\x.pdf",
                  "Unit\xE0 D: non configurata in Stampora.cfg: D:\\out\\x.pdf"},
             Case{"a share without entry", "\\\\server\\share\\x.pdf",
                  "Condivisione \\\\server\\share non configurata"},
             Case{"a name climbing out of its drive", "C:\\..\\x.pdf", "Percorso fuori dalla cartella"},
             Case{"a folder that cannot be made", "C:\\file\\x.pdf", "Error: Directory non Create "},
             Case{"a PDF that cannot be written", "C:\\" + longName + ".pdf", "PDF non scritto: "},
             Case{"a text file that cannot be written", "C:\\" + longName + ".txt", "File name too long"},
         }) {
        Engine e;
        std::filesystem::create_directories(e.Out(""));
        testsupport::WriteFile(e.Out("file"), "");
        e.Convert(Saving(c.docName), {"0001\f"});
        EXPECT_TRUE(e.service.Logged(c.logged)) << c.what << ::testing::PrintToString(e.service.Lines);
        EXPECT_FALSE(e.service.Logged("Fine Salvataggio")) << c.what;
        EXPECT_FALSE(e.service.Logged("script ")) << c.what;
    }
}

TEST(SaveOperation, ExtensionsChooseTheFormat) {
    Engine e;
    e.Convert(Composed(Field("__f", "Numero", 10, 0, 3) + SaveType(1, "C:\\a.pdf") +
                           SaveType(2, "C:\\b.Jpg") + SaveType(3, "C:\\c.tif") + SaveType(5, "C:\\d.apf") +
                           SaveType(6, "C:\\e.orx") + SaveType(4, "x|y.txt", "N=\"Numero\"") +
                           "<__ot R=\"5\" O=\"Stampa\" D=\"lavoro\" S=\"\" N=\"Azienda.prn\"/>" +
                           "<__sr E=\"3\" P=\"begin AddLog('script ' + FileName); end;\"/>",
                       1),
              {"0001"});
    EXPECT_EQ(ReadFile(e.Out("a.pdf")).substr(0, 5), "%PDF-");
    EXPECT_FALSE(Exists(e.Out("b.Jpg")));
    EXPECT_TRUE(e.service.Logged("script C:\\b.Jpg")); // nothing written, the script still runs
    // The debug log says so, for that file only.
    EXPECT_TRUE(e.service.Logged("Estensione senza formato, nessun file salvato: C:\\b.Jpg"));
    EXPECT_FALSE(e.service.Logged("Estensione senza formato, nessun file salvato: C:\\a.pdf"));
    EXPECT_EQ(ReadFile(e.Out("c.tif")).substr(0, 4), std::string("II*\0", 4)); // a little-endian TIFF
    EXPECT_TRUE(e.service.Logged("script C:\\c.tif"));
    EXPECT_EQ(ReadFile(e.Out("d.apf")).substr(0, 6), "APF10\x1a");
    pageengine::TZorvPaintBox reread;
    reread.LoadFromFileAsStream2(e.Out("e.orx"));
    EXPECT_EQ(reread.PagesCount(), 1);
    EXPECT_EQ(ReadFile(e.folder / "xy.txt"), "0001\r\n");    // no drive: the program folder
    EXPECT_TRUE(e.service.Logged("Sessione non Trovata: ")); // no session file: nothing printed
}

// Every format is written to the private file that stands in for the one
// named (StandInFile.h) and put in place through the checked folders: a
// link left where the file goes is replaced, never followed to write where
// it points. A writer handed the named file itself follows it.
TEST(SaveOperation, EveryFormatWritesItsStandInNotTheFileNamed) {
    for (const char* ext : {".pdf", ".tif", ".apf", ".orx", ".txt", ".xls"}) {
        Engine e;
        const std::string name = std::string("x") + ext;
        std::filesystem::create_directories(e.Out(""));
        std::filesystem::create_directories(e.folder / "elsewhere");
        const std::string pointed = e.folder / ("elsewhere/" + name);
        std::filesystem::create_symlink(pointed, e.Out(name));
        e.Convert(Saving(std::string("C:\\") + name), {"0001\f"});
        EXPECT_TRUE(e.service.Logged("Fine Salvataggio C:\\" + name))
            << ext << ::testing::PrintToString(e.service.Lines);
        EXPECT_FALSE(Exists(pointed)) << ext << ": written through the link, not through its stand-in "
                                      << "(conversion/delivery/SaveOperation.cpp, output.PathText())";
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(e.Out(name)))) << ext;
    }
}

// A page script that adds a rich-text layer to the second page: the ".ORX"
// file keeps it with every page, before and after it.
TEST(SaveOperation, OrxFilesKeepRichTextLayersThatPageScriptsAdd) {
    conversion::RegisterScriptAdapters(); // as the program does at its start
    Engine e;
    e.Convert(Composed(Field("__f", "Numero", 10, 0, 3) + SaveType(1, "C:\\r.orx") +
                           "<__sr E=\"0\" P=\"var R: Variant; begin if PageIndex = 1 then begin "
                           "R := TZorvRichText.Create(Document, -1); R.Name := 'Nota'; "
                           "R.Text := 'nota della seconda pagina'; end; end.\"/>",
                       1),
              {"0001\f", "0002\f", "0003\f"});
    EXPECT_FALSE(e.service.Logged("Line ")) << ::testing::PrintToString(e.service.Lines);
    pageengine::TZorvPaintBox reread;
    reread.LoadFromFileAsStream2(e.Out("r.orx"));
    ASSERT_EQ(reread.PagesCount(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto* field = testing_compose::TextLayer(reread, p, "Numero");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Text(), "000" + std::to_string(p + 1));
        EXPECT_EQ(reread.Page(p).Count(), p == 1 ? 2 : 1);
    }
    const int rich = reread.LayerIndexOfNamePage(1, "Nota");
    ASSERT_GE(rich, 0);
    EXPECT_EQ(dynamic_cast<pageengine::TZorvRichText&>(reread.Layer(1, rich)).Text(),
              "nota della seconda pagina");
}

TEST(SaveOperation, FailuresOnAReadOnlyFileSystemNameTheFile) {
    Engine e;
    std::filesystem::create_directories(e.Out("ro"));
    testsupport::TinyMount readOnly(e.Out("ro"), "ro,size=16k");
    SKIP_UNLESS_MOUNTED(readOnly);
    struct Case {
        const char* docName;
        std::string logged;
    };
    for (const Case& c : {
             Case{"C:\\ro\\x.pdf", "PDF non scritto: " + e.Out("ro/x.pdf") + ": Read-only file system"},
             Case{"C:\\ro\\x.txt", e.Out("ro/x.txt") + ": Read-only file system"},
             Case{"C:\\ro\\sub\\x.pdf",
                  "Error: Directory non Create " + e.Out("ro/sub") + ": Read-only file system"},
         }) {
        e.service.Lines.clear();
        e.Convert(Saving(c.docName), {"0001\f"});
        EXPECT_TRUE(e.service.Logged(c.logged)) << c.docName << ::testing::PrintToString(e.service.Lines);
        EXPECT_FALSE(e.service.Logged("script ")) << c.docName;
    }
}

} // namespace
