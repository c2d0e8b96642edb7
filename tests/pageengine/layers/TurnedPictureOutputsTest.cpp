// A turned picture on the outputs that record pages (TIFF, print) against the
// PDF: what lies beneath shows through the picture's transparent colour and
// around the turned picture alike.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerDocument.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"
#include "support/PdfJobPrinter.h"

#include <gtest/gtest.h>

#include <tiffio.h>

using namespace pageengine;
using layertests::TRgb;
using layertests::TRgbImage;
using platform::canvas::RGB;

namespace {

namespace pr = platform::printer;

// The first directory of a TIFF file as RGB pixels.
TRgbImage ReadTiff(const std::string& file) {
    TRgbImage image;
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    if (tiff == nullptr)
        return image;
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    if (TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        image.Width = static_cast<int>(width);
        image.Height = static_cast<int>(height);
        for (const std::uint32_t p : raster)
            image.Pixels.push_back({static_cast<int>(TIFFGetR(p)), static_cast<int>(TIFFGetG(p)),
                                    static_cast<int>(TIFFGetB(p))});
    }
    TIFFClose(tiff);
    return image;
}

// A printer of 96 dots per inch whose page is the document's, so a page unit
// is a dot; its job is written as the PDF a scheduler gets and rendered back.
class TPagePrinter {
public:
    explicit TPagePrinter(int side) {
        auto backEnd = std::make_unique<testsupport::TPdfJobPrinterBackEnd>();
        backEnd->AddPrinter("Page", {96, 96, side, side});
        printers_ = backEnd.get();
        pr::Printer().SetBackEnd(std::move(backEnd));
    }
    ~TPagePrinter() { pr::Printer().SetBackEnd(nullptr); }
    TPagePrinter(const TPagePrinter&) = delete;
    TPagePrinter& operator=(const TPagePrinter&) = delete;

    TRgbImage Printed(TZorvPaintBox& box) {
        box.Print("Page", "turned");
        if (printers_->Jobs().size() != 1 || printers_->Jobs().back().Pages.empty())
            return {};
        return layertests::FromBitmap(*printers_->Jobs().back().Pages[0]);
    }

private:
    pr::TMemoryPrinterBackEnd* printers_;
};

constexpr int kSide = 300;
constexpr TRgbImage::TBox kArea{60, 20, 240, 220}; // around the turned picture

// Where the PDF shows the red beneath, an output that shows white has erased it.
int ErasedPixels(const TRgbImage& output, const TRgbImage& pdf) {
    int erased = 0;
    for (int y = kArea.Top; y < kArea.Bottom; ++y)
        for (int x = kArea.Left; x < kArea.Right; ++x)
            if (pdf.At(x, y).Near(255, 0, 0, 40) && output.At(x, y).White())
                ++erased;
    return erased;
}

// The pixels of the area that differ from the PDF's by more than a third of
// the range in a channel: the picture's edges, sampled a little apart.
int DifferentPixels(const TRgbImage& output, const TRgbImage& pdf) {
    int different = 0;
    for (int y = kArea.Top; y < kArea.Bottom; ++y)
        for (int x = kArea.Left; x < kArea.Right; ++x) {
            const TRgb a = output.At(x, y), b = pdf.At(x, y);
            if (std::abs(a.R - b.R) > 85 || std::abs(a.G - b.G) > 85 || std::abs(a.B - b.B) > 85)
                ++different;
        }
    return different;
}

} // namespace

TEST(TurnedPictureOutputs, WhatLiesBeneathShowsThroughTheHoleAndAroundTheTurnedPictureAsInThePdf) {
    platform::picture::TPicture gif;
    gif.LoadFromFile(std::string(IMPAGINEX_FIXTURES) + "/pictures/transparent-hole.gif");
    for (const float angle : {30.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        layertests::TLayerDocument doc(kSide);
        auto& red = NewLayer<TZorvShape>(doc.box, 0);
        red.SetLocation({0, 0, kSide, kSide});
        red.Pen().SetColor(RGB(255, 0, 0));
        red.Brush().SetColor(RGB(255, 0, 0));
        red.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
        auto& image = NewLayer<TZorvImage>(doc.box, 0);
        image.LoadFromResource(doc.box.AddResourceFromPicture(gif));
        image.SetLocation({100, 100, 180, 160}); // 8 x 6 pixels, 10 units each
        image.Angle = angle;

        const TRgbImage pdf = layertests::RenderPdfPage(doc.Export());
        doc.box.TIFF(0, 0, 100, doc.folder / "page.tif");
        const TRgbImage tiff = ReadTiff(doc.folder / "page.tif");
        TPagePrinter printer(kSide);
        const TRgbImage printed = printer.Printed(doc.box);
        ASSERT_EQ(pdf.Width, kSide);
        ASSERT_EQ(tiff.Width, kSide);
        ASSERT_EQ(printed.Width, kSide);

        // The hole, pixel (3, 2) of the picture, turned about the top-left
        // corner, is red on every output.
        const double a = angle * std::numbers::pi / 180;
        const int holeX = static_cast<int>(100 + 35 * std::cos(a) + 25 * std::sin(a));
        const int holeY = static_cast<int>(100 - 35 * std::sin(a) + 25 * std::cos(a));
        for (const TRgbImage* output : {&pdf, &tiff, &printed})
            EXPECT_TRUE(output->At(holeX, holeY).Near(255, 0, 0, 2));
        // The picture itself is drawn: its dark blue pixel (0, 0).
        const int cornerX = static_cast<int>(100 + 5 * std::cos(a) + 5 * std::sin(a));
        const int cornerY = static_cast<int>(100 - 5 * std::sin(a) + 5 * std::cos(a));
        for (const TRgbImage* output : {&pdf, &tiff, &printed})
            EXPECT_TRUE(output->At(cornerX, cornerY).Near(0, 0, 160, 2));

        EXPECT_EQ(ErasedPixels(tiff, pdf), 0);
        EXPECT_EQ(ErasedPixels(printed, pdf), 0);
        // The edges of the 8 x 6 blocks of 10 units (some 1,100 pixels long)
        // may land a pixel apart; nothing else differs.
        EXPECT_LE(DifferentPixels(tiff, pdf), 1200);
        EXPECT_LE(DifferentPixels(printed, pdf), 1200);
        EXPECT_TRUE(doc.errors.empty()) << doc.errors.front();
    }
}
