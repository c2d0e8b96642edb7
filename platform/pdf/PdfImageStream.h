#pragma once
// The pixels of an image surface as the streams of a PDF image: its colour
// as 8-bit RGB rows, top row first, compressed with Flate, and, where the
// surface has coverage that is not full, its coverage as an 8-bit grey soft
// mask compressed the same way. Rows go into deflate one at a time, so
// encoding costs the compressed streams and a row, not a copy of the picture.
//
// A picture is known by its content: a digest of the rows it is written
// from. The digest is kept with the surface until the surface is next
// flushed or drawn on (which cairo requires before any change), so a picture
// drawn again unchanged is not read again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::pdf {

struct TEncodedImage {
    int Width = 0;
    int Height = 0;
    int Components = 3; // 1 DeviceGray, 3 DeviceRGB, 4 DeviceCMYK
    int Bits = 8;
    bool Jpeg = false; // the stream is a JPEG file, else Flate-compressed rows
    std::string Stream;
    std::shared_ptr<const TEncodedImage> SoftMask;

    std::size_t Bytes() const { return Stream.size() + (SoftMask ? SoftMask->Bytes() : 0); }
};

// What tells one picture from another: its size, whether it has coverage,
// and the digest of its rows.
struct TImageKey {
    int Width = 0;
    int Height = 0;
    bool Alpha = false;
    std::array<std::uint8_t, 32> Digest{};

    auto operator<=>(const TImageKey&) const = default;
};

// True for an image surface of 24-bit colour, with or without coverage, that
// holds at least one pixel: the surfaces this file encodes.
bool EncodableSurface(cairo_surface_t* surface);

TImageKey ImageKeyOf(cairo_surface_t* surface);

// Cairo keeps colour multiplied by coverage; the PDF gets it unmultiplied
// and the coverage as a soft mask where any pixel is not fully covered.
std::shared_ptr<const TEncodedImage> EncodeSurface(cairo_surface_t* surface);

// A JPEG file as the stream of its image, with the size, components and
// precision of its frame header; null when the header cannot be found or
// describes a frame PDF readers do not take (arithmetic-coded, lossless,
// hierarchical, not 8-bit, or a number of components a PDF cannot show).
std::shared_ptr<const TEncodedImage> JpegImage(std::string_view jpeg);

} // namespace platform::pdf
