/*
 * Resolves a family name and style to a loaded face. Fontconfig picks a scalable file, FreeType
 * opens it, and the face's metrics, glyph indices and unscaled advances for the 256 Windows-1252
 * codes are read once. Two maps under one mutex serve repeat requests: one keyed by request and
 * one by file and face index, so requests that fontconfig sends to the same file share one face. A
 * thread-local memo in front of them skips the lock when a thread repeats its last request. Faces
 * are never freed, so the references handed out stay valid.
 */
#include "platform/canvas/FontFace.h"

#include "core/Exception.h"
#include "core/Win1252.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace platform::canvas {

namespace {

struct FaceCache {
    std::mutex Lock;
    FT_Library Library = nullptr;
    // Non-owning pointers into ByFile's entries, which are never erased.
    std::map<std::tuple<std::string, bool, bool>, TFontFace*> ByRequest;
    std::map<std::pair<std::string, int>, std::unique_ptr<TFontFace>> ByFile;
};

FaceCache& Cache() {
    // Process-wide and never freed: cairo may hold the faces until exit.
    static FaceCache* cache = new FaceCache();
    return *cache;
}

std::pair<std::string, int> MatchFile(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    // Family names arrive as Windows-1252 and are converted to UTF-8 for fontconfig.
    const std::string utf8 = core::Win1252ToUtf8(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::pair<std::string, int> found{"", 0};
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found.first = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.second);
        FcPatternDestroy(match);
    }
    // An empty file name means nothing matched; the caller treats that as a miss.
    return found;
}

std::unique_ptr<TFontFace> LoadFace(FT_Library library, const std::string& file, int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0)
        return nullptr;
    // Everything downstream is in font units per em, so a face without outlines or with a zero em
    // is closed and rejected.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    auto result = std::make_unique<TFontFace>();
    result->Face = face;
    result->File = file;
    result->UnitsPerEm = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Windows ascent and descent are used only when the OS/2 table is usable and they sum to more
    // than zero; otherwise FreeType's own metrics are used.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        result->Ascent = os2->usWinAscent;
        result->Descent = os2->usWinDescent;
        result->AvgCharWidth = os2->xAvgCharWidth;
        result->StrikeoutPosition = os2->yStrikeoutPosition;
        result->StrikeoutSize = os2->yStrikeoutSize;
    } else {
        result->Ascent = face->ascender;
        // FreeType's descender is negative below the baseline; it is negated so Descent counts
        // downward.
        result->Descent = -face->descender;
        // With 2048 units per em, the fallback strikeout sits 512 units up and is 102 units thick.
        result->StrikeoutPosition = face->units_per_EM / 4;
        result->StrikeoutSize = face->units_per_EM / 20;
    }
    result->MaxAdvance = face->max_advance_width;
    result->UnderlinePosition = face->underline_position;
    result->UnderlineThickness =
        face->underline_thickness > 0 ? face->underline_thickness : face->units_per_EM / 20;
    long advanceSum = 0;
    int advanceCount = 0;
    for (int code = 0; code < 256; ++code) {
        const char32_t unicode = core::Win1252ToUnicode(static_cast<unsigned char>(code));
        const unsigned glyph = FT_Get_Char_Index(face, unicode);
        result->Glyph[code] = glyph;
        // Loaded unscaled and unhinted, so the advance is in font units. A code whose glyph fails
        // to load keeps advance 0.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            result->Advance[code] = static_cast<int>(face->glyph->advance.x);
            if (code >= 'a' && code <= 'z') {
                advanceSum += result->Advance[code];
                ++advanceCount;
            }
        }
    }
    // The average of the lowercase a to z advances is used only when the OS/2 table gave none; 26
    // advances summing to 26000 give 1000.
    if (result->AvgCharWidth <= 0 && advanceCount > 0)
        result->AvgCharWidth = static_cast<int>(advanceSum / advanceCount);
    // The cairo face wraps the same FT_Face with hinting off, matching the unhinted advances
    // measured above.
    result->CairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    return result;
}

const TFontFace& ResolveSharedFontFace(const std::string& family, bool bold, bool italic);

} // namespace

const TFontFace& ResolveFontFace(const std::string& family, bool bold, bool italic) {
    // Text is measured and drawn string after string in one font: the last
    // answer of this thread serves again without the shared cache. Faces
    // live as long as the process.
    thread_local struct {
        std::string Family;
        bool Bold = false;
        bool Italic = false;
        const TFontFace* Face = nullptr;
    } last;
    if (last.Face != nullptr && last.Bold == bold && last.Italic == italic && last.Family == family)
        return *last.Face;
    const TFontFace& face = ResolveSharedFontFace(family, bold, italic);
    last.Family = family;
    last.Bold = bold;
    last.Italic = italic;
    // The memo is updated only after the shared lookup returns; if that throws, the previous
    // answer stays.
    last.Face = &face;
    return face;
}

namespace {

const TFontFace& ResolveSharedFontFace(const std::string& family, bool bold, bool italic) {
    FaceCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.Lock);
    const auto request = std::make_tuple(family, bold, italic);
    if (auto it = cache.ByRequest.find(request); it != cache.ByRequest.end())
        return *it->second;
    // FreeType is started on the first miss, under the lock. If it fails, this throws and the next
    // miss tries again.
    if (!cache.Library && FT_Init_FreeType(&cache.Library) != 0)
        throw core::Exception("Cannot start the font engine");
    auto file = MatchFile(family, bold, italic);
    // A second match with an empty family lets fontconfig choose its default. It is skipped when
    // the family was already empty, since that call would repeat the first one.
    if (file.first.empty() && !family.empty())
        file = MatchFile("", bold, italic);
    if (file.first.empty())
        throw core::Exception("No font is installed for \"" + family + "\"");
    // operator[] creates an empty slot. A failed load leaves it empty, so a later request for that
    // file tries to load it again.
    auto& slot = cache.ByFile[file];
    if (!slot) {
        slot = LoadFace(cache.Library, file.first, file.second);
        if (!slot)
            throw core::Exception("Cannot read the font file " + file.first);
    }
    cache.ByRequest[request] = slot.get();
    return *slot;
}

} // namespace

} // namespace platform::canvas

#if defined(__SANITIZE_ADDRESS__) // g++
#define IMPAGINEX_LEAK_CHECKED 1
#elif defined(__has_feature) // clang
#if __has_feature(address_sanitizer)
#define IMPAGINEX_LEAK_CHECKED 1
#endif
#endif
#if defined(IMPAGINEX_LEAK_CHECKED)
// fontconfig keeps pieces of the configuration it parses in allocations it
// never frees; OpenSSL leaves the state it keeps for a thread other than the
// one that cleans it up at exit (its random generators and error queue: the
// script interpreter's thread). They are the libraries', not leaks of ours;
// our own OpenSSL objects are freed by their owners' deleters.
extern "C" const char* __lsan_default_suppressions() {
    // Each newline-separated entry names a library whose leaks LeakSanitizer ignores.
    return "leak:libfontconfig.so\nleak:libcrypto.so\n";
}
#endif
