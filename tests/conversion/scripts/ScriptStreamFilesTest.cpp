// The files a template script opens through the class library's streams and
// string lists go through the drive table and never into the program's own
// folders, as the document's file methods do.
#include "../compose/ComposeSupport.h"
#include "conversion/scripts/ScriptAdapters.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace testing_compose;
using testsupport::Exists;

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScriptStreamFiles, StreamsAndListsWriteThroughTheDriveTableOnly) {
    conversion::RegisterScriptAdapters();
    struct Case {
        const char* statements; // writes the file named in target
        const char* written;    // under the program folder, or null
        const char* refusal;    // the logged reason, or null
    } cases[] = {
        {"F := TFileStream.Create('C:\\out\\f.bin', fmCreate); F.Write('abc', 3); F.Free;", "C/out/f.bin", nullptr},
        {"M := TMemoryStream.Create; M.Write('abc', 3); M.SaveToFile('C:\\out\\m.bin');", "C/out/m.bin", nullptr},
        {"S := TStringList.Create; S.Text := 'abc'; S.SaveToFile('C:\\out\\s.txt');", "C/out/s.txt", nullptr},
        {"F := TFileStream.Create('Spool\\f.bin', fmCreate);", nullptr,
         "Percorso nella cartella Spool del programma: Spool\\f.bin"},
        {"M := TMemoryStream.Create; M.SaveToFile('Bin\\m.bin');", nullptr,
         "Percorso nella cartella Bin del programma: Bin\\m.bin"},
        {"S := TStringList.Create; S.SaveToFile('Q:\\s.txt');", nullptr,
         "Unit\xE0 Q: non configurata in Stampora.cfg: Q:\\s.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        Engine e;
        fs::create_directories(e.Out("out"));
        const std::string script = std::string("var F: TFileStream; M: TMemoryStream; S: TStringList; begin ") +
                                   c.statements + " AddLog('scritto'); end;";
        e.Convert(Composed(Field("__f", "Numero", 10, 0, 3) + SaveType(1, "C:\\out\\doc.jpg") +
                               "<__sr E=\"3\" P=\"" + script + "\"/>",
                           1),
                  {"0001\f"});
        const std::string lines = ::testing::PrintToString(e.service.Lines);
        if (c.written != nullptr) {
            EXPECT_TRUE(e.service.Logged("scritto")) << lines;
            EXPECT_EQ(FileText(e.folder / c.written).substr(0, 3), "abc");
        } else {
            EXPECT_TRUE(e.service.Logged(c.refusal)) << lines;
            EXPECT_FALSE(e.service.Logged("scritto"));
            EXPECT_FALSE(Exists(e.folder / "Spool/f.bin"));
            EXPECT_FALSE(Exists(e.folder / "Bin/m.bin"));
        }
    }
}

} // namespace
