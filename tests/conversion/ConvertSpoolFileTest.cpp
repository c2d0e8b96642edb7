/*
 * Tests of TDMMotore::ConvertSpoolFile, run against a scratch folder. Constructing the engine
 * makes its working folders. Each call that can read its file logs that no template was found and
 * moves the file to MSpool, or to OldSpool when the service asks for direct printing. The engine
 * is built on a log sink, either RecordingLog or FakeService, and its Debug flag decides whether
 * anything reaches that sink. A file that was converted but could not be moved is remembered, so
 * later calls, even from a new engine on the same folder, only retry the move.
 */
#include "EngineTestSupport.h"
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::BinarySpool;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::RecordingLog;
using testsupport::ScratchFolder;
using testsupport::WriteFile;
using Lines = std::vector<std::string>;

// Unlike RecordingLog, it keeps only the message text and drops the level. As a TServiceHost it
// also carries the PrintServer switch that the direct-print tests turn on.
class FakeService : public conversion::TServiceHost {
public:
    void WriteLog(int level, const std::string& message) override { Lines.push_back(message); }
    std::vector<std::string> Lines;
};

class ConvertSpoolFile : public ::testing::Test {
protected:
    ScratchFolder folder;
    RecordingLog log;
    pageengine::TZorvPaintBox box;

    // WriteFile needs Spool to exist, and the creation test checks only MSpool, OldSpool and Bin,
    // so the fixture makes Spool itself before any spool file is written.
    void SetUp() override { std::filesystem::create_directory(folder / "Spool"); }
};

TEST_F(ConvertSpoolFile, CreationMakesTheWorkingFoldersButNotTemplates) {
    conversion::TDMMotore engine(log, folder.Path());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "MSpool"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "OldSpool"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Bin"));
    // Modelli is not made, so conversions in these tests find no template.
    EXPECT_FALSE(Exists(folder / "Modelli"));
    // Both paths are expected to end with a trailing separator.
    EXPECT_EQ(engine.DonePath, folder / "OldSpool/");
    EXPECT_EQ(engine.UnrecognizedPath, folder / "MSpool/");
}

TEST_F(ConvertSpoolFile, UnrecognisedFilesGoToMSpoolUnderAFreeName) {
    conversion::TDMMotore engine(log, folder.Path());
    // Without Debug nothing reaches the log (see DebugLinesOnlyWithTheDebugFlag), so the log check
    // below depends on it.
    engine.Debug = true;
    WriteFile(folder / "Spool/a.txt", "Utente=rossi\r\nuno\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    WriteFile(folder / "Spool/a.txt", "Utente=rossi\r\ndue\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    WriteFile(folder / "Spool/b.SPOOL", BinarySpool("Utente=verdi", "tre"));
    engine.ConvertSpoolFile(box, folder / "Spool/b.SPOOL");

    EXPECT_EQ(ReadFile(folder / "MSpool/a.txt"), "Utente=rossi\r\nuno\r\n");
    // a.txt is already taken in MSpool, so the second file of that name lands under a_1.txt
    // instead of replacing the first.
    EXPECT_EQ(ReadFile(folder / "MSpool/a_1.txt"), "Utente=rossi\r\ndue\r\n");
    EXPECT_TRUE(Exists(folder / "MSpool/b.SPOOL"));
    EXPECT_EQ(engine.Utente, "verdi"); // read in the binary layout
    // One message per converted file, three in all.
    EXPECT_EQ(log.Messages(), Lines(3, "Nessun Template Individuato."));
    // Files are moved out of Spool, not copied.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Spool"));
}

TEST_F(ConvertSpoolFile, TheExtensionChoosesTheLayout) {
    conversion::TDMMotore engine(log, folder.Path());
    const std::string binary = BinarySpool("Utente=bin", "x");
    // Only a.Spool is read in the binary layout; together with b.SPOOL above, this shows the
    // extension check ignores case, while .spool.txt and .prn are read as text. a.Spool comes
    // last, so a leftover Utente of "bin" cannot make an earlier text case pass.
    for (const char* name : {"a.prn", "a.spool.txt", "a.Spool"}) {
        const std::string path = folder / ("Spool/" + std::string(name));
        WriteFile(path, binary);
        engine.ConvertSpoolFile(box, path);
        EXPECT_EQ(engine.Utente == "bin", std::string(name) == "a.Spool") << name;
    }
}

TEST_F(ConvertSpoolFile, DebugLinesOnlyWithTheDebugFlag) {
    conversion::TDMMotore engine(log, folder.Path());
    WriteFile(folder / "Spool/a.txt", "Utente=x\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    // With Debug set, the same file would log "Nessun Template Individuato."; here the sink gets
    // no line at all.
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(ConvertSpoolFile, WithDirectPrintTheFileGoesToOldSpool) {
    FakeService service;
    // With PrintServer set, the file counts as done and is filed in OldSpool rather than MSpool.
    service.PrintServer = true;
    conversion::TDMMotore engine(service, folder.Path());
    engine.Debug = true;
    WriteFile(folder / "Spool/a.txt", "Utente=x\r\nriga\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    EXPECT_TRUE(Exists(folder / "OldSpool/a.txt"));
    // No session is configured, so nothing is printed.
    EXPECT_EQ(service.Lines,
              (Lines{"Nessun Template Individuato.", "Richiesta Stampa Diretta...",
                     "Sessione non Trovata: " + (folder / "Bin/"), "SD2. Sessione Stampante non Valida ()"}));
}

TEST_F(ConvertSpoolFile, AFileThatCannotBeFiledIsNamedAndNeverConvertedAgainOnlyFiled) {
    FakeService service;
    service.PrintServer = true;
    conversion::TDMMotore engine(service, folder.Path());
    engine.Debug = true;
    // The engine made "OldSpool"; now nothing can be filed there.
    std::filesystem::remove(folder / "OldSpool");
    // A plain file under the OldSpool name makes every move into it fail with "Not a directory".
    WriteFile(folder / "OldSpool", "not a folder");
    const std::string spool = folder / "Spool/a.txt";
    WriteFile(spool, "Utente=x\r\nriga\r\n");
    engine.ConvertSpoolFile(box, spool);
    EXPECT_EQ(service.Lines.back(), "Errore: " + spool + ": Not a directory");
    // The failed move leaves the spool file where it was.
    EXPECT_TRUE(Exists(spool));

    // Later scans, also of a later batch's engine: only the filing is
    // retried, the file is not printed again.
    service.Lines.clear();
    // Both the engine that converted the file and a new engine on the same folder recognise it, so
    // the memory of the converted file outlives the engine object.
    engine.ConvertSpoolFile(box, spool);
    conversion::TDMMotore nextBatch(service, folder.Path());
    nextBatch.Debug = true;
    nextBatch.ConvertSpoolFile(box, spool);
    EXPECT_EQ(service.Lines, (Lines{"Spool gi\xE0 convertito, si ritenta l'archiviazione: " + spool,
                                    "Errore: " + spool + ": Not a directory",
                                    "Spool gi\xE0 convertito, si ritenta l'archiviazione: " + spool,
                                    "Errore: " + spool + ": Not a directory"}));

    // Filing works again: the file goes, and is not read.
    std::filesystem::remove(folder / "OldSpool");
    std::filesystem::create_directory(folder / "OldSpool");
    service.Lines.clear();
    nextBatch.ConvertSpoolFile(box, spool);
    EXPECT_EQ(service.Lines, Lines{"Spool gi\xE0 convertito, si ritenta l'archiviazione: " + spool});
    // The filed content is the original one, untouched by the retry.
    EXPECT_EQ(ReadFile(folder / "OldSpool/a.txt"), "Utente=x\r\nriga\r\n");
}

// With MSpool blocked every move fails, yet a file written anew under the same path is converted
// again rather than taken for the remembered one: Utente becomes y and the template message
// repeats.
TEST_F(ConvertSpoolFile, ANewFileUnderTheNameOfAnUnfiledOneIsConverted) {
    conversion::TDMMotore engine(log, folder.Path());
    engine.Debug = true;
    std::filesystem::remove(folder / "MSpool");
    WriteFile(folder / "MSpool", "not a folder");
    const std::string spool = folder / "Spool/a.txt";
    WriteFile(spool, "Utente=x\r\n");
    engine.ConvertSpoolFile(box, spool);
    std::filesystem::remove(spool);
    WriteFile(spool, "Utente=y\r\nnuovo\r\n");
    engine.ConvertSpoolFile(box, spool);
    EXPECT_EQ(log.Messages(),
              (Lines{"Nessun Template Individuato.", "Errore: " + spool + ": Not a directory",
                     "Nessun Template Individuato.", "Errore: " + spool + ": Not a directory"}));
    EXPECT_EQ(engine.Utente, "y");
}

TEST_F(ConvertSpoolFile, AReadingFailureReachesTheCaller) {
    conversion::TDMMotore engine(log, folder.Path());
    // A missing spool file reaches the caller as core::ReadError instead of being handled inside
    // the call.
    EXPECT_THROW(engine.ConvertSpoolFile(box, folder / "Spool/gone.txt"), core::ReadError);
}

} // namespace
