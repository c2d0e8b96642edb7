/*
 * Turns canvases and PDFs into plain RGB pixel grids for the layer tests. Bitmaps are copied pixel
 * by pixel, PDF pages are rendered by pdftoppm and parsed from PPM, image objects are listed
 * through pdfimages, and barcodes are read back with ZXing.
 */
#include "pageengine/layers/LayerImages.h"

#include "platform/pdf/PdfReaders.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace layertests {

bool TRgb::Near(int r, int g, int b, int tolerance) const {
    return std::abs(R - r) <= tolerance && std::abs(G - g) <= tolerance && std::abs(B - b) <= tolerance;
}

TRgb TRgbImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return {};
    return Pixels[static_cast<std::size_t>(y) * Width + x];
}

TRgbImage::TBox TRgbImage::InkBox() const {
    TBox box{Width, Height, 0, 0};
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (!At(x, y).White()) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    // The box starts inverted, and each ink pixel pulls its edges outward. If no pixel is ink,
    // Right stays 0 and an empty box is returned.
    return box.Right == 0 ? TBox{} : box;
}

TRgbImage FromBitmap(const platform::canvas::TBitmap& bitmap) {
    TRgbImage image;
    image.Width = bitmap.Width();
    image.Height = bitmap.Height();
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const auto c = bitmap.Pixel(x, y);
            // The colour value holds red in its lowest byte, then green, then blue.
            image.Pixels.push_back({static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                    static_cast<int>((c >> 16) & 0xFF)});
        }
    return image;
}

TRgbImage RenderPdfPage(const std::string& file, int dpi) {
    const std::string prefix = file + ".page";
    pdfreaders::RunTool(
        {"pdftoppm", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", file, prefix});
    const std::string bytes = pdfreaders::ReadFile(prefix + ".ppm");
    TRgbImage image;
    std::istringstream in(bytes);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.Width >> image.Height >> maxValue;
    // Only 8-bit binary PPM is read; any other header gives an empty image.
    if (magic != "P6" || maxValue != 255 || image.Width <= 0 || image.Height <= 0)
        return {};
    // Skips the single whitespace byte that ends the header, before the pixel bytes.
    in.get();
    const auto offset = static_cast<std::size_t>(in.tellg());
    const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
    // A short file gives an empty image rather than a partial one.
    if (bytes.size() < offset + count * 3)
        return {};
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset + i * 3);
        image.Pixels.push_back({p[0], p[1], p[2]});
    }
    return image;
}

std::vector<int> PdfImageObjects(const std::string& file) {
    const auto list = pdfreaders::RunTool({"pdfimages", "-list", file}).Out;
    std::istringstream lines(list);
    std::string line;
    std::vector<int> objects;
    int row = 0;
    while (std::getline(lines, line)) {
        if (++row <= 2) // the heading and its rule
            continue;
        std::istringstream fields(line);
        std::vector<std::string> cells;
        for (std::string cell; fields >> cell;)
            cells.push_back(cell);
        if (cells.size() > 10)
            objects.push_back(std::atoi(cells[10].c_str())); // the "object" column
    }
    return objects;
}

std::optional<std::string> ReadBarcode(const TRgbImage& image, const std::string& format) {
    // The reader finds small symbols in large pages poorly: it gets the
    // symbol with a white margin around it.
    const auto ink = image.InkBox();
    if (ink.Right == 0)
        return std::nullopt;
    // For ink 100 wide and 50 high, the grey image is 180 by 130.
    constexpr int margin = 40;
    const int width = ink.Right - ink.Left + 2 * margin;
    const int height = ink.Bottom - ink.Top + 2 * margin;
    std::vector<std::uint8_t> grey;
    grey.reserve(static_cast<std::size_t>(width) * height);
    for (int y = ink.Top - margin; y < ink.Bottom + margin; ++y)
        for (int x = ink.Left - margin; x < ink.Right + margin; ++x) {
            const TRgb p = image.At(x, y);
            // Weighted luminance, with the weights summing to 1000.
            grey.push_back(static_cast<std::uint8_t>((p.R * 299 + p.G * 587 + p.B * 114) / 1000));
        }
    const ZXing::ImageView view(grey.data(), width, height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return result.text();
}

} // namespace layertests
