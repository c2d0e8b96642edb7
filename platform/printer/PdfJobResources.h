#pragma once
// The fonts and pictures of one print job's PDF, made once per job and
// shared by its pages. A face becomes an embedded TrueType subset (or, when
// its program cannot be embedded, the standard font nearest to it) whose
// glyphs are marked used as text reaches them; a picture is written once for
// every drawing of the same pixels, from the streams the process keeps for
// them (TPdfImageCache).
#include "platform/canvas/FontFace.h"
#include "platform/pdf/HaruFontPrograms.h"
#include "platform/pdf/PdfImageStream.h"

#include <hpdf.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::printer {

struct TPdfJobFont {
    HPDF_Font Handle = nullptr;
    // Advance widths in thousandths of the size, as the PDF states them.
    std::array<int, 256> Widths{};
    std::bitset<256> Used;
};

class TPdfJobResources {
public:
    explicit TPdfJobResources(HPDF_Doc doc) : doc_(doc) {}

    // The font for a face; null when libharu refuses every choice.
    TPdfJobFont* Font(const platform::canvas::TFontFace& face);
    // Marks the codes of text used, so that the subset and the widths the
    // PDF states hold them.
    void Use(TPdfJobFont& font, std::string_view text);
    // The picture of an image surface's pixels; null for an empty or
    // unreadable surface.
    HPDF_Image Image(cairo_surface_t* surface);

private:
    HPDF_Font NewFont(const platform::canvas::TFontFace& face);

    HPDF_Doc doc_;
    std::array<char, 7> tag_{};
    std::vector<std::unique_ptr<platform::pdf::HaruFontCopy>> programs_;
    std::map<const platform::canvas::TFontFace*, std::unique_ptr<TPdfJobFont>> fonts_;
    // The job's image of each picture's streams; the job's images keep the
    // streams alive, so no other streams take their place.
    std::map<const platform::pdf::TEncodedImage*, HPDF_Image> images_;
};

} // namespace platform::printer
