/*
 * Streams a TPicture to and from bytes in the layout PictureData.h gives, choosing by graphic
 * class name. Writing takes the file bytes from GraphicFileData, and reading hands them back to
 * each class's FromData, so streamed data is checked as a file's would be.
 */
#include "platform/picture/PictureData.h"

#include "core/ByteReader.h"
#include "platform/canvas/Bitmap.h"
#include "platform/picture/BmpImage.h"
#include "platform/picture/GifImage.h"
#include "platform/picture/Icon.h"
#include "platform/picture/JpegImage.h"

namespace platform::picture {

namespace {

void PutCounted(std::string& out, const std::string& data) {
    // The count is little-endian: 300 bytes go out as 2C 01 00 00.
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    out += data;
}

} // namespace

std::string WritePictureData(const TPicture& picture) {
    const canvas::TGraphic* graphic = picture.Graphic();
    if (!graphic)
        return "";
    const std::string name = graphic->ClassName();
    std::string out;
    // The name's length takes one byte; ReadPictureData refuses lengths above 63.
    out.push_back(static_cast<char>(name.size()));
    out += name;
    if (name == "TBitmap" || name == "TJPEGImage")
        PutCounted(out, GraphicFileData(*graphic));
    else
        out += GraphicFileData(*graphic);
    return out;
}

void ReadPictureData(TPicture& picture, std::string_view data) {
    // Cleared first, so any failure below leaves the picture empty.
    picture.SetGraphic(std::unique_ptr<canvas::TGraphic>());
    if (data.empty())
        return;
    core::ByteReader in(data, "Picture data is not valid");
    const std::uint8_t length = in.U8();
    if (length > 63)
        in.Fail();
    const std::string name(in.Bytes(length));
    if (name == "TBitmap" || name == "TJPEGImage") {
        const std::uint32_t size = in.U32();
        const std::string_view file = in.Bytes(size);
        if (name == "TBitmap")
            picture.SetGraphic(TBmpImage::FromData(file));
        else
            picture.SetGraphic(TJPEGImage::FromData(file));
    } else if (name == "TIcon") {
        // Icon and GIF data carry no count and run to the end of the stream.
        picture.SetGraphic(TIcon::FromData(in.Bytes(in.Remaining())));
    } else if (name == "TGIFImage") {
        picture.SetGraphic(TGIFImage::FromData(in.Bytes(in.Remaining())));
    } else if (name == "TMetafile") {
        throw core::ReadError("Metafile pictures from outside are not read");
    } else {
        throw core::ReadError("Unknown graphic class " + name);
    }
}

} // namespace platform::picture
