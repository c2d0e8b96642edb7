#pragma once
// Writes formatted text as RTF that ReadRtf reads back to the same document:
// a font table of the fonts used, a colour table of the colours used (the
// default colour written as "auto"), then every paragraph with its alignment
// and its runs, each run stating all its attributes. Text is Windows-1252;
// bytes above 127 and control characters are written as \'hh escapes.
#include "platform/richedit/RichDocument.h"

#include <string>

namespace platform::richedit {

std::string WriteRtf(const TRichDocument& document);

} // namespace platform::richedit
