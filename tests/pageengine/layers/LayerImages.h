#pragma once
// What the layer tests look at: a painted bitmap or a PDF page rendered by
// poppler, as RGB pixels, the images pdfimages lists, and barcodes zxing-cpp
// reads from either.
#include "platform/canvas/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace layertests {

struct TRgb {
    int R = 255, G = 255, B = 255;
    bool Dark() const { return R < 100 && G < 100 && B < 100; }
    bool White() const { return R > 240 && G > 240 && B > 240; }
    bool Near(int r, int g, int b, int tolerance = 12) const;
};

struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<TRgb> Pixels;
    TRgb At(int x, int y) const;
    // The smallest rectangle holding every pixel that is not white, as
    // left, top, right and bottom (exclusive); all 0 for a white image.
    struct TBox {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    TBox InkBox() const;
};

TRgbImage FromBitmap(const platform::canvas::TBitmap& bitmap);
// The first page of a PDF rendered by pdftoppm at dpi dots per inch (72: one
// pixel per page unit); an empty image when it cannot be rendered.
TRgbImage RenderPdfPage(const std::string& file, int dpi = 72);
// The object numbers of the images drawn on all pages, one per drawing.
std::vector<int> PdfImageObjects(const std::string& file);
// The text of the barcode zxing-cpp finds in the image (any rotation), of a
// format named as zxing-cpp names it ("Code39", "DataMatrix", ...).
std::optional<std::string> ReadBarcode(const TRgbImage& image, const std::string& format);

} // namespace layertests
