// The pictures a document's PDF and a print job carry: every image stream,
// once decompressed, holds the same bytes as the streams these documents
// were written with before their pictures were kept across documents (the
// fixtures in tests/fixtures/pictures/, written by the earlier code; set
// IMPAGINEX_RECORD_PICTURES=1 to write them again). A picture changed between
// two documents is written changed, and the kept streams stay within their
// bound, the least recently used going first.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerDocument.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "pageengine/outputs/PageOutput.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Metafile.h"
#include "platform/picture/JpegImage.h"
#include "platform/printer/PdfPageSpool.h"

#include "ImageStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace pageengine;
namespace pc = platform::canvas;
namespace pp = platform::picture;

namespace {

// A picture of every colour of a gradient, so every pixel counts.
pc::TBitmap Gradient(int width, int height, int seed) {
    pc::TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y,
                            pc::RGB((x * 7 + seed) & 255, (y * 11 + seed * 3) & 255, (x * y + seed) & 255));
    return bitmap;
}

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 255);
    out += static_cast<char>((value >> 8) & 255);
}

void Put32(std::string& out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An 8-bit paletted BMP file of 16 colours.
std::string PalettedBmp(int width, int height) {
    const int stride = (width + 3) / 4 * 4;
    const unsigned offset = 14 + 40 + 16 * 4;
    std::string file = "BM";
    Put32(file, offset + stride * height);
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, width);
    Put32(file, height);
    Put16(file, 1);
    Put16(file, 8);
    Put32(file, 0);
    Put32(file, stride * height);
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, 16);
    Put32(file, 0);
    for (int c = 0; c < 16; ++c) {
        file += static_cast<char>(c * 16);
        file += static_cast<char>(255 - c * 8);
        file += static_cast<char>((c * 37) & 255);
        file += '\0';
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride; ++x)
            file += static_cast<char>(x < width ? (x + y) % 16 : 0);
    return file;
}

std::unique_ptr<pp::TPicture> PictureOf(std::unique_ptr<pc::TGraphic> graphic) {
    auto picture = std::make_unique<pp::TPicture>();
    picture->SetGraphic(std::move(graphic));
    return picture;
}

std::unique_ptr<pp::TPicture> PictureFrom(const std::string& file) {
    auto picture = std::make_unique<pp::TPicture>();
    picture->LoadFromStream(file);
    return picture;
}

// The pictures of the document: a 24-bit bitmap read from its file, one made
// here, a JPEG, a paletted bitmap and a black-and-white one.
std::vector<std::unique_ptr<pp::TPicture>> Pictures() {
    std::vector<std::unique_ptr<pp::TPicture>> pictures;
    const pc::TBitmap gradient = Gradient(37, 23, 1);
    pictures.push_back(PictureFrom(pp::GraphicFileData(gradient)));
    pictures.push_back(PictureOf(std::make_unique<pc::TBitmap>(Gradient(19, 41, 2))));
    pictures.push_back(PictureFrom(pp::TJPEGImage::FromBitmap(Gradient(40, 30, 3), 75)->Data()));
    pictures.push_back(PictureFrom(PalettedBmp(21, 13)));
    auto mono = std::make_unique<pc::TBitmap>(Gradient(33, 17, 4));
    mono->SetPixelFormat(pc::TPixelFormat::pf1bit);
    pictures.push_back(PictureOf(std::move(mono)));
    return pictures;
}

std::string FixturePath(const std::string& name) {
    return std::string(IMPAGINEX_FIXTURES) + "/pictures/" + name;
}

// The lines against the fixture of that name, or written into it.
void ExpectFixture(const std::string& name, const std::vector<std::string>& lines) {
    if (std::getenv("IMPAGINEX_RECORD_PICTURES") != nullptr) {
        std::ofstream out(FixturePath(name));
        for (const auto& line : lines)
            out << line << "\n";
        return;
    }
    std::ifstream in(FixturePath(name));
    ASSERT_TRUE(in) << name;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    EXPECT_EQ(lines, expected) << name;
}

// A document whose pictures are shared, each drawn on two pages, and one
// image layer with its own picture.
struct SharedPictureDocument : layertests::TLayerDocument {
    SharedPictureDocument() : TLayerDocument(300) {
        box.AddPage();
        box.SetPageDimension(1, 300, 300);
        int top = 0;
        for (auto& picture : Pictures()) {
            const int index = box.AddResourceFromPicture(*picture);
            for (const int page : {0, 1}) {
                auto& image = NewLayer<TZorvImage>(box, page);
                image.LoadFromResource(index);
                image.SetLocation({10, static_cast<double>(top), 110, static_cast<double>(top + 40)});
            }
            top += 50;
        }
        auto& own = NewLayer<TZorvImage>(box, 1);
        own.SetOwnPicture(PictureOf(std::make_unique<pc::TBitmap>(Gradient(15, 9, 5))));
        own.SetLocation({150, 10, 250, 60});
    }
};

} // namespace

TEST(ImagePdfStreams, ThePicturesOfADocumentAreWrittenAsBeforeInEveryExport) {
    SharedPictureDocument doc;
    for (int round = 0; round < 2; ++round) // the second from kept streams
        ExpectFixture("pdf-export.txt", ImageStreams(doc.Export()));
    EXPECT_TRUE(doc.errors.empty());
}

TEST(ImagePdfStreams, ThePicturesOfAPrintJobAreWrittenAsBeforeWithTheirSoftMasks) {
    const platform::printer::TPageGeometry page{100, 100, 850, 1100, 20, 30, 800, 1000};
    for (int round = 0; round < 2; ++round) {
        platform::printer::TPdfPageSpool spool(page, "Pictures");
        pc::TCanvas& canvas = spool.NewPage();
        int top = 10;
        for (auto& picture : Pictures()) {
            canvas.StretchDraw({10, top, 200, top + 80}, *picture->Graphic());
            canvas.StretchDraw({300, top, 350, top + 40}, *picture->Graphic());
            top += 100;
        }
        // A metafile covers only what it draws: the rest is see-through.
        pc::TMetafile metafile(60, 40);
        {
            pc::TMetafileCanvas drawing(metafile);
            drawing.Brush().SetColor(pc::RGB(200, 30, 30));
            drawing.Ellipse(5, 5, 55, 35);
        }
        canvas.StretchDraw({400, 600, 520, 680}, metafile);
        std::FILE* spooled = spool.Finish();
        pdfreaders::TempFolder folder;
        const std::string file = folder / "job.pdf";
        {
            std::ofstream out(file, std::ios::binary);
            char chunk[65536];
            std::size_t got = 0;
            while ((got = std::fread(chunk, 1, sizeof chunk, spooled)) > 0)
                out.write(chunk, static_cast<std::streamsize>(got));
        }
        const auto streams = ImageStreams(file);
        EXPECT_TRUE(std::any_of(streams.begin(), streams.end(), [](const std::string& line) {
            return line.find(" smask ") != std::string::npos;
        }));
        ExpectFixture("print-job.txt", streams);
    }
}

// The streams kept for a picture serve only its pixels as they were: a shared
// picture drawn on, or replaced by another of the same size, between two
// documents comes out changed in the second.
TEST(ImagePdfStreams, APictureChangedBetweenTwoDocumentsIsWrittenChanged) {
    const auto replace = [](TZorvPaintBox& box) {
        box.Resources.Clear();
        box.AddResourceFromPicture(*PictureOf(std::make_unique<pc::TBitmap>(Gradient(20, 10, 9))));
    };
    const auto drawOn = [](TZorvPaintBox& box) {
        auto& bitmap = dynamic_cast<pc::TBitmap&>(*box.Resource(0)->Graphic());
        bitmap.Canvas().Brush().SetColor(pc::clBlack);
        bitmap.Canvas().FillRect({0, 0, 10, 10});
    };
    for (const auto& change : {+replace, +drawOn}) {
        layertests::TLayerDocument doc(200);
        doc.box.AddResourceFromPicture(*PictureOf(std::make_unique<pc::TBitmap>(Gradient(20, 10, 1))));
        auto& image = NewLayer<TZorvImage>(doc.box, 0);
        image.LoadFromResource(0);
        image.SetLocation({0, 0, 200, 100});
        const std::string first = doc.Export();
        const auto before = ImageStreams(first);
        change(doc.box);
        const std::string second = doc.Export();
        const auto after = ImageStreams(second);
        ASSERT_EQ(after.size(), 1U);
        EXPECT_NE(after, before);
        const auto page = layertests::RenderPdfPage(second);
        const pc::TColor expected =
            dynamic_cast<const pc::TBitmap&>(*doc.box.Resource(0)->Graphic()).Pixel(2, 2);
        EXPECT_TRUE(page.At(25, 25).Near(pc::GetRValue(expected), pc::GetGValue(expected),
                                         pc::GetBValue(expected), 2));
        EXPECT_TRUE(doc.errors.empty());
    }
}
