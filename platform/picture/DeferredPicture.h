#pragma once
// A picture kept as its file's bytes and decoded to pixels only when they are
// asked for, under the process's budget of decoded pictures (a picture that
// only goes into a PDF as it came is never decoded). A picture whose decoder
// can decode it smaller is drawn on rasters from pixels no fewer than the
// device pixels it covers, in eighths of its size; a vector target gets the
// whole picture. Copies share the bytes and the decoded pixels.
#include "platform/picture/RasterPicture.h"

#include <string_view>

namespace platform::canvas {
struct TPictureSource;
}

namespace platform::picture {

class TDecodedPictures;

class TDeferredPicture : public TRasterPicture {
public:
    // Decodes the data at `eighths` eighths of the picture's size (1 to 8),
    // or whole where it cannot decode smaller.
    using TDecoder = std::unique_ptr<canvas::TBitmap> (*)(std::string_view data, int eighths);

    int Width() const override { return source_->Width; }
    int Height() const override { return source_->Height; }
    const std::string& Data() const override { return source_->Data; }
    std::shared_ptr<const canvas::TBitmap> Pixels() const override;
    // A recording (a metafile, a vector recording) keeps the picture, not
    // its pixels: they are decoded under the budget when the recording is
    // played back, and let go once drawn; a metafile whose canvas knows the
    // scale it is shown at keeps the smaller picture that scale needs. Any
    // other canvas draws the pixels at once.
    void Draw(canvas::TCanvas& canvas, const canvas::TRect& rect) const override;
    // The picture as a vector target is handed it: known by its bytes, which
    // every copy shares, and carried as its file where it is a sound JPEG.
    canvas::TPictureSource Source() const;

protected:
    // Takes the bytes of a file already checked through, of a picture of that
    // size, which `decoder` turns into its pixels, smaller too where
    // `scalable`. A picture whose pixels would not fit in the budget alone is
    // refused with core::ReadError.
    TDeferredPicture(std::string_view data, int width, int height, TDecoder decoder, bool scalable = false);

private:
    struct TSource {
        TSource(std::string_view data, int width, int height, TDecoder decoder, bool scalable);
        ~TSource();
        TSource(const TSource&) = delete;
        TSource& operator=(const TSource&) = delete;

        std::string Data;
        int Width;
        int Height;
        TDecoder Decoder;
        bool Scalable;
        // Kept, so that the budget outlives every picture, static ones too.
        std::shared_ptr<TDecodedPictures> Budget;
    };
    std::shared_ptr<const TSource> source_;

    // The pixels of the source at eighths of its size, held under its budget.
    static std::shared_ptr<const canvas::TBitmap> Decoded(const TSource& source, int eighths);
    // The fewest eighths of the picture's size that cover as many device
    // pixels as the rectangle does where the canvas is shown.
    int EighthsFor(const canvas::TCanvas& canvas, const canvas::TRect& rect) const;
};

// The size of a width x height picture decoded at eighths of its size.
canvas::TSize ScaledSize(int width, int height, int eighths);

} // namespace platform::picture
