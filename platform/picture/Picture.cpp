/*
 * Reads, writes and inspects the graphic a TPicture holds. ReadGraphicFile is the one dispatch
 * from an extension to the BMP, JPEG, GIF and icon readers, and it refuses metafiles. LoadFromFile
 * takes the extension from the file name, while LoadFromStream chooses one from the leading bytes.
 * PixelsOf, DamageOf and GraphicFileData test the graphic's class to reach bitmaps and
 * TRasterPicture members, and SaveToFile writes what GraphicFileData answers.
 */
#include "platform/picture/Picture.h"

#include "platform/picture/Limits.h"

#include "core/Exception.h"
#include "core/Text.h"
#include "platform/canvas/Bitmap.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/BmpImage.h"
#include "platform/picture/GifImage.h"
#include "platform/picture/Icon.h"
#include "platform/picture/JpegImage.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform::picture {

namespace {

// Picture files beyond this size are not pictures of a template or document.
constexpr std::streamoff maxFileSize = MaxPictureFileBytes;

// Only a dot after the last slash counts, so "dir.d/file" has no extension and gives "". The
// answer keeps the dot and is lower case, the form ReadGraphicFile compares.
std::string Extension(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return core::LowerCase(fileName.substr(dot));
}

std::string ReadFile(const std::string& fileName) {
    // Opened at the end, so tellg gives the size, which is checked against maxFileSize before the
    // buffer is allocated.
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in)
        throw core::Exception("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    const std::streamoff size = in.tellg();
    if (size < 0 || size > maxFileSize)
        throw core::ReadError("Picture file too large: " + fileName);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), size);
    if (!in)
        throw core::ReadError("Cannot read file \"" + fileName + "\"");
    return bytes;
}

} // namespace

std::unique_ptr<canvas::TGraphic> ReadGraphicFile(std::string_view extension, std::string_view bytes) {
    const std::string ext = core::LowerCase(extension);
    if (ext == ".bmp" || ext == ".dib")
        return TBmpImage::FromData(bytes);
    if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif")
        return TJPEGImage::FromData(bytes);
    if (ext == ".gif")
        return TGIFImage::FromData(bytes);
    if (ext == ".ico")
        return TIcon::FromData(bytes);
    if (ext == ".emf" || ext == ".wmf")
        throw core::Exception("Metafile pictures from outside are not read (" + ext + ")");
    throw core::Exception("Unknown picture file extension (" + ext + ")");
}

std::shared_ptr<const canvas::TBitmap> PixelsOf(const canvas::TGraphic& graphic) {
    if (const auto* bitmap = dynamic_cast<const canvas::TBitmap*>(&graphic))
        return std::shared_ptr<const canvas::TBitmap>(std::shared_ptr<void>(), bitmap);
    if (const auto* raster = dynamic_cast<const TRasterPicture*>(&graphic))
        return raster->Pixels();
    return nullptr;
}

std::string DamageOf(const canvas::TGraphic& graphic) {
    const auto* raster = dynamic_cast<const TRasterPicture*>(&graphic);
    return raster ? raster->Damage() : std::string();
}

std::string GraphicFileData(const canvas::TGraphic& graphic) {
    if (const auto* bitmap = dynamic_cast<const canvas::TBitmap*>(&graphic))
        return bitmap->FileData().empty() ? WriteBmp(*bitmap) : bitmap->FileData();
    if (const auto* raster = dynamic_cast<const TRasterPicture*>(&graphic))
        return raster->Data();
    throw core::Exception("Cannot write a picture of class " + graphic.ClassName());
}

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string ext = Extension(fileName);
    if (ext == ".emf" || ext == ".wmf")
        ReadGraphicFile(ext, ""); // refuses before the file is read
    // graphic_ changes only after ReadGraphicFile returns, so a failed read keeps the picture's
    // previous graphic.
    graphic_ = ReadGraphicFile(ext, ReadFile(fileName));
}

void TPicture::LoadFromStream(std::string_view bytes) {
    const auto starts = [&](std::string_view magic) { return bytes.substr(0, magic.size()) == magic; };
    // The icon magic holds NUL bytes, so it is given with its length; built from the literal alone
    // it would be empty and match every input. Data shorter than a magic compares unequal.
    if (starts("BM"))
        graphic_ = ReadGraphicFile(".bmp", bytes);
    else if (starts("\xFF\xD8"))
        graphic_ = ReadGraphicFile(".jpg", bytes);
    else if (starts("GIF8"))
        graphic_ = ReadGraphicFile(".gif", bytes);
    else if (starts(std::string_view("\0\0\1\0", 4)))
        graphic_ = ReadGraphicFile(".ico", bytes);
    else
        throw core::ReadError("Unknown picture format");
}

void TPicture::SaveToFile(const std::string& fileName) const {
    if (!graphic_)
        throw core::Exception("Cannot save an empty picture");
    // The data is taken before the file is opened, so a graphic that cannot be written fails
    // without truncating an existing file.
    const std::string data = GraphicFileData(*graphic_);
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out)
        throw core::Exception("Cannot write file \"" + fileName + "\"");
}

} // namespace platform::picture
