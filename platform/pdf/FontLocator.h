#pragma once
// Finding the TrueType font file of a font name and style through fontconfig,
// and reading whether its licence allows embedding it in a document.
#include <optional>
#include <string>
#include <string_view>

namespace platform::pdf {

// A font name with its style, as the font key names it: the name followed by
// " [BoldItalic]", " [Bold]", " [Italic]" or nothing for the regular style.
struct FontKey {
    std::string Name;
    bool Bold = false;
    bool Italic = false;
};

std::string MakeFontKey(std::string_view name, bool bold, bool italic);
FontKey ParseFontKey(std::string_view key);

// The name a PDF refers to a font by that it does not embed, written the
// usual way: the name without blanks, then ",Bold", ",Italic" or
// ",BoldItalic" ("Arial,Bold"); empty for a name of blanks only.
std::string PdfBaseFontName(const FontKey& key);

struct FontFile {
    std::string Path; // as the file system spells it
    int Index = 0;    // face within a collection
};

// The face painting uses for the name (Windows-1252) and style when it is a
// TrueType font, else the best TrueType match fontconfig offers, substitutes
// included; nothing when no TrueType font is installed.
std::optional<FontFile> FindTrueTypeFont(const FontKey& key);

// False when the font's licence flags restrict it to no embedding or to
// bitmap embedding only, or when the file cannot be read.
bool EmbeddingAllowed(const FontFile& font);

} // namespace platform::pdf
