/*
 * Maps fonts between key text, PDF base names and TrueType files. A key carries its style as one
 * of three suffixes, which MakeFontKey appends and ParseFontKey strips. FindTrueTypeFont first
 * tries the face painting resolves and falls back to a fontconfig sort. EmbeddingAllowed opens the
 * chosen file with a FreeType library of its own to read the licence flags.
 */
#include "platform/pdf/FontLocator.h"

#include "core/Exception.h"
#include "core/Win1252.h"
#include "platform/canvas/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <array>
#include <memory>
#include <string_view>

namespace platform::pdf {
namespace {

struct StyleSuffix {
    std::string_view Text;
    bool Bold;
    bool Italic;
};

// These are the three style combinations other than regular, so at most one suffix matches, and
// none is the tail of another.
constexpr std::array<StyleSuffix, 3> kSuffixes = {{
    {" [BoldItalic]", true, true},
    {" [Bold]", true, false},
    {" [Italic]", false, true},
}};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

bool IsTrueType(FcPattern* font) {
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch)
        return false;
    return std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

} // namespace

std::string MakeFontKey(std::string_view name, bool bold, bool italic) {
    std::string key(name);
    // Regular matches no entry and adds nothing: ("Arial", true, false) gives "Arial [Bold]",
    // which ParseFontKey turns back into the same three values.
    for (const auto& suffix : kSuffixes)
        if (suffix.Bold == bold && suffix.Italic == italic)
            key += suffix.Text;
    return key;
}

FontKey ParseFontKey(std::string_view key) {
    for (const auto& suffix : kSuffixes)
        if (key.size() >= suffix.Text.size() && key.ends_with(suffix.Text))
            return {std::string(key.substr(0, key.size() - suffix.Text.size())), suffix.Bold, suffix.Italic};
    // With no suffix, the whole key is the name and the style is regular.
    return {std::string(key), false, false};
}

std::string PdfBaseFontName(const FontKey& key) {
    std::string name;
    // "Times New Roman" in bold and italic gives "TimesNewRoman,BoldItalic".
    for (char c : key.Name)
        if (c != ' ')
            name += c;
    if (name.empty())
        return name;
    if (key.Bold || key.Italic)
        name += key.Bold && key.Italic ? ",BoldItalic" : key.Bold ? ",Bold" : ",Italic";
    return name;
}

std::optional<FontFile> FindTrueTypeFont(const FontKey& key) {
    // The face painting measures with, when libharu can read it.
    try {
        const auto& face = canvas::ResolveFontFace(key.Name, key.Bold, key.Italic);
        const char* format = FT_Get_Font_Format(face.Face);
        if (format != nullptr && std::string_view(format) == "TrueType")
            return FontFile{face.File, static_cast<int>(face.Face->face_index)};
    } catch (const core::Exception&) {
        // No face at all: fontconfig below answers the same.
    }
    if (FcInit() == FcFalse)
        return std::nullopt;
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    // fontconfig takes UTF-8 family names, while the key holds Windows-1252.
    const auto family = core::Win1252ToUtf8(key.Name);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, key.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, key.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Substitution adds configured aliases and default properties before sorting, so fonts
    // standing in for the family also rank.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // An untrimmed sort lists every installed font, best match first; the loop takes the first
    // TrueType font that has a file path.
    FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return std::nullopt;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        if (!IsTrueType(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        // If FC_INDEX is missing, face 0 is used.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The path is copied into the std::string before the set is destroyed on return.
        return FontFile{reinterpret_cast<const char*>(file), index};
    }
    return std::nullopt;
}

bool EmbeddingAllowed(const FontFile& font) {
    FT_Library library = nullptr;
    // A FreeType library is created for each call; if it cannot start, embedding counts as
    // refused.
    if (FT_Init_FreeType(&library) != 0)
        return false;
    bool allowed = false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, font.Path.c_str(), font.Index, &face) == 0) {
        const FT_UShort flags = FT_Get_FSType_Flags(face);
        // Other fsType bits, such as preview or editable, still allow embedding.
        allowed = (flags & (FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING | FT_FSTYPE_BITMAP_EMBEDDING_ONLY)) == 0;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return allowed;
}

} // namespace platform::pdf
