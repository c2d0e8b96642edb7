#pragma once
// The process under a locale whose decimal separator is a comma, for tests
// that numbers never go through the process's locale. de_DE.UTF-8 is built
// from the system's locale sources into a scratch folder (LOCPATH), so no
// generated system locale is needed; where that cannot be done the test is
// skipped with a line saying why.
#include "support/ScratchFolder.h"

#include <clocale>
#include <cstdlib>
#include <locale>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
using LeakCheckPaused = __lsan::ScopedDisabler;
#else
struct LeakCheckPaused {};
#endif

class CommaLocale {
public:
    // Switches the process to the comma locale; Active() says whether it could.
    CommaLocale() {
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder_ / "de_DE.UTF-8" + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            why_ = "localedef cannot build de_DE.UTF-8 (install the package locales)";
            return;
        }
        const char* path = std::getenv("LOCPATH");
        if (path != nullptr)
            oldPath_ = path;
        ::setenv("LOCPATH", folder_.Path().c_str(), 1);
        try {
            // glibc keeps the locale path it read from LOCPATH for the life
            // of the process: its allocation, not a leak of ours.
            LeakCheckPaused pause;
            old_ = std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::exception& error) {
            why_ = std::string("de_DE.UTF-8 cannot be set: ") + error.what();
            return;
        }
        if (std::localeconv()->decimal_point != std::string(","))
            why_ = "de_DE.UTF-8 does not write a decimal comma";
    }
    ~CommaLocale() {
        if (old_)
            std::locale::global(*old_);
        std::setlocale(LC_ALL, "C");
        if (oldPath_)
            ::setenv("LOCPATH", oldPath_->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return why_.empty(); }
    const std::string& WhyNot() const { return why_; }

private:
    ScratchFolder folder_;
    std::optional<std::locale> old_;
    std::optional<std::string> oldPath_;
    std::string why_;
};

} // namespace testsupport
