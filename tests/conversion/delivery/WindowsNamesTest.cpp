// Windows names that templates and their scripts give: outputs and the
// document's file methods through the drive table, never into the program's
// own folders; printer sessions found under their UTF-8 names.
#include "../compose/ComposeSupport.h"
#include "PrinterSessionSupport.h"
#include "conversion/scripts/ScriptAdapters.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace pr = platform::printer;
using namespace testing_compose;
using testsupport::Exists;

// One page saved under docName; the operation script is script.
std::string Saving(const std::string& docName, const std::string& script) {
    // The script is placed as is inside a double-quoted XML attribute, so callers pass scripts
    // without double quotes.
    return Composed(
        Field("__f", "Numero", 10, 0, 3) + SaveType(1, docName) + "<__sr E=\"3\" P=\"" + script + "\"/>", 1);
}

// A folder that is missing counts as empty, so the check holds whether or not a refused save
// created it.
bool Empty(const std::string& folder) {
    return !fs::exists(folder) || fs::is_empty(folder);
}

TEST(WindowsNames, OutputsNeverLandInTheProgramsOwnFolders) {
    // A name under any of the program's own folders is refused with a log line. No file is written
    // and the operation script does not run.
    for (const char* own : {"Spool", "OldSpool", "MSpool", "Modelli", "Bin"}) {
        Engine e;
        const std::string docName = std::string(own) + "\\loop.txt";
        e.Convert(Saving(docName, "begin AddLog('script'); end;"), {"0001\f"});
        EXPECT_TRUE(
            e.service.Logged(std::string("Percorso nella cartella ") + own + " del programma: " + docName))
            << ::testing::PrintToString(e.service.Lines);
        EXPECT_FALSE(Exists(e.folder / (std::string(own) + "/loop.txt"))) << own;
        EXPECT_FALSE(e.service.Logged("script")) << own;
    }
    Engine e;
    // A relative name whose folder is not one of the program's own lands under the program folder.
    e.Convert(Saving("Uscite\\loop.txt", ""), {"0001\f"});
    EXPECT_TRUE(Exists(e.folder / "Uscite/loop.txt")) << ::testing::PrintToString(e.service.Lines);
}

TEST(WindowsNames, TheDocumentsFileMethodsInAScriptGoThroughTheDriveTable) {
    conversion::RegisterScriptAdapters();
    // Captured so that the last check can show no target was ever written relative to the working
    // folder.
    const fs::path workingFolder = fs::current_path();
    struct Case {
        const char* target;
        const char* written; // under the program folder, or null
        const char* refusal; // the logged reason, or null
    } cases[] = {
        {"C:\\out\\r.pdf", "C/out/r.pdf", nullptr},
        {"c:/out/perch\xC3\xA9.pdf", "C/out/perch\xC3\xA9.pdf", nullptr}, // the template is UTF-8 XML
        {"Q:\\out\\r.pdf", nullptr, "Unit\xE0 Q: non configurata in Stampora.cfg: Q:\\out\\r.pdf"},
        {"Bin\\r.pdf", nullptr, "Percorso nella cartella Bin del programma: Bin\\r.pdf"},
    };
    for (const Case& c : cases) {
        Engine e;
        fs::create_directories(e.Out("out"));
        // The document itself is saved under ".jpg", an extension that writes no file, so anything
        // under "out" could only come from the script's PDF call.
        e.Convert(Saving("C:\\out\\doc.jpg", std::string("begin Document.PDF(0, 0, '") + c.target +
                                                 "'); AddLog('scritto'); end;"),
                  {"0001\f"});
        const std::string lines = ::testing::PrintToString(e.service.Lines);
        if (c.written != nullptr) {
            EXPECT_TRUE(Exists(e.folder / c.written)) << c.target << lines;
            EXPECT_TRUE(e.service.Logged("scritto")) << c.target << lines;
        } else {
            // A refused PDF call stops the script before its AddLog, and nothing is written under
            // "out" or "Bin".
            EXPECT_TRUE(e.service.Logged(c.refusal)) << c.target << lines;
            EXPECT_FALSE(e.service.Logged("scritto")) << c.target;
            EXPECT_TRUE(Empty(e.Out("out"))) << c.target;
            EXPECT_FALSE(Exists(e.folder / "Bin/r.pdf"));
        }
        EXPECT_FALSE(Exists((workingFolder / c.target).string())) << c.target;
    }
}

// This fixture installs a single "Laser" printer and writes a session file whose name is UTF-8
// encoded ("Città.prn") in "Bin".
class SessionNames : public ::testing::Test {
protected:
    void SetUp() override {
        auto backEnd = std::make_unique<pr::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("Laser", {48, 48, 408, 528});
        printers = backEnd.get();
        pr::Printer().SetBackEnd(std::move(backEnd));
        fs::create_directories(e.folder / "Bin");
        testsupport::WriteFile(e.folder / "Bin/Citt\xC3\xA0.prn",
                               testsupport::SessionFile("Laser", testsupport::DeviceMode()));
    }
    void TearDown() override { pr::Printer().SetBackEnd(nullptr); }

    Engine e;
    pr::TMemoryPrinterBackEnd* printers = nullptr;
};

TEST_F(SessionNames, ASessionNamedBeyondAsciiIsFoundUnderItsUtf8Name) {
    // The template (UTF-8 XML) names the session of its print type.
    e.Convert(Composed(Field("__f", "Testo", 10, 0, 7) +
                           "<__ot R=\"1\" O=\"Stampa\" D=\"lavoro\" S=\"\" N=\"Citt\xC3\xA0.prn\"/>",
                       1),
              {"riga"});
    // The template's UTF-8 session name finds the file, so one job is printed on "Laser".
    ASSERT_EQ(printers->Jobs().size(), 1u) << ::testing::PrintToString(e.service.Lines);
    EXPECT_EQ(printers->Jobs()[0].Ticket.Printer, "Laser");
    EXPECT_TRUE(e.service.Logged("Stampante Laser sulla coda Laser"));

    // The configuration's session of a user, for a direct print.
    e.service.Sessions = {"rossi=Citt\xE0.prn"};
    e.engine->Utente = "rossi";
    e.engine->Body = {"riga\f"};
    pageengine::TZorvPaintBox page;
    e.engine->DirectPrint(page);
    EXPECT_EQ(printers->Jobs().size(), 2u) << ::testing::PrintToString(e.service.Lines);
    EXPECT_FALSE(e.service.Logged("Sessione non Trovata"));
}

} // namespace
