/*
 * Tests TServiceInstaller against a scratch folder used as the unit folder and a fake systemctl
 * program whose calls are read back from a log file. Install writes the unit text and runs enable.
 * Uninstall removes the file and then runs disable and daemon-reload. Both throw core::OsError
 * when the unit is already present or already absent. UnitText is checked on its own for quoting
 * and for refusing line breaks, and a last test lets systemd-analyze judge the text when that tool
 * is installed.
 */
#include "platform/system/ServiceInstaller.h"
#include "core/Exception.h"
#include "platform/system/RunProgram.h"
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using platform::system::TServiceInstaller;
using platform::system::TServiceUnit;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

class ServiceInstaller : public ::testing::Test {
protected:
    void SetUp() override {
        installer.UnitFolder = folder.Path();
        // As the tests below read it, the fake appends each call's arguments to the file named by
        // FAKE_SYSTEMCTL_LOG and exits with the status given in FAKE_SYSTEMCTL_EXIT.
        installer.Systemctl = IMPAGINEX_BIN_DIR "/FakeSystemctl";
        ::setenv("FAKE_SYSTEMCTL_LOG", (folder / "calls").c_str(), 1);
        ::setenv("FAKE_SYSTEMCTL_EXIT", "0", 1);
    }
    // Environment variables are process-wide, so they are cleared to keep them out of other tests.
    void TearDown() override {
        ::unsetenv("FAKE_SYSTEMCTL_LOG");
        ::unsetenv("FAKE_SYSTEMCTL_EXIT");
    }
    ScratchFolder folder;
    TServiceInstaller installer;
    // Fields in order: name, description, executable, no arguments, working folder; the unit file
    // takes its name from the first.
    TServiceUnit unit{
        "OrvexImpaginex", "Impaginex Orvex", "/opt/impaginex/bin/impaginex", {}, "/opt/impaginex/bin/"};
};

TEST_F(ServiceInstaller, InstallWritesAndEnablesTheUnitUninstallTakesItAway) {
    installer.Install(unit);
    EXPECT_EQ(ReadFile(folder / "OrvexImpaginex.service"), "[Unit]\n"
                                                           "Description=Impaginex Orvex\n"
                                                           "\n"
                                                           "[Service]\n"
                                                           "Type=simple\n"
                                                           "ExecStart=\"/opt/impaginex/bin/impaginex\"\n"
                                                           "WorkingDirectory=/opt/impaginex/bin/\n"
                                                           "NoNewPrivileges=yes\n"
                                                           "ProtectKernelTunables=yes\n"
                                                           "ProtectKernelModules=yes\n"
                                                           "ProtectControlGroups=yes\n"
                                                           "RestrictSUIDSGID=yes\n"
                                                           "LockPersonality=yes\n"
                                                           "\n"
                                                           "[Install]\n"
                                                           "WantedBy=multi-user.target\n");
    EXPECT_EQ(ReadFile(folder / "calls"), "enable OrvexImpaginex.service\n");
    // A second Install on an existing file throws instead of overwriting it, and the call log
    // below shows no second enable.
    EXPECT_THROW(installer.Install(unit), core::OsError); // already installed

    installer.Uninstall("OrvexImpaginex");
    EXPECT_FALSE(Exists(folder / "OrvexImpaginex.service"));
    // Disable runs with --no-reload, then a separate daemon-reload follows once the file is gone.
    EXPECT_EQ(ReadFile(folder / "calls"),
              "enable OrvexImpaginex.service\ndisable --no-reload OrvexImpaginex.service\ndaemon-reload\n");
    EXPECT_THROW(installer.Uninstall("OrvexImpaginex"), core::OsError); // not installed
}

TEST_F(ServiceInstaller, AFailedEnableLeavesNoUnitBehind) {
    ::setenv("FAKE_SYSTEMCTL_EXIT", "1", 1);
    EXPECT_THROW(installer.Install(unit), core::OsError);
    // The file written before the failed enable is removed again, so a later Install does not find
    // it already present.
    EXPECT_FALSE(Exists(folder / "OrvexImpaginex.service"));
    // RegisterService turns the same failure into exit status 1 instead of an exception.
    EXPECT_EQ(platform::system::RegisterService(installer, unit, true, true), 1);
}

TEST_F(ServiceInstaller, TheExecutablePathIsQuotedForSystemd) {
    unit.Executable = "/opt/my \"odd\" dir/100%$x\\impaginex";
    const std::string text = TServiceInstaller::UnitText(unit);
    // Inside the quotes a backslash or double quote gets a backslash, % becomes %% and $ becomes
    // $$; for example 100%$x is written as 100%%$$x.
    EXPECT_NE(text.find("ExecStart=\"/opt/my \\\"odd\\\" dir/100%%$$x\\\\impaginex\"\n"), std::string::npos)
        << text;
    unit.Executable = "/opt/a\nExecStartPre=/bin/evil";
    // A newline would begin a new line of the unit, so UnitText refuses it with ConvertError.
    EXPECT_THROW(TServiceInstaller::UnitText(unit), core::ConvertError);
}

TEST_F(ServiceInstaller, TheWorkingFolderAndArgumentsAreWrittenSafely) {
    unit.Arguments = {"--folder", "/srv/my impaginex/"};
    unit.WorkingDirectory = "/srv/my impaginex/100%/";
    const std::string text = TServiceInstaller::UnitText(unit);
    // Each argument is quoted on its own, so a space stays inside a single argument.
    EXPECT_NE(text.find("ExecStart=\"/opt/impaginex/bin/impaginex\" \"--folder\" \"/srv/my impaginex/\"\n"),
              std::string::npos)
        << text;
    // WorkingDirectory is written without quotes, but % is still doubled.
    EXPECT_NE(text.find("\nWorkingDirectory=/srv/my impaginex/100%%/\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("User="), std::string::npos) << "runs as root";
    unit.WorkingDirectory = "/srv\nUser=nobody";
    // The same line-break refusal applies to the working folder.
    EXPECT_THROW(TServiceInstaller::UnitText(unit), core::ConvertError);
}

TEST_F(ServiceInstaller, SystemdAcceptsTheUnit) {
    if (!std::filesystem::exists("/usr/bin/systemd-analyze"))
        GTEST_SKIP() << "systemd-analyze is not installed";
    // verify checks that the named program and folder exist, so the unit points at the fake
    // systemctl and the binary folder.
    unit.Executable = IMPAGINEX_BIN_DIR "/FakeSystemctl";
    unit.WorkingDirectory = IMPAGINEX_BIN_DIR "/";
    unit.Arguments = {"--folder", folder.Path()};
    WriteFile(folder / "OrvexImpaginex.service", TServiceInstaller::UnitText(unit));
    EXPECT_EQ(platform::system::RunProgram("/usr/bin/systemd-analyze",
                                           {"verify", folder / "OrvexImpaginex.service"}),
              0);
}

} // namespace
