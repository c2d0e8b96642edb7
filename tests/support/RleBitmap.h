#pragma once
// A BMP file of 8-bit run-length coded pixels: a picture that claims any
// size in a few bytes. Shared by the tests and the benchmarks.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// `runs` are the coded pixels (pairs of count and palette index, escapes);
// the palette is of 0xRRGGBB colours.
inline std::string RleBitmap(int width, int height, const std::vector<std::uint32_t>& palette,
                             const std::string& runs) {
    std::string file = "BM";
    const auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * palette.size());
    put(offset + static_cast<std::uint32_t>(runs.size()), 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(8, 2);
    put(1, 4); // 8-bit run-length coding
    put(static_cast<std::uint32_t>(runs.size()), 4);
    put(0, 4);
    put(0, 4);
    put(static_cast<std::uint32_t>(palette.size()), 4);
    put(0, 4);
    for (const std::uint32_t colour : palette)
        put(colour, 4);
    return file + runs;
}

} // namespace testsupport
