/*
 * Converts a bitmap into a one-page APF file: every fax pixel samples the nearest bitmap pixel, is
 * thresholded to black or white, and each finished row goes to the Modified Huffman coder. The
 * coded bytes are then written behind a file header and a page header.
 */
#include "platform/fax/FaxConverter.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/Rounding.h"
#include "platform/fax/ModifiedHuffman.h"
#include "platform/system/FileNames.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform::fax {
namespace {

constexpr double ScreenPixelsPerInch = 96.0;

bool IsDark(std::uint32_t pixel) {
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // Weighted brightness scaled by 1000: 0x7F7F7F gives 127000 and is dark, while 0x808080 gives
    // 128000 and stays white.
    return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

// For each fax column the bitmap column it samples, or -1 past the bitmap.
std::vector<int> SourceColumns(int faxWidth, int bitmapWidth, double scale) {
    std::vector<int> columns(static_cast<std::size_t>(faxWidth));
    for (int x = 0; x < faxWidth; ++x) {
        // Pixel centres mapped back: at scale 2.125 on an 800-pixel bitmap, column 1699 samples
        // 799, and columns 1700 to 1727 get -1 and print white.
        const int source = static_cast<int>((x + 0.5) / scale);
        columns[static_cast<std::size_t>(x)] = source < bitmapWidth ? source : -1;
    }
    return columns;
}

} // namespace

void TFaxConverter::ConvertBitmap(const platform::canvas::TBitmap& bitmap) const {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (width <= 0 || height <= 0)
        throw core::Exception("Cannot convert an empty bitmap to a fax");
    const int faxWidth = PixelsPerRow(Width);
    const double across =
        std::min(PixelsPerInch / ScreenPixelsPerInch, static_cast<double>(faxWidth) / width);
    // Rows keep the same inch: at 2.125 across and 98 rows per inch this is about 1.02 fax rows
    // per bitmap row.
    const double down = across * RowsPerInch(Resolution) / PixelsPerInch;
    const double rowsWanted = std::max(1.0, static_cast<double>(core::RoundHalfEven(height * down)));
    if (rowsWanted > std::numeric_limits<std::int32_t>::max())
        throw core::Exception("Bitmap too tall for a fax page");
    const int rows = static_cast<int>(rowsWanted);

    const auto columns = SourceColumns(faxWidth, width, across);
    TModifiedHuffmanCoder coder;
    std::vector<std::uint8_t> faxRow(static_cast<std::size_t>(faxWidth));
    for (int y = 0; y < rows; ++y) {
        // Clamped because rounding the row count up can make the last fax row sample one row past
        // the bitmap.
        const int sourceRow = std::min(height - 1, static_cast<int>((y + 0.5) / down));
        const std::uint32_t* pixels = bitmap.ScanLine(sourceRow);
        for (int x = 0; x < faxWidth; ++x) {
            const int source = columns[static_cast<std::size_t>(x)];
            faxRow[static_cast<std::size_t>(x)] = source >= 0 && IsDark(pixels[source]) ? 1 : 0;
        }
        coder.AddRow(faxRow);
    }
    coder.EndPage();

    const auto& data = coder.Bytes();
    // The page header stores DataLength in 32 bits.
    if (data.size() > std::numeric_limits<std::uint32_t>::max())
        throw core::Exception("Fax page too large");
    TApfPageHeader page;
    page.DataLength = static_cast<std::uint32_t>(data.size());
    page.Width = static_cast<std::uint32_t>(faxWidth);
    page.Rows = static_cast<std::uint32_t>(rows);
    page.Resolution = Resolution;
    const auto fileHeader = NewApfHeader(1);
    const auto pageHeader = EncodePageHeader(page);

    // The file header, page header and coded rows are written in that order, and Commit comes only
    // after all three.
    core::AtomicFile file(platform::system::NameToDisk(OutFileName));
    file.Write(fileHeader.data(), fileHeader.size());
    file.Write(pageHeader.data(), pageHeader.size());
    file.Write(data.data(), data.size());
    file.Commit();
}

} // namespace platform::fax
