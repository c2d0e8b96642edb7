#pragma once
// A bitmap in memory: 24-bit colour, 1-bit black and white, or 32-bit
// colour with coverage (where a pixel is not covered, what the bitmap is
// drawn over shows through), with a canvas that draws on it and pixel
// access. A new or resized bitmap is white, fully covered.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphic.h"

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::canvas {

enum class TPixelFormat { pf1bit, pf24bit, pf32bit };

class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    // Changing to 1 bit turns every pixel black or white; leaving 32 bits
    // puts every pixel over white.
    TPixelFormat PixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat format);

    TCanvas& Canvas();

    // A 1-bit bitmap answers black or white only, a 32-bit one the colour
    // over white.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Rows of 0x00RRGGBB pixels in native order, top row first; in a 32-bit
    // bitmap 0xAARRGGBB, A the coverage (0 none, 255 full) and the colour
    // multiplied by it, as cairo keeps it.
    const std::uint32_t* ScanLine(int y) const;
    std::uint32_t* ScanLine(int y);
    // To be called after writing through ScanLine.
    void PixelsChanged();

    std::string ClassName() const override { return "TBitmap"; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // The bytes of the file the bitmap was read from, so that it is written
    // back as it came; empty for a bitmap made here and once its pixels,
    // size or format change.
    const std::string& FileData() const { return fileData_; }
    void SetFileData(std::string data) { fileData_ = std::move(data); }

    // The cairo surface that holds the pixels (null while empty).
    cairo_surface_t* Surface() const { return surface_; }

private:
    void Threshold();
    // Takes a new surface in place of the old one; a canvas in use keeps its
    // pen, brush, font and transform.
    void Replace(cairo_surface_t* surface, int width, int height);

    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = TPixelFormat::pf24bit;
    cairo_surface_t* surface_ = nullptr;
    std::unique_ptr<TCanvas> canvas_;
    std::string fileData_;
};

// Draws an image surface stretched over a rectangle of a canvas, pixels
// repeated rather than blended, as bitmaps are stretched.
void DrawSurface(TCanvas& canvas, cairo_surface_t* surface, int width, int height, const TRect& rect);
// Paints a pattern of an image of that size stretched over a rectangle of a
// canvas that is no vector target, pixels repeated rather than blended.
void PaintImagePattern(TCanvas& canvas, cairo_pattern_t* pattern, int width, int height, const TRect& rect);

} // namespace platform::canvas
