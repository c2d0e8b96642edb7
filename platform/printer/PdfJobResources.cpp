#include "platform/printer/PdfJobResources.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace platform::printer {

namespace {

std::uint64_t HashPixels(const unsigned char* data, int stride, int width, int height) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width * 4; ++x)
            hash = (hash ^ row[x]) * 1099511628211ull;
    }
    return hash;
}

} // namespace

TPdfJobFont* TPdfJobResources::Font(const platform::canvas::TFontFace& face) {
    auto found = fonts_.find(&face);
    if (found == fonts_.end()) {
        auto font = std::make_unique<TPdfJobFont>();
        font->Handle = NewFont(face);
        found = fonts_.emplace(&face, std::move(font)).first;
    }
    return found->second->Handle ? found->second.get() : nullptr;
}

HPDF_Font TPdfJobResources::NewFont(const platform::canvas::TFontFace& face) {
    const platform::pdf::FontFile file{face.File, face.Face ? static_cast<int>(face.Face->face_index) : 0};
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
            copy->Tag(tag_.data());
        }
        HPDF_ResetError(doc_);
        if (HPDF_Font handle = copy->Attach(doc_)) {
            programs_.push_back(std::move(copy));
            return handle;
        }
    }
    // A face libharu cannot read as TrueType: the standard font of its kind,
    // whose glyphs are still placed where the face's would be.
    HPDF_ResetError(doc_);
    const bool fixed = face.Face && FT_IS_FIXED_WIDTH(face.Face);
    return HPDF_GetFont(doc_, fixed ? "Courier" : "Helvetica", "WinAnsiEncoding");
}

void TPdfJobResources::Use(TPdfJobFont& font, std::string_view text) {
    for (const unsigned char code : text) {
        if (font.Used[code])
            continue;
        font.Used[code] = true;
        const HPDF_TextWidth width = HPDF_Font_TextWidth(font.Handle, &code, 1);
        font.Widths[code] = static_cast<int>(width.width);
    }
}

HPDF_Image TPdfJobResources::Image(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (width <= 0 || height <= 0 || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
        return nullptr;
    const auto key = std::make_tuple(width, height * (format == CAIRO_FORMAT_ARGB32 ? 1 : -1),
                                     HashPixels(cairo_image_surface_get_data(surface),
                                                cairo_image_surface_get_stride(surface), width, height));
    if (auto found = images_.find(key); found != images_.end())
        return found->second;
    HPDF_Image image = NewImage(surface);
    if (image != nullptr)
        images_.emplace(key, image);
    return image;
}

HPDF_Image TPdfJobResources::NewImage(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<HPDF_BYTE> rgb(count * 3);
    std::vector<HPDF_BYTE> coverage;
    bool translucent = false;
    if (alpha)
        coverage.resize(count);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (alpha) {
                // Cairo keeps colour multiplied by coverage.
                const unsigned a = p >> 24;
                coverage[at] = static_cast<HPDF_BYTE>(a);
                if (a != 0xFF) {
                    translucent = true;
                    if (a != 0)
                        r = r * 255 / a, g = g * 255 / a, b = b * 255 / a;
                }
            }
            rgb[at * 3] = static_cast<HPDF_BYTE>(std::min(r, 255u));
            rgb[at * 3 + 1] = static_cast<HPDF_BYTE>(std::min(g, 255u));
            rgb[at * 3 + 2] = static_cast<HPDF_BYTE>(std::min(b, 255u));
        }
    }
    HPDF_ResetError(doc_);
    HPDF_Image image = HPDF_LoadRawImageFromMem(doc_, rgb.data(), static_cast<HPDF_UINT>(width),
                                                static_cast<HPDF_UINT>(height), HPDF_CS_DEVICE_RGB, 8);
    if (image == nullptr)
        return nullptr;
    if (translucent) {
        HPDF_Image mask = HPDF_LoadRawImageFromMem(doc_, coverage.data(), static_cast<HPDF_UINT>(width),
                                                   static_cast<HPDF_UINT>(height), HPDF_CS_DEVICE_GRAY, 8);
        if (mask != nullptr)
            HPDF_Image_AddSMask(image, mask);
    }
    HPDF_ResetError(doc_);
    return image;
}

} // namespace platform::printer
