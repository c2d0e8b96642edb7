#pragma once
// Encrypting a finished PDF with AES-256 (security handler revision 6) on
// qpdf, keeping what the permission word allows.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::pdf {

// pdf is a whole PDF file; passwords are Windows-1252 (stored as UTF-8, as
// revision 6 wants). An empty owner password is replaced by the user
// password. Raises PdfError with qpdf's reason.
std::string EncryptAes256(std::string_view pdf, std::string_view ownerPassword, std::string_view userPassword,
                          std::int32_t permissions);

} // namespace platform::pdf
