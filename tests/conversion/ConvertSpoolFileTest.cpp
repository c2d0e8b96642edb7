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

    void SetUp() override { std::filesystem::create_directory(folder / "Spool"); }
};

TEST_F(ConvertSpoolFile, CreationMakesTheWorkingFoldersButNotTemplates) {
    conversion::TDMMotore engine(log, folder.Path());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "MSpool"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "OldSpool"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Bin"));
    EXPECT_FALSE(Exists(folder / "Modelli"));
    EXPECT_EQ(engine.DonePath, folder / "OldSpool/");
    EXPECT_EQ(engine.UnrecognizedPath, folder / "MSpool/");
}

TEST_F(ConvertSpoolFile, UnrecognisedFilesGoToMSpoolUnderAFreeName) {
    conversion::TDMMotore engine(log, folder.Path());
    engine.Debug = true;
    WriteFile(folder / "Spool/a.txt", "Utente=rossi\r\nuno\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    WriteFile(folder / "Spool/a.txt", "Utente=rossi\r\ndue\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    WriteFile(folder / "Spool/b.SPOOL", BinarySpool("Utente=verdi", "tre"));
    engine.ConvertSpoolFile(box, folder / "Spool/b.SPOOL");

    EXPECT_EQ(ReadFile(folder / "MSpool/a.txt"), "Utente=rossi\r\nuno\r\n");
    EXPECT_EQ(ReadFile(folder / "MSpool/a_1.txt"), "Utente=rossi\r\ndue\r\n");
    EXPECT_TRUE(Exists(folder / "MSpool/b.SPOOL"));
    EXPECT_EQ(engine.Utente, "verdi"); // read in the binary layout
    EXPECT_EQ(log.Messages(), Lines(3, "Nessun Template Individuato."));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Spool"));
}

TEST_F(ConvertSpoolFile, TheExtensionChoosesTheLayout) {
    conversion::TDMMotore engine(log, folder.Path());
    const std::string binary = BinarySpool("Utente=bin", "x");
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
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(ConvertSpoolFile, WithDirectPrintTheFileGoesToOldSpool) {
    FakeService service;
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

TEST_F(ConvertSpoolFile, AFailedMoveIsLoggedAndTheFileStays) {
    conversion::TDMMotore engine(log, folder.Path());
    std::filesystem::remove(folder / "MSpool");
    WriteFile(folder / "MSpool", "not a folder");
    WriteFile(folder / "Spool/a.txt", "Utente=x\r\n");
    engine.ConvertSpoolFile(box, folder / "Spool/a.txt");
    EXPECT_EQ(log.Messages(), Lines{"Errore: Not a directory"});
    EXPECT_TRUE(Exists(folder / "Spool/a.txt"));
}

TEST_F(ConvertSpoolFile, AReadingFailureReachesTheCaller) {
    conversion::TDMMotore engine(log, folder.Path());
    EXPECT_THROW(engine.ConvertSpoolFile(box, folder / "Spool/gone.txt"), core::ReadError);
}

} // namespace
