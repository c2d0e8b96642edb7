#include "platform/picture/GifImage.h"

#include "core/Exception.h"
#include "platform/picture/Limits.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <vector>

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

// The records are read one at a time up to the first frame, the one shown;
// later frames are never decoded, and the first is decoded row by row.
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
    const auto fail = [&]() -> core::ReadError {
        return core::ReadError("GIF image is not valid" + Reason(gif->Error));
    };

    int transparent = -1;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            throw fail();
        if (record == TERMINATE_RECORD_TYPE)
            throw core::ReadError("GIF image holds no picture");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK)
                throw fail();
            GraphicsControlBlock control;
            if (code == GRAPHICS_EXT_FUNC_CODE && block &&
                DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparent = control.TransparentColor;
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK)
                    throw fail();
            }
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
    }
    if (DGifGetImageDesc(gif.get()) != GIF_OK)
        throw fail();
    const GifImageDesc& d = gif->Image;
    // The rows decoded: all of an interlaced frame, else those down to the
    // screen's bottom; each the frame's width.
    const long long rows = d.Interlace ? d.Height : std::clamp<long long>(gif->SHeight - d.Top, 0, d.Height);
    if (d.Width <= 0 || d.Height <= 0 || (rows > 0 && AbsurdSize(d.Width, rows)))
        throw core::ReadError("GIF image size refused");
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map)
        throw core::ReadError("GIF image is not valid");

    auto picture = std::make_unique<TGIFImage>();
    // Pixels of the transparent colour show what the picture is drawn over.
    if (transparent >= 0)
        picture->bitmap_.SetPixelFormat(canvas::TPixelFormat::pf32bit);
    picture->bitmap_.SetSize(gif->SWidth, gif->SHeight);
    std::vector<GifPixelType> line(static_cast<std::size_t>(d.Width));
    // Interlaced frames store every 8th row, then the 4th, 2nd and 1st between.
    static constexpr int passStart[] = {0, 4, 2, 1};
    static constexpr int passStep[] = {8, 8, 4, 2};
    // A frame cut short shows the rows it holds; rows below the screen of a
    // frame that is not interlaced are not decoded at all.
    const int passes = d.Interlace ? 4 : 1;
    bool complete = true;
    for (int pass = 0; pass < passes && complete; ++pass) {
        const int first = d.Interlace ? passStart[pass] : 0;
        const int step = d.Interlace ? passStep[pass] : 1;
        for (int y = first; y < d.Height; y += step) {
            if (!d.Interlace && d.Top + y >= gif->SHeight)
                break;
            if (DGifGetLine(gif.get(), line.data(), d.Width) != GIF_OK) {
                complete = false;
                picture->damage_ = "GIF image is cut short" + Reason(gif->Error);
                break;
            }
            const int py = d.Top + y;
            if (py < 0 || py >= gif->SHeight)
                continue;
            std::uint32_t* row = picture->bitmap_.ScanLine(py);
            for (int x = 0; x < d.Width; ++x) {
                const int px = d.Left + x;
                if (px < 0 || px >= gif->SWidth)
                    continue;
                const int index = line[static_cast<std::size_t>(x)];
                if (index == transparent) {
                    row[px] = 0; // not covered
                    continue;
                }
                if (index >= map->ColorCount)
                    continue;
                const GifColorType& c = map->Colors[index];
                row[px] = 0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
            }
        }
    }
    picture->bitmap_.PixelsChanged();
    picture->data_.assign(data);
    return picture;
}

} // namespace platform::picture
