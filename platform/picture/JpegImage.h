#pragma once
// A JPEG picture: its original bytes, checked with libjpeg when read and
// decoded to pixels only when they are first asked for (a picture that only
// goes into a PDF is never decoded).
#include "platform/picture/RasterPicture.h"

#include <mutex>
#include <string_view>

namespace platform::picture {

class TJPEGImage : public TRasterPicture {
public:
    TJPEGImage() = default;
    // The copy keeps the bytes and size and decodes on its own when asked.
    TJPEGImage(const TJPEGImage& other);
    TJPEGImage& operator=(const TJPEGImage&) = delete;

    // Checks JPEG data through to its end: data libjpeg cannot read fails
    // with core::ReadError; data it reads past damage (cut short, corrupt) is
    // taken, with Damage() giving the library's first warning.
    static std::unique_ptr<TJPEGImage> FromData(std::string_view data);
    // Compresses a bitmap (quality 0 to 100).
    static std::unique_ptr<TJPEGImage> FromBitmap(const canvas::TBitmap& bitmap, int quality = 90);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const canvas::TBitmap& Bitmap() const override;

    std::string ClassName() const override { return "TJPEGImage"; }
    std::unique_ptr<canvas::TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

private:
    int width_ = 0;
    int height_ = 0;
    mutable std::once_flag decoded_;
    mutable canvas::TBitmap pixels_;
};

} // namespace platform::picture
