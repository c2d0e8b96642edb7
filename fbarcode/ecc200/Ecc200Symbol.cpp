/*
 * Builds an ECC200 symbol from encoded data codewords. ChooseFormat picks the smallest format from
 * the preferred one up, and may drop a final C40 or Text unlatch. MakeEcc200Symbol then pads the
 * codewords to capacity and interleaves them with their check codewords. DrawModules sets the
 * finder patterns and places the stream's bits into the regions of the module matrix.
 */
#include "fbarcode/ecc200/Ecc200Symbol.h"

#include "fbarcode/common/EccCodewords.h"
#include "fbarcode/common/EccPadding.h"
#include "fbarcode/common/EccPlacement.h"
#include "fbarcode/ecc200/Ecc200Interleave.h"

namespace fbarcode {
namespace {

using ecc::PadCodeword;
using ecc::Unlatch;

// format is a TFormat number from 1 to 30.
int Capacity(int format) {
    return Ecc200FormatSize(static_cast<TFormat>(format)).DataCodewords;
}

// The first format that holds the codewords; a final unlatch of C40 or Text
// may go to fit one codeword less.
std::optional<int> ChooseFormat(TEcc200Codewords& encoded, TFormat preferred) {
    std::vector<int>& codewords = encoded.Codewords;
    const bool c40OrText = encoded.EndMode == TEncoding::E_C40 || encoded.EndMode == TEncoding::E_TEXT;
    int format = 1;
    // A preferred format that cannot hold the codewords is ignored, and the search starts from the
    // smallest format.
    if (preferred != TFormat::AUTO &&
        Capacity(static_cast<int>(preferred)) >= static_cast<int>(codewords.size())) {
        format = static_cast<int>(preferred);
    }
    for (; format <= Ecc200FormatCount; ++format) {
        const int n = static_cast<int>(codewords.size());
        const int capacity = Capacity(format);
        if (capacity >= n) {
            return format;
        }
        // Trimming is tried only for a format exactly one codeword short, and only before any
        // larger format is reached. With one pending value the unlatch sits before the byte
        // re-encoded in ASCII, so the second to last codeword is erased; with none the last is
        // dropped.
        if (c40OrText && capacity == n - 1) {
            if (encoded.PendingValues == 1 && n >= 2 &&
                codewords[static_cast<std::size_t>(n - 2)] == Unlatch) {
                codewords.erase(codewords.end() - 2);
                return format;
            }
            if (encoded.PendingValues == 0 && codewords.back() == Unlatch) {
                codewords.pop_back();
                return format;
            }
        }
    }
    return std::nullopt;
}

void DrawFinderPatterns(TModuleMatrix& matrix, const TEccSymbolSize& size) {
    // Two regions stand side by side, more form a square.
    int across = 1;
    // across is the smallest side whose square holds the regions. Two regions give 2 across and 1
    // down, four give 2 x 2, and one gives 1 x 1.
    while (across * across < size.Regions) {
        ++across;
    }
    const int down = size.Regions / across;
    const int width = size.RegionColumns + 2;
    const int height = size.RegionRows + 2;
    for (int ry = 0; ry < down; ++ry) {
        for (int rx = 0; rx < across; ++rx) {
            const int left = rx * width;
            const int top = ry * height;
            // Each region's box is two modules larger than its data. Its bottom row and left
            // column are solid, and its top row (even x) and right column (odd y) alternate.
            for (int x = 0; x < width; ++x) {
                matrix.Set(left + x, top + height - 1, true);
                if (x % 2 == 0) {
                    matrix.Set(left + x, top, true);
                }
            }
            for (int y = 0; y < height; ++y) {
                matrix.Set(left, top + y, true);
                if (y % 2 == 1) {
                    matrix.Set(left + width - 1, top + y, true);
                }
            }
        }
    }
}

TModuleMatrix DrawModules(const std::vector<int>& stream, const TEccSymbolSize& size) {
    TModuleMatrix matrix(size.Columns, size.Rows);
    DrawFinderPatterns(matrix, size);
    const int mappingRows = size.MappingRows();
    const int mappingColumns = size.MappingColumns();
    const std::vector<int> placement = PlaceEccModules(mappingRows, mappingColumns);
    for (int i = 0; i < mappingRows; ++i) {
        for (int j = 0; j < mappingColumns; ++j) {
            if (EccModuleIsDark(placement[static_cast<std::size_t>(i * mappingColumns + j)], stream)) {
                // Mapping coordinates skip the finder modules: one before the first region and two
                // at each boundary. With RegionColumns 14, j = 14 lands at x = 1 + 14 + 2 = 17.
                matrix.Set(1 + j + 2 * (j / size.RegionColumns), 1 + i + 2 * (i / size.RegionRows), true);
            }
        }
    }
    return matrix;
}

} // namespace

std::optional<TEcc200Symbol> MakeEcc200Symbol(TEcc200Codewords encoded, TFormat preferred) {
    const std::optional<int> format = ChooseFormat(encoded, preferred);
    if (!format) {
        return std::nullopt;
    }
    TEcc200Symbol symbol;
    symbol.Format = static_cast<TFormat>(*format);
    const TEccSymbolSize& size = Ecc200FormatSize(symbol.Format);
    std::vector<int>& codewords = encoded.Codewords;
    const int n = static_cast<int>(codewords.size());
    const bool c40OrText = encoded.EndMode == TEncoding::E_C40 || encoded.EndMode == TEncoding::E_TEXT;
    // When a C40 or Text stream with nothing pending exactly fills the format, its final unlatch
    // is replaced by the first pad.
    if (c40OrText && encoded.PendingValues == 0 && n == size.DataCodewords && n > 0 &&
        codewords.back() == Unlatch) {
        codewords.back() = PadCodeword;
    }
    // The first pad is plain; the ones after it pass through Pad253 with their 1-based position.
    if (static_cast<int>(codewords.size()) < size.DataCodewords) {
        codewords.push_back(PadCodeword);
    }
    while (static_cast<int>(codewords.size()) < size.DataCodewords) {
        codewords.push_back(Pad253(static_cast<int>(codewords.size()) + 1));
    }
    symbol.Matrix = DrawModules(InterleaveEcc200(codewords, size), size);
    // The stored data codewords are the padded ones, without check codewords.
    symbol.DataCodewords = std::move(codewords);
    return symbol;
}

} // namespace fbarcode
