#include "platform/picture/GifImage.h"

#include "core/Exception.h"
#include "platform/picture/Limits.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace platform::picture {

namespace {

struct Source {
    std::string_view Data;
    std::size_t Position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, length)),
                                                    source->Data.size() - source->Position);
    std::memcpy(buffer, source->Data.data() + source->Position, count);
    source->Position += count;
    return static_cast<int>(count);
}

std::string Reason(int error) {
    const char* text = GifErrorString(error);
    return text ? std::string(": ") + text : std::string();
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

} // namespace

std::unique_ptr<TGIFImage> TGIFImage::FromData(std::string_view data) {
    if (data.size() < 13 || data.substr(0, 3) != "GIF")
        throw core::ReadError("GIF image is not valid");
    Source source{data};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif)
        throw core::ReadError("GIF image is not valid" + Reason(error));
    if (AbsurdSize(gif->SWidth, gif->SHeight))
        throw core::ReadError("GIF image size refused");
    if (DGifSlurp(gif.get()) != GIF_OK && gif->ImageCount == 0)
        throw core::ReadError("GIF image is not valid" + Reason(gif->Error));
    if (gif->ImageCount < 1)
        throw core::ReadError("GIF image holds no picture");
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!map || !image.RasterBits)
        throw core::ReadError("GIF image is not valid");
    int transparent = -1;
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif.get(), 0, &control) == GIF_OK)
        transparent = control.TransparentColor;

    auto picture = std::make_unique<TGIFImage>();
    picture->data_.assign(data);
    picture->bitmap_.SetSize(gif->SWidth, gif->SHeight);
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
        const int py = d.Top + y;
        if (py < 0 || py >= gif->SHeight)
            continue;
        std::uint32_t* row = picture->bitmap_.ScanLine(py);
        for (int x = 0; x < d.Width; ++x) {
            const int px = d.Left + x;
            if (px < 0 || px >= gif->SWidth)
                continue;
            const int index = image.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
            if (index == transparent || index >= map->ColorCount)
                continue;
            const GifColorType& c = map->Colors[index];
            row[px] = 0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
        }
    }
    picture->bitmap_.PixelsChanged();
    return picture;
}

} // namespace platform::picture
