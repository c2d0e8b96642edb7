/*
 * Keeps one job's PDF fonts and images so that each face and picture is added to the libharu
 * document once. Fonts are cached by face address, faces that failed included, and record per-byte
 * widths as text uses them. Images are cached by pixel content, and pictures with an identity by
 * that identity, which is held alive. libharu's error state is cleared around each attempt so that
 * one failure does not disturb the next call.
 */
#include "platform/printer/PdfJobResources.h"

#include "platform/canvas/Bitmap.h"
#include "platform/pdf/HaruImageObject.h"
#include "platform/pdf/PdfImageCache.h"
#include "platform/pdf/PdfPictureStreams.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace platform::printer {

TPdfJobFont* TPdfJobResources::Font(const platform::canvas::TFontFace& face) {
    auto found = fonts_.find(&face);
    if (found == fonts_.end()) {
        auto font = std::make_unique<TPdfJobFont>();
        font->Handle = NewFont(face);
        found = fonts_.emplace(&face, std::move(font)).first;
    }
    // A face for which every choice failed is cached with a null handle, so later calls return
    // null without trying again.
    return found->second->Handle ? found->second.get() : nullptr;
}

HPDF_Font TPdfJobResources::NewFont(const platform::canvas::TFontFace& face) {
    const platform::pdf::FontFile file{face.File, face.Face ? static_cast<int>(face.Face->face_index) : 0};
    // Tries CopyFontProgram with embed true, then false; a copy that does not attach falls through
    // to the next try.
    for (const bool embed : {true, false}) {
        auto copy = platform::pdf::CopyFontProgram(file, embed);
        if (!copy)
            continue;
        if (embed) {
            // "IMPXAA", "IMPXAB", ... for the subsets of the job.
            if (tag_[0] == 0)
                std::memcpy(tag_.data(), "IMPXAA", 6);
            else if (++tag_[5] > 'Z')
                tag_[5] = 'A', ++tag_[4];
            // The tag advances on every embed attempt, even one that fails to attach, so IMPXAZ is
            // followed by IMPXBA; the seventh byte stays 0 as the terminator.
            copy->Tag(tag_.data());
        }
        HPDF_ResetError(doc_);
        if (HPDF_Font handle = copy->Attach(doc_)) {
            // The copy is kept for the lifetime of the resources, alongside the font it produced.
            programs_.push_back(std::move(copy));
            return handle;
        }
    }
    // A face libharu cannot read as TrueType: the standard font of its kind,
    // whose glyphs are still placed where the face's would be.
    HPDF_ResetError(doc_);
    const bool fixed = face.Face && FT_IS_FIXED_WIDTH(face.Face);
    // Fixed-width faces fall back to Courier and all others to Helvetica, both in WinAnsiEncoding.
    return HPDF_GetFont(doc_, fixed ? "Courier" : "Helvetica", "WinAnsiEncoding");
}

void TPdfJobResources::Use(TPdfJobFont& font, std::string_view text) {
    for (const unsigned char code : text) {
        // Each code's width is measured only once, at its first use.
        if (font.Used[code])
            continue;
        font.Used[code] = true;
        const HPDF_TextWidth width = HPDF_Font_TextWidth(font.Handle, &code, 1);
        font.Widths[code] = static_cast<int>(width.width);
    }
}

HPDF_Image TPdfJobResources::Image(cairo_surface_t* surface) {
    if (!platform::pdf::EncodableSurface(surface))
        return nullptr;
    const platform::pdf::TImageKey key = platform::pdf::ImageKeyOf(surface);
    // Only successful images are cached; a null result is tried again next time.
    if (auto found = images_.find(key); found != images_.end())
        return found->second;
    HPDF_Image image = Add(platform::pdf::TPdfImageCache::Process().Streams(surface));
    if (image != nullptr)
        images_.emplace(key, image);
    return image;
}

HPDF_Image TPdfJobResources::Picture(const platform::canvas::TPictureSource& source) {
    // Without an identity, the pixels go through Image and are cached by content.
    if (!source.Identity) {
        const auto pixels = source.Pixels ? source.Pixels() : nullptr;
        return pixels ? Image(pixels->Surface()) : nullptr;
    }
    if (auto found = pictures_.find(source.Identity.get()); found != pictures_.end())
        return found->second.second;
    auto streams = platform::pdf::TPictureStreams::Process().Streams(source);
    HPDF_Image image = streams ? Add(std::move(streams)) : nullptr;
    // A picture without pixels is not asked for again either.
    pictures_.emplace(source.Identity.get(), std::make_pair(source.Identity, image));
    return image;
}

HPDF_Image TPdfJobResources::Add(std::shared_ptr<const platform::pdf::TEncodedImage> streams) {
    HPDF_ResetError(doc_);
    HPDF_Image image = platform::pdf::AddEncodedImage(doc_, std::move(streams));
    HPDF_ResetError(doc_);
    return image;
}

} // namespace platform::printer
