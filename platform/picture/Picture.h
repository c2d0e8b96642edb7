#pragma once
// A holder of one graphic (bitmap, JPEG, GIF, icon or metafile), or none.
// Files are read by their extension; metafile files from outside are refused.
#include "platform/canvas/Graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::canvas {
class TBitmap;
}

namespace platform::picture {

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other) { Assign(other); }
    TPicture& operator=(const TPicture& other) {
        Assign(other);
        return *this;
    }
    virtual ~TPicture() = default;

    canvas::TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<canvas::TGraphic> graphic) { graphic_ = std::move(graphic); }
    // Holds a copy of the graphic (none for null).
    void SetGraphic(const canvas::TGraphic* graphic) { graphic_ = graphic ? graphic->Clone() : nullptr; }
    void Assign(const TPicture& other) { SetGraphic(other.Graphic()); }
    // Hands the graphic over without a copy, leaving none.
    std::unique_ptr<canvas::TGraphic> ReleaseGraphic() { return std::move(graphic_); }

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Reads a file, choosing the format by its extension (".bmp", ".jpg",
    // ".jpeg", ".jpe", ".jfif", ".gif", ".ico"); fails with core::Exception.
    void LoadFromFile(const std::string& fileName);
    // Reads a picture from the bytes of a stream, telling the format by its
    // first bytes (BMP, JPEG, GIF, icon); anything else is refused.
    void LoadFromStream(std::string_view bytes);
    // Writes BMP, JPEG, GIF or icon data in the graphic's own format.
    void SaveToFile(const std::string& fileName) const;

private:
    std::unique_ptr<canvas::TGraphic> graphic_;
};

// Reads the graphic a file's bytes hold, told by its extension (with dot).
std::unique_ptr<canvas::TGraphic> ReadGraphicFile(std::string_view extension, std::string_view bytes);

// The pixels of a bitmap or of a picture, decoded when they are not held,
// valid for as long as the answer is kept (a bitmap's for as long as the
// bitmap lives); null for a metafile.
std::shared_ptr<const canvas::TBitmap> PixelsOf(const canvas::TGraphic& graphic);

// Why a decoded picture shows less than its file should hold (see
// TRasterPicture::Damage); empty for a sound picture and any other graphic.
std::string DamageOf(const canvas::TGraphic& graphic);

// The bytes of a graphic in its own file format.
std::string GraphicFileData(const canvas::TGraphic& graphic);

} // namespace platform::picture
