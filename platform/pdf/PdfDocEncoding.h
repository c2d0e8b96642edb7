#pragma once
// Windows-1252 text to PDFDocEncoding, the byte encoding of the document
// information strings. Every printable Windows-1252 character has a code
// there; a no-break space becomes a blank, a soft hyphen a hyphen, and NUL,
// other controls and the five undefined codes are dropped.
#include <string>
#include <string_view>

namespace platform::pdf {

std::string ToPdfDocEncoding(std::string_view win1252);

} // namespace platform::pdf
