#pragma once
// A picture kept as its file's bytes and decoded to pixels only when they are
// asked for, under the process's budget of decoded pictures (a picture that
// only goes into a PDF as it came is never decoded). Copies share the bytes
// and the decoded pixels.
#include "platform/picture/RasterPicture.h"

#include <string_view>

namespace platform::canvas {
struct TPictureSource;
}

namespace platform::picture {

class TDecodedPictures;

class TDeferredPicture : public TRasterPicture {
public:
    using TDecoder = std::unique_ptr<canvas::TBitmap> (*)(std::string_view data);

    int Width() const override { return source_->Width; }
    int Height() const override { return source_->Height; }
    const std::string& Data() const override { return source_->Data; }
    std::shared_ptr<const canvas::TBitmap> Pixels() const override;
    // A recording (a metafile, a vector recording) keeps the picture, not
    // its pixels: they are decoded under the budget when the recording is
    // played back, and let go once drawn. Any other canvas draws the pixels
    // at once.
    void Draw(canvas::TCanvas& canvas, const canvas::TRect& rect) const override;
    // The picture as a vector target is handed it: known by its bytes, which
    // every copy shares, and carried as its file where it is a sound JPEG.
    canvas::TPictureSource Source() const;

protected:
    // Takes the bytes of a file already checked through, of a picture of that
    // size, which `decoder` turns into its pixels. A picture whose pixels
    // would not fit in the budget alone is refused with core::ReadError.
    TDeferredPicture(std::string_view data, int width, int height, TDecoder decoder);

private:
    struct TSource {
        TSource(std::string_view data, int width, int height, TDecoder decoder);
        ~TSource();
        TSource(const TSource&) = delete;
        TSource& operator=(const TSource&) = delete;

        std::string Data;
        int Width;
        int Height;
        TDecoder Decoder;
        // Kept, so that the budget outlives every picture, static ones too.
        std::shared_ptr<TDecodedPictures> Budget;
    };
    std::shared_ptr<const TSource> source_;

    // The pixels of the source, held under its budget.
    static std::shared_ptr<const canvas::TBitmap> Decoded(const TSource& source);
};

} // namespace platform::picture
