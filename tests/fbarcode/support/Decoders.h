#pragma once
// Reading our symbols back with decoders nobody here wrote: zxing-cpp and zbar
// on an 8-bit grey bitmap (0 black, 255 white).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fbarcode::testing {

struct TGreyBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    TGreyBitmap(int width, int height)
        : Width(width), Height(height), Pixels(std::size_t(width) * height, 255) {}
    std::uint8_t& At(int x, int y) { return Pixels[std::size_t(y) * Width + x]; }
};

struct TDecoded {
    std::string Text;                // the decoded bytes
    std::string SymbologyIdentifier; // "]C1" and the like (zxing only)
};

// The zxing-cpp format by its name ("ITF", "Code39", "Code93", "Code128",
// "Codabar", "EAN-8", "EAN-13", "UPC-A", "UPC-E").
// requireAddOn asks for an EAN/UPC symbol with its 2- or 5-digit add-on.
std::optional<TDecoded> DecodeWithZxing(const TGreyBitmap& bitmap, const std::string& format,
                                        bool code39FullAscii = false, bool requireAddOn = false);

// The zbar symbology by its number (zbar_symbol_type_t).
std::optional<TDecoded> DecodeWithZbar(const TGreyBitmap& bitmap, int symbology);

} // namespace fbarcode::testing
