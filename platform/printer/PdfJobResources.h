#pragma once
// The fonts and pictures of one print job's PDF, made once per job and
// shared by its pages. A face becomes an embedded TrueType subset (or, when
// its program cannot be embedded, the standard font nearest to it) whose
// glyphs are marked used as text reaches them; a picture is written once in
// the job however often its pages draw it: a picture kept as its file's
// bytes is known by itself and written from its streams (TPictureStreams),
// any other pixels by their content, from the streams the process keeps for
// them (TPdfImageCache).
#include "platform/canvas/FontFace.h"
#include "platform/canvas/VectorTarget.h"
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
#include <utility>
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
    // The picture of a source; null for one without pixels. A failure to
    // decode passes on.
    HPDF_Image Picture(const platform::canvas::TPictureSource& source);

private:
    HPDF_Font NewFont(const platform::canvas::TFontFace& face);

    HPDF_Doc doc_;
    std::array<char, 7> tag_{};
    std::vector<std::unique_ptr<platform::pdf::HaruFontCopy>> programs_;
    std::map<const platform::canvas::TFontFace*, std::unique_ptr<TPdfJobFont>> fonts_;
    HPDF_Image Add(std::shared_ptr<const platform::pdf::TEncodedImage> streams);

    // The job's image of each picture, known by the content of its pixels or
    // by the picture itself, whose identity is kept so that no other picture
    // takes its place; the images keep their streams alive.
    std::map<platform::pdf::TImageKey, HPDF_Image> images_;
    std::map<const void*, std::pair<std::shared_ptr<const void>, HPDF_Image>> pictures_;
};

} // namespace platform::printer
