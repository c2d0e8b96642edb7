#include "platform/picture/JpegImage.h"

#include "core/Exception.h"
#include "platform/picture/Limits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace platform::picture {

namespace {

struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    char Warning[JMSG_LENGTH_MAX]; // the first warning: data cut short or corrupt
};

void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

void OnMessage(j_common_ptr) {}

// Warnings (level -1) are the library going on over damaged data; the first
// is kept. Trace messages are dropped.
void OnEmit(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (info->err->num_warnings++ == 0)
        (*info->err->format_message)(info, errors->Warning);
}

// A white bitmap of the size; false with the reason when it cannot be had.
bool SizeBitmap(canvas::TBitmap& bitmap, int width, int height, char* message) {
    try {
        bitmap.SetSize(width, height);
        return true;
    } catch (const core::Exception& error) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.Message().c_str());
        return false;
    }
}

// Reads JPEG data through libjpeg. With a bitmap, decodes into it at eighths
// of the picture's size (8: whole), each row as the library hands it over,
// so no second copy of the pixels is made. Without one, only checks the data
// through to its end, decoding at an eighth of the size so that no pixels
// are kept. Answers the picture's size
// and the first warning (empty when the data is sound), or false with the
// library's message on failure. Nothing with a destructor lives in this
// frame across setjmp.
bool Read(std::string_view data, canvas::TBitmap* bitmap, int eighths, std::vector<unsigned char>& line,
          int& width, int& height, char* message, char* warning) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.output_message = OnMessage;
    errors.Base.emit_message = OnEmit;
    errors.Message[0] = 0;
    errors.Warning[0] = 0;
    if (setjmp(errors.Jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.Message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (AbsurdSize(info.image_width, info.image_height)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "JPEG image size %ux%u refused", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    if (bitmap == nullptr) {
        info.scale_num = 1;
        info.scale_denom = 8;
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    } else if (eighths > 0 && eighths < 8) {
        info.scale_num = static_cast<unsigned>(eighths);
        info.scale_denom = 8;
    }
    jpeg_start_decompress(&info);
    const int columns = static_cast<int>(info.output_width);
    const int components = info.output_components;
    // Rows the data does not reach stay white.
    if (bitmap != nullptr && !SizeBitmap(*bitmap, columns, static_cast<int>(info.output_height), message)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    line.assign(static_cast<std::size_t>(columns) * components, 0);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        unsigned char* in = line.data();
        jpeg_read_scanlines(&info, &in, 1);
        if (bitmap == nullptr)
            continue;
        std::uint32_t* out = bitmap->ScanLine(y);
        for (int x = 0; x < columns; ++x) {
            unsigned r = 0, g = 0, b = 0;
            if (components == 4) {
                // Adobe writes CMYK inverted.
                const unsigned k = line[4 * x + 3];
                r = line[4 * x] * k / 255, g = line[4 * x + 1] * k / 255, b = line[4 * x + 2] * k / 255;
            } else if (components == 3) {
                r = line[3 * x], g = line[3 * x + 1], b = line[3 * x + 2];
            } else {
                r = g = b = line[x];
            }
            out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    if (bitmap != nullptr)
        bitmap->PixelsChanged();
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::snprintf(warning, JMSG_LENGTH_MAX, "%s", errors.Warning);
    return true;
}

bool Encode(const std::vector<unsigned char>& rgb, int width, int height, int quality, unsigned char** buffer,
            unsigned long* size, char* message) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.output_message = OnMessage;
    if (setjmp(errors.Jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.Message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row =
            const_cast<unsigned char*>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// The pixels of data checked through already, at eighths of its size.
std::unique_ptr<canvas::TBitmap> Decode(std::string_view data, int eighths) {
    std::vector<unsigned char> line;
    char message[JMSG_LENGTH_MAX] = {};
    char warning[JMSG_LENGTH_MAX] = {};
    int width = 0, height = 0;
    auto pixels = std::make_unique<canvas::TBitmap>();
    if (!Read(data, pixels.get(), eighths, line, width, height, message, warning))
        throw core::ReadError(std::string("JPEG error: ") + message);
    return pixels;
}

} // namespace

TJPEGImage::TJPEGImage(TChecked, std::string_view data, int width, int height)
    : TDeferredPicture(data, width, height, Decode, true) {}

std::unique_ptr<TJPEGImage> TJPEGImage::FromData(std::string_view data) {
    std::vector<unsigned char> line;
    char message[JMSG_LENGTH_MAX] = {};
    char warning[JMSG_LENGTH_MAX] = {};
    int width = 0, height = 0;
    if (!Read(data, nullptr, 8, line, width, height, message, warning))
        throw core::ReadError(std::string("JPEG error: ") + message);
    auto image = std::make_unique<TJPEGImage>(TChecked{}, data, width, height);
    image->damage_ = warning;
    return image;
}

std::unique_ptr<TJPEGImage> TJPEGImage::FromBitmap(const canvas::TBitmap& bitmap, int quality) {
    const int width = bitmap.Width(), height = bitmap.Height();
    if (width <= 0 || height <= 0)
        throw core::Exception("Cannot compress an empty bitmap");
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = bitmap.ScanLine(y);
        unsigned char* out = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            out[3 * x] = (row[x] >> 16) & 0xFF;
            out[3 * x + 1] = (row[x] >> 8) & 0xFF;
            out[3 * x + 2] = row[x] & 0xFF;
        }
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = Encode(rgb, width, height, quality, &buffer, &size, message);
    std::string data;
    if (ok && buffer)
        data.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    if (!ok)
        throw core::Exception(std::string("JPEG error: ") + message);
    return FromData(data);
}

} // namespace platform::picture
