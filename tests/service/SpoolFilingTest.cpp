// Filing converted spools when "OldSpool" is full or read-only (a small
// tmpfs mounted on it): the spool is converted once, only its filing is
// retried, and the lines name it.
#include "ServiceTestSupport.h"
#include "support/TinyMount.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::Exists;
using testsupport::LogMessages;
using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

// Direct printing files unrecognised spools in "OldSpool"; without a session
// nothing reaches a printer.
constexpr const char* kPrintServer =
    "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\" PrintServer=\"1\"/>";

TEST(SpoolFiling, AConvertedSpoolThatCannotBeFiledIsNeverConvertedAgain) {
    struct Case {
        const char* what;
        const char* options;
        const char* reason;
    };
    for (const Case& c : {Case{"full", "size=16k", "No space left on device"},
                          Case{"read-only", "ro,size=16k", "Read-only file system"}}) {
        SCOPED_TRACE(c.what);
        ServiceFixture f;
        auto service = f.ConfiguredService(kPrintServer);
        std::optional<testsupport::TinyMount> oldSpool(std::in_place, f.folder / "OldSpool", c.options);
        SKIP_UNLESS_MOUNTED(*oldSpool);
        oldSpool->Fill();
        const std::string spool = f.folder / "Spool/lavoro.txt";
        WriteFile(spool, "Utente=rossi\r\n" + std::string(8000, 'x') + "\r\n");

        for (int scan = 0; scan < 3; ++scan)
            service->ProcessFiles("*.txt");
        ASSERT_TRUE(Exists(spool));
        auto lines = LogMessages(f.DayLog());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Richiesta Stampa Diretta..."), 1) << f.DayLog();
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "Spool gi\xc3\xa0 convertito, si ritenta l'archiviazione: " + spool),
                  2);
        std::size_t failures = 0;
        for (const std::string& line : lines)
            if (line.rfind("Errore: " + spool + ": ", 0) == 0 && line.find(c.reason) != std::string::npos)
                ++failures;
        EXPECT_EQ(failures, 3u) << f.DayLog();

        // Room again: the next scan files it, still without converting it.
        oldSpool.reset();
        service->ProcessFiles("*.txt");
        EXPECT_FALSE(Exists(spool));
        EXPECT_EQ(ReadFile(f.folder / "OldSpool/lavoro.txt").size(), 8016u);
        lines = LogMessages(f.DayLog());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Richiesta Stampa Diretta..."), 1);
    }
}

} // namespace
