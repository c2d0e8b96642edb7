// What a process that died leaves for the next one: the marker of the spool
// being converted (a spool the process died on twice is set aside) and the
// journal of temporary files (what a killed save was writing is removed).
#include "ServiceTestSupport.h"
#include "core/AtomicFile.h"
#include "service/ConversionMarker.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::Exists;
using testsupport::LogMessages;
using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

constexpr const char* kLogging = "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\"/>";

// Runs body in a child process, which must end by being killed (SIGKILL, as
// by kill -9 or the kernel): no destructor runs there.
template <typename Body> void InAProcessThatDies(Body body) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was to die";
}

// A service whose process dies in the middle of converting a spool (when the
// engine reports that it found no template).
class DyingService : public service::TOrvexImpaginex {
public:
    using TOrvexImpaginex::TOrvexImpaginex;
    void WriteLog(int level, const std::string& message) override {
        if (message == "Nessun Template Individuato.")
            ::raise(SIGKILL);
        TOrvexImpaginex::WriteLog(level, message);
    }
};

TEST(CrashRecovery, TheMarkerCountsOnlyAttemptsThatNeverEnded) {
    testsupport::ScratchFolder folder;
    std::filesystem::create_directory(folder / "Spool");
    const std::string marker = folder / "Spool.inconversione";
    const std::string a = folder / "Spool/a.txt";
    const std::string b = folder / "Spool/b.txt";
    WriteFile(a, "a");
    WriteFile(b, "b");
    // Attempts that end, however often, never count.
    for (int i = 0; i < 3; ++i) {
        service::TConversionMarker m(marker, folder / "Spool");
        EXPECT_TRUE(m.Begin(b));
        m.End(b);
    }
    // Each object stands for one process that died during its attempt.
    EXPECT_TRUE(service::TConversionMarker(marker, folder / "Spool").Begin(a));
    EXPECT_TRUE(service::TConversionMarker(marker, folder / "Spool").Begin(a));
    EXPECT_FALSE(service::TConversionMarker(marker, folder / "Spool").Begin(a));
    EXPECT_TRUE(service::TConversionMarker(marker, folder / "Spool").Begin(b));

    // Another file put under the name starts afresh.
    std::filesystem::rename(a, folder / "old");
    WriteFile(a, "new a");
    EXPECT_TRUE(service::TConversionMarker(marker, folder / "Spool").Begin(a));

    // A damaged marker counts as none.
    WriteFile(marker, "x 1 a.txt");
    EXPECT_TRUE(service::TConversionMarker(marker, folder / "Spool").Begin(a));
}

TEST(CrashRecovery, ASpoolOnWhichTheProcessDiedTwiceIsSetAsideWithALineOfItsOwn) {
    ServiceFixture f;
    f.WriteConfiguration(kLogging);
    std::filesystem::create_directory(f.folder / "Spool");
    const std::string killer = f.folder / "Spool/killer.txt";
    WriteFile(killer, "Utente=x\r\nveleno\r\n");

    for (int death = 0; death < 2; ++death) {
        InAProcessThatDies([&] {
            DyingService dying(f.Environment(), f.requests);
            dying.ReadConfiguration();
            dying.ProcessFiles("*.txt");
        });
        ASSERT_TRUE(Exists(killer)) << "a spool is never lost";
    }

    // The next process sets it aside and goes on with the others.
    WriteFile(f.folder / "Spool/buono.txt", "Utente=y\r\n");
    auto service = f.ConfiguredService(kLogging);
    service->ProcessFiles("*.txt");
    EXPECT_FALSE(Exists(killer));
    EXPECT_EQ(ReadFile(f.folder / "MSpool/killer.txt"), "Utente=x\r\nveleno\r\n");
    EXPECT_TRUE(Exists(f.folder / "MSpool/buono.txt"));

    const auto lines = LogMessages(f.DayLog());
    const std::string setAside = "Spool spostato in MSpool, il processo si \xc3\xa8 interrotto due volte "
                                 "durante la sua conversione: " +
                                 killer;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), setAside), 1) << f.DayLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Inizio conversione: " + killer), 3);
    // Only the good spool was converted (and found unrecognised).
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Nessun Template Individuato."), 1);
    EXPECT_FALSE(Exists(f.folder / "Spool.inconversione"));
}

TEST(CrashRecovery, ASpoolOnWhichTheProcessDiedOnceIsConvertedAgain) {
    ServiceFixture f;
    f.WriteConfiguration(kLogging);
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "Spool/a.txt", "Utente=x\r\n");
    InAProcessThatDies([&] {
        DyingService dying(f.Environment(), f.requests);
        dying.ReadConfiguration();
        dying.ProcessFiles("*.txt");
    });
    auto service = f.ConfiguredService(kLogging);
    service->ProcessFiles("*.txt");
    EXPECT_TRUE(Exists(f.folder / "MSpool/a.txt"));
    const auto lines = LogMessages(f.DayLog());
    EXPECT_EQ(lines.back(), "Fine conversione: " + (f.folder / "Spool/a.txt"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Nessun Template Individuato."), 1);
}

TEST(CrashRecovery, AtStartTheTemporariesOfAKilledSaveAreRemovedAndNamed) {
    ServiceFixture f;
    f.WriteConfiguration(kLogging);
    std::filesystem::create_directory(f.folder / "out");
    WriteFile(f.folder / "out/kept.pdf", "an earlier document");
    InAProcessThatDies([&] {
        auto service = f.MakeService();
        bool started = false;
        service->ServiceStart(*service, started);
        core::AtomicFile save(f.folder / "out/fattura.pdf");
        save.Write("%PDF-", 5);
        ::raise(SIGKILL);
    });
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(f.folder / "out"))
        left.push_back(entry.path().filename().string());
    ASSERT_EQ(left.size(), 2u);
    const std::string temporary = left[0] == "kept.pdf" ? left[1] : left[0];
    EXPECT_EQ(temporary.rfind(".fattura.pdf.impaginex-", 0), 0u) << temporary;

    auto service = f.MakeService();
    bool started = false;
    service->ServiceStart(*service, started);
    EXPECT_FALSE(Exists(f.folder / ("out/" + temporary)));
    EXPECT_EQ(ReadFile(f.folder / "out/kept.pdf"), "an earlier document");
    EXPECT_EQ(LogMessages(f.DayLog()),
              std::vector<std::string>{"Rimosso file temporaneo lasciato da un processo interrotto: " +
                                       (f.folder / ("out/" + temporary))});
}

} // namespace
