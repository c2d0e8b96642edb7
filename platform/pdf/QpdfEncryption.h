#pragma once
// The qpdf half of the PDF encryption, kept to C++17 so that every compiler
// of the tree takes qpdf's headers (clang 14 refuses them as C++20).
#include <string>
#include <string_view>

namespace platform::pdf {

struct TQpdfPermissions {
    bool Accessibility = false, Copy = false, Assemble = false, Annotate = false, FillForms = false,
         Change = false;
    int Print = 0; // 0 none, 1 low quality, 2 full
};

// Raises std::exception with qpdf's reason.
std::string QpdfEncryptR6(std::string_view pdf, const std::string& user, const std::string& owner,
                          const TQpdfPermissions& allowed);

} // namespace platform::pdf
