// The image layer's record in the binary document files.
#include "pageengine/files/LayerRecord.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "platform/picture/Picture.h"

namespace pageengine {

namespace pp = platform::picture;

namespace {

constexpr std::size_t fixedPartSize = 37;

// The extension of an own picture the record can bring back, as the reader
// passes it to the picture reader; empty for any other.
std::string ReadableExtension(const std::string& fileExt) {
    if (fileExt == ".BMP")
        return ".bmp";
    if (fileExt == ".JPG" || fileExt == ".JPEG")
        return ".jpg";
    return "";
}

} // namespace

void TZorvImage::SaveToStream(TDocumentWriter& stream) {
    const bool ownPicture = ownPicture_ && ownPicture_->Graphic();
    WriteKindByte(stream, TLayerKind::Image);
    WriteLocation(stream, Location);
    stream.Int32(ResourceIndex);
    stream.Byte(ownPicture ? 1 : 0);
    stream.String(Name);
    stream.String(FileExt);
    if (ownPicture)
        stream.String(pp::GraphicFileData(*ownPicture_->Graphic()));
}

void TZorvImage::LoadFromStream(int version, TDocumentReader& stream) {
    TDocumentReader fixed(stream.Raw(fixedPartSize));
    SetLocation(ReadLocation(fixed));
    ResourceIndex = fixed.Int32();
    const bool ownPicture = fixed.Byte() != 0;
    Name = stream.String();
    if (version >= 2)
        FileExt = stream.String();
    if (!ownPicture)
        return;
    const std::string_view data = stream.Block();
    const std::string extension = ReadableExtension(FileExt);
    if (extension.empty())
        return;
    auto picture = std::make_unique<pp::TPicture>();
    picture->SetGraphic(pp::ReadGraphicFile(extension, data));
    ownPicture_ = std::move(picture);
}

} // namespace pageengine
