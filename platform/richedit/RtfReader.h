#pragma once
// Reads formatted text from RTF: paragraphs with their alignment and runs
// with font name, size, bold, italic, underline, strike-out and colour;
// everything else of RTF (pictures, tables, styles, document information) is
// passed over. The reader never fails: damaged or hostile input (groups
// nested without end, numbers of any length, text cut short, braces that do
// not match) gives the text it could read. Nesting deeper than MaxRtfDepth
// is read over without keeping its text.
#include "platform/richedit/RichDocument.h"

#include <string_view>

namespace platform::richedit {

constexpr int MaxRtfDepth = 512;

// Whether the data starts as RTF does ("{\rtf").
bool IsRtf(std::string_view data);

// The document RTF data holds. Text without its own font, size or colour
// takes them from defaults (the font named by \deff when the font table has
// it, size 12 points as RTF says, the default colour for "auto").
TRichDocument ReadRtf(std::string_view rtf, const TCharAttributes& defaults);

// RTF when the data is RTF, otherwise plain text in the default attributes.
TRichDocument ReadRichText(std::string_view data, const TCharAttributes& defaults);

} // namespace platform::richedit
