// A picture file of any of the formats, drawn, streamed and read back, and
// its JPEG frame as a PDF would take it.
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/canvas/Bitmap.h"
#include "platform/pdf/PdfImageStream.h"
#include "platform/picture/Picture.h"
#include "platform/picture/PictureData.h"

namespace fuzz {

int FuzzPicture(const std::uint8_t* data, std::size_t size) {
    namespace pp = platform::picture;
    return Guarded([&] {
        platform::pdf::JpegImage(Bytes(data, size));
        pp::TPicture picture;
        picture.LoadFromStream(Bytes(data, size));
        if (!picture.Graphic())
            return;
        platform::canvas::TBitmap target(32, 32);
        target.Canvas().StretchDraw({0, 0, 32, 32}, *picture.Graphic());
        // Read back only while small: a picture near the pixel budget costs
        // seconds under the sanitizers, twice over.
        if (static_cast<long long>(picture.Width()) * picture.Height() <= (1LL << 22)) {
            pp::TPicture again;
            pp::ReadPictureData(again, pp::WritePictureData(picture));
        }
    });
}

} // namespace fuzz
