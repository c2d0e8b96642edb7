// The PDF a print job is written as: what its page canvas draws must come
// out as a bitmap canvas draws it, dot for dot once rendered at the
// printer's resolution, with the fonts embedded as subsets and each picture
// written once.
#include "platform/printer/PdfPageSpool.h"
#include "../pdf/PdfReaders.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/VectorRecording.h"
#include "platform/pdf/PdfImageCache.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/BmpImage.h"
#include "platform/picture/DecodedPictures.h"
#include "platform/picture/JpegImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace platform::printer {
namespace {

namespace pc = platform::canvas;
using pdfreaders::RunTool;
using pdfreaders::TempFolder;

// A small page at 100 dots an inch, so a dot is a rendered pixel.
const TPageGeometry kPage{100, 100, 850, 1100, 20, 30, 800, 1000};

pc::TBitmap Checkerboard() {
    pc::TBitmap bitmap(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bitmap.SetPixel(x, y, (x / 2 + y / 2) % 2 ? pc::clBlack : pc::clWhite);
    return bitmap;
}

// Text in two faces, turned and clipped text, outlined, filled, hatched and
// dashed shapes and a stretched picture.
void DrawScene(pc::TCanvas& canvas) {
    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(14);
    canvas.TextOut(40, 40, "Fattura n. 1234 del 12/12/2026 (copia) \\ totale");
    canvas.Font().SetName("Courier New");
    canvas.Font().SetSize(8);
    for (int row = 0; row < 6; ++row)
        canvas.TextOut(40, 90 + row * 14,
                       "0123456789 ABCDEFGHIJ abcdefghij 0123456789 ABCDEFGHIJ abcdefghij 01234");
    canvas.Font().SetName("Times New Roman");
    canvas.Font().SetSize(16);
    canvas.Font().SetStyle(pc::fsBold | pc::fsUnderline);
    canvas.TextOut(40, 200, "Sottolineato e grassetto");
    canvas.Font().SetStyle(0);
    canvas.Font().SetEscapement(900);
    canvas.TextOut(60, 700, "Verticale verso l'alto");
    canvas.Font().SetEscapement(0);
    canvas.Brush().SetColor(pc::clYellow);
    canvas.TextRect({300, 250, 420, 290}, 290, 255, "Testo tagliato ai lati del riquadro");
    canvas.Brush().SetStyle(pc::TBrushStyle::bsClear);

    canvas.Pen().SetWidth(3);
    canvas.Rectangle(100, 320, 400, 460);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(pc::clBlack);
    int left = 450;
    for (const auto style :
         {pc::TBrushStyle::bsCross, pc::TBrushStyle::bsFDiagonal, pc::TBrushStyle::bsBDiagonal}) {
        canvas.Brush().SetStyle(style);
        canvas.Rectangle(left, 320, left + 90, 420);
        left += 100;
    }
    canvas.Brush().SetStyle(pc::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(pc::clGray);
    canvas.Ellipse(150, 500, 350, 620);
    canvas.Pen().SetStyle(pc::TPenStyle::psDash);
    canvas.MoveTo(100, 660);
    canvas.LineTo(700, 660);
    canvas.Pen().SetStyle(pc::TPenStyle::psSolid);
    const pc::TBitmap picture = Checkerboard();
    canvas.StretchDraw({450, 700, 610, 860}, picture);
    canvas.StretchDraw({620, 700, 700, 780}, picture);
}

// The pixels of a grey PGM, dark or light.
struct Ink {
    int Width = 0;
    int Height = 0;
    std::vector<bool> Dark;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height && Dark[static_cast<std::size_t>(y) * Width + x];
    }
};

Ink ReadPgm(const std::string& file) {
    const pdfreaders::Netpbm page = pdfreaders::ReadNetpbm(file);
    Ink ink{page.Width, page.Height, {}};
    for (int y = 0; y < page.Height; ++y)
        for (int x = 0; x < page.Width; ++x)
            ink.Dark.push_back(page.At(x, y) < 160);
    return ink;
}

// The printable area of the job's first page, rendered without smoothing.
Ink RenderPrintable(const std::string& pdf, const TempFolder& folder) {
    RunTool({"pdftoppm", "-gray", "-r", "100", "-aa", "no", "-aaVector", "no", "-singlefile", "-x",
             std::to_string(kPage.PrintableLeft), "-y", std::to_string(kPage.PrintableTop), "-W",
             std::to_string(kPage.PrintableWidth), "-H", std::to_string(kPage.PrintableHeight), pdf,
             folder / "page"});
    return ReadPgm(folder / "page.pgm");
}

Ink InkOf(const pc::TBitmap& bitmap) {
    Ink ink{bitmap.Width(), bitmap.Height(), {}};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const pc::TColor c = bitmap.Pixel(x, y);
            ink.Dark.push_back(
                (pc::GetRValue(c) * 299 + pc::GetGValue(c) * 587 + pc::GetBValue(c) * 114) / 1000 < 160);
        }
    return ink;
}

// Dark pixels of one image with no dark pixel of the other within a dot.
int Unmatched(const Ink& a, const Ink& b, int& dark) {
    int unmatched = 0;
    dark = 0;
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            if (!a.At(x, y))
                continue;
            ++dark;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.At(x + dx, y + dy);
            unmatched += near ? 0 : 1;
        }
    return unmatched;
}

std::string SaveJob(TPdfPageSpool& spool, const TempFolder& folder) {
    std::FILE* file = spool.Finish();
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    const std::string path = folder / "job.pdf";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(PdfPageSpool, APageComesOutAsABitmapCanvasDrawsIt) {
    TempFolder folder;
    TPdfPageSpool spool(kPage, "Scena");
    DrawScene(spool.NewPage());
    const std::string pdf = SaveJob(spool, folder);

    pc::TBitmap bitmap(kPage.PrintableWidth, kPage.PrintableHeight);
    DrawScene(bitmap.Canvas());

    const Ink printed = RenderPrintable(pdf, folder), drawn = InkOf(bitmap);
    ASSERT_EQ(printed.Width, drawn.Width);
    ASSERT_EQ(printed.Height, drawn.Height);
    int printedDark = 0, drawnDark = 0;
    const int extra = Unmatched(printed, drawn, printedDark), missing = Unmatched(drawn, printed, drawnDark);
    EXPECT_GT(drawnDark, 20000);
    // Glyph edges are smoothed on the bitmap and not in the rendering.
    EXPECT_LT(extra, printedDark / 100) << "dark in the PDF only";
    EXPECT_LT(missing, drawnDark / 100) << "dark on the bitmap only";
}

TEST(PdfPageSpool, FontsAreEmbeddedSubsetsAndAPictureIsWrittenOnce) {
    TempFolder folder;
    TPdfPageSpool spool(kPage, "Scena");
    DrawScene(spool.NewPage());
    DrawScene(spool.NewPage());
    const std::string pdf = SaveJob(spool, folder);

    const auto fonts = pdfreaders::Fonts(pdf);
    ASSERT_EQ(fonts.size(), 4u);
    for (const auto& font : fonts) {
        EXPECT_TRUE(font.Embedded) << font.Name;
        EXPECT_EQ(font.Name.find('+'), 6u) << font.Name; // a subset
    }
    // Four drawings of one picture on two pages, one image object.
    const auto images = pdfreaders::Images(pdf);
    EXPECT_EQ(images.Drawings, 4);
    EXPECT_EQ(images.Objects.size(), 1u);
    const auto text = RunTool({"pdftotext", "-layout", pdf, "-"});
    EXPECT_NE(text.Out.find("Fattura n. 1234 del 12/12/2026 (copia) \\ totale"), std::string::npos)
        << text.Out;
}

TEST(PdfPageSpool, AVectorRecordingPlaysBackStretchedAndClippedToItsFrame) {
    // A frame of 400 x 500 units stretched over the whole printable area.
    pc::TVectorRecording recording;
    {
        pc::TCanvas canvas(recording, 400, 500);
        canvas.Brush().SetColor(pc::clBlack);
        canvas.FillRect({-50, -50, 100, 100}); // partly outside the frame
        canvas.FillRect({300, 400, 400, 500});
    }
    TempFolder folder;
    TPdfPageSpool spool(kPage, "Cornice");
    recording.PlayBack(*spool.NewPage().VectorTarget(), 400, 500, {0, 0, 800, 1000});
    const Ink printed = RenderPrintable(SaveJob(spool, folder), folder);
    ASSERT_EQ(printed.Width, 800);
    for (const auto& [x, y, dark] : std::vector<std::tuple<int, int, bool>>{{0, 0, true},
                                                                            {195, 195, true},
                                                                            {205, 205, false},
                                                                            {605, 805, true},
                                                                            {799, 999, true},
                                                                            {595, 795, false},
                                                                            {400, 500, false}})
        EXPECT_EQ(printed.At(x, y), dark) << x << ", " << y;
}

// A page recorded for a print keeps a picture kept as its bytes, not its
// pixels: they are decoded when the page is played back.
TEST(PdfPageSpool, AVectorRecordingDecodesAPictureOnlyWhenPlayedBack) {
    pc::TBitmap black(4, 4);
    black.Canvas().Brush().SetColor(pc::clBlack);
    black.Canvas().FillRect({0, 0, 4, 4});
    const auto picture = platform::picture::TBmpImage::FromData(platform::picture::WriteBmp(black));
    const auto& decoded = *platform::picture::TDecodedPictures::Process();
    const std::size_t held = decoded.Count();
    pc::TVectorRecording recording;
    {
        pc::TCanvas canvas(recording, 400, 500);
        canvas.StretchDraw({0, 0, 200, 250}, *picture);
    }
    EXPECT_EQ(decoded.Count(), held);
    TempFolder folder;
    TPdfPageSpool spool(kPage, "Foto");
    recording.PlayBack(*spool.NewPage().VectorTarget(), 400, 500, {0, 0, 800, 1000});
    EXPECT_EQ(decoded.Count(), held + 1);
    const Ink printed = RenderPrintable(SaveJob(spool, folder), folder);
    ASSERT_EQ(printed.Width, 800);
    EXPECT_TRUE(printed.At(200, 250));
    EXPECT_FALSE(printed.At(600, 750));
}

// Each picture is one image object of its job however many pages draw it,
// straight or recorded, whatever streams the process keeps meanwhile: a
// picture kept as its bytes is known by itself, a sound JPEG going as it
// came, a bitmap by its pixels.
TEST(PdfPageSpool, EachPictureIsOneImageOfItsJobWhateverTheProcessKeeps) {
    pc::TBitmap gradient(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            gradient.SetPixel(x, y, pc::RGB(x * 6, y * 8, 128));
    const auto bmp = platform::picture::TBmpImage::FromData(platform::picture::WriteBmp(gradient));
    const auto jpeg = platform::picture::TJPEGImage::FromBitmap(gradient, 75);
    const pc::TBitmap bitmap = Checkerboard();
    const auto draw = [&](pc::TCanvas& canvas) {
        canvas.StretchDraw({0, 0, 100, 100}, *bmp);
        canvas.StretchDraw({100, 0, 200, 100}, *jpeg);
        canvas.StretchDraw({200, 0, 300, 100}, bitmap);
    };
    TempFolder folder;
    TPdfPageSpool spool(kPage, "Foto");
    for (int page = 0; page < 3; ++page) {
        pc::TCanvas& canvas = spool.NewPage();
        draw(canvas);
        pc::TVectorRecording recording;
        {
            pc::TCanvas recorded(recording, 400, 500);
            draw(recorded);
        }
        recording.PlayBack(*canvas.VectorTarget(), 400, 500, {0, 200, 800, 1200});
        platform::pdf::TPdfImageCache::Process().Clear();
    }
    const auto images = pdfreaders::Images(SaveJob(spool, folder));
    EXPECT_EQ(images.Drawings, 3 * 2 * 3);
    ASSERT_EQ(images.Objects.size(), 3u);
    std::multiset<std::string> encodings;
    for (const auto& [object, row] : images.Objects)
        encodings.insert(row.Encoding);
    EXPECT_EQ(encodings, (std::multiset<std::string>{"image", "image", "jpeg"}));
}

} // namespace
} // namespace platform::printer
