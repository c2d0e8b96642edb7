// Pictures that outputs used to show differently, through the service into
// the PDF, the TIFF and a print job: a JPEG of an arithmetic-coded
// progressive frame, a JPEG with fill bytes before its markers, a JPEG cut in
// half, and a GIF whose transparent colour lies over a red box (the fixtures
// of tests/fixtures/pictures/). Every output shows, pixel for pixel, what
// djpeg makes of each JPEG, and the GIF's colours with the red box through
// its hole; the damaged JPEG is named in the day log.
#include "ServiceTestSupport.h"
#include "pageengine/PictureText.h"
#include "platform/picture/Picture.h"
#include "platform/printer/Printer.h"
#include "support/PdfJobPrinter.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

struct TRgb {
    int R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};

std::string Text(const TRgb& c) {
    return "(" + std::to_string(c.R) + ", " + std::to_string(c.G) + ", " + std::to_string(c.B) + ")";
}

// A picture's pixels or a whole page, as read back from an output.
struct TPixels {
    int Width = 0, Height = 0;
    std::vector<TRgb> Rows;
    TRgb At(int x, int y) const { return Rows[static_cast<std::size_t>(y) * Width + x]; }
};

TPixels FromNetpbm(const pdfreaders::Netpbm& picture) {
    TPixels out{picture.Width, picture.Height, {}};
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            out.Rows.push_back({picture.At(x, y, 0), picture.At(x, y, 1), picture.At(x, y, 2)});
    return out;
}

// What djpeg decodes a JPEG to.
TPixels Djpeg(const std::string& jpeg, const pdfreaders::TempFolder& folder) {
    const std::string ppm = folder / "djpeg.ppm";
    WriteFile(ppm, pdfreaders::RunTool({"djpeg", "-ppm", jpeg}).Out);
    return FromNetpbm(pdfreaders::ReadNetpbm(ppm));
}

TPixels PdfPage(const std::string& pdf, const pdfreaders::TempFolder& folder) {
    pdfreaders::RunTool({"pdftoppm", "-r", "72", "-singlefile", pdf, folder / "page"});
    return FromNetpbm(pdfreaders::ReadNetpbm(folder / "page.ppm"));
}

TPixels TiffPage(const std::string& file) {
    TPixels out;
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    if (tiff == nullptr)
        return out;
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
    out = {static_cast<int>(width), static_cast<int>(height), {}};
    for (std::uint32_t y = 0; y < height; ++y) {
        TIFFReadScanline(tiff, row.data(), y);
        for (std::uint32_t x = 0; x < width; ++x)
            out.Rows.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    TIFFClose(tiff);
    return out;
}

TPixels BitmapPage(const platform::canvas::TBitmap& page) {
    TPixels out{page.Width(), page.Height(), {}};
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            const auto c = page.Pixel(x, y);
            out.Rows.push_back({static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                static_cast<int>((c >> 16) & 0xFF)});
        }
    return out;
}

// The GIF: 8 x 6 pixels, each (x + y) mod 4 of a palette of four colours,
// with a 4 x 4 hole at (2, 1) in its transparent colour.
constexpr TRgb kGifPalette[] = {{0, 0, 160}, {255, 255, 0}, {0, 200, 0}, {255, 0, 255}};
constexpr TRgb kRed{255, 0, 0};

TPixels GifSeenOverRed() {
    TPixels out{8, 6, {}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            out.Rows.push_back(x >= 2 && x < 6 && y >= 1 && y < 5 ? kRed : kGifPalette[(x + y) % 4]);
    return out;
}

// One picture of the template: its element, file, place on the page and
// magnification (4 or more, so that poppler repeats pixels rather than
// smoothing them).
struct TShown {
    const char* Name;
    const char* File;
    int Left, Top, Scale;
};

constexpr TShown kShown[] = {
    {"Aritmetica", "arithmetic-progressive.jpg", 100, 100, 4},
    {"Riempita", "fill-bytes.jpg", 300, 100, 4},
    {"Tagliata", "cut-in-half.jpg", 100, 300, 4},
    {"Trasparente", "transparent-hole.gif", 300, 300, 10},
};

std::string Fixture(const std::string& name) {
    return std::string(IMPAGINEX_FIXTURES) + "/pictures/" + name;
}

std::string PictureText(const std::string& file) {
    platform::picture::TPicture picture;
    picture.LoadFromStream(ReadFile(Fixture(file)));
    return pageengine::PictureToText(&picture);
}

// The pictures over a red box under the GIF, saved as PDF and TIFF and
// printed on the spool user's printer.
std::string PicturesTemplate() {
    std::string pictures, images;
    for (int i = 0; i < static_cast<int>(std::size(kShown)); ++i) {
        const TShown& s = kShown[i];
        const int right = s.Left + s.Scale * (i == 3 ? 8 : 32);
        const int bottom = s.Top + s.Scale * (i == 3 ? 6 : 32);
        pictures += "<__rs T=\"" + PictureText(s.File) + "\"/>";
        images += "<__i N=\"" + std::string(s.Name) + "\" RI=\"" + std::to_string(i) + "\" T=\"" +
                  std::to_string(s.Top) + "\" L=\"" + std::to_string(s.Left) + "\" R=\"" +
                  std::to_string(right) + "\" B=\"" + std::to_string(bottom) + "\"/>";
    }
    return "<Modello SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\" PW=\"794\" PH=\"1123\">"
           "<__mr N=\"1\" T=\"0\" D=\"0\" A=\"6\" O=\"=\" V=\"FATTURA\"/>"
           "<__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\foto.pdf\" S=\"\" TQ=\"100\"/>"
           "<__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\foto.tif\" S=\"\" TQ=\"100\"/>"
           "<__ot R=\"1\" O=\"Stampa\" D=\"Foto\" S=\"\" TL=\"YES\" AU=\"USER_SPOOL\"/>" +
           pictures +
           "<__s N=\"Fondo\" T=\"290\" L=\"290\" R=\"400\" B=\"380\" SH=\"14\" BC=\"255\" BS=\"0\" "
           "PC=\"255\" "
           "PS=\"0\" PM=\"4\" PW=\"1\"/>" +
           images + "</Modello>";
}

// The pixels of a page where a picture lies that differ from the picture's
// own, each at the centre of the square it is magnified to; at most a few
// are described.
std::vector<std::string> Differences(const TPixels& page, const TShown& shown, const TPixels& picture) {
    std::vector<std::string> found;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const int px = shown.Left + shown.Scale * x + shown.Scale / 2;
            const int py = shown.Top + shown.Scale * y + shown.Scale / 2;
            const TRgb want = picture.At(x, y);
            const TRgb got = px < page.Width && py < page.Height ? page.At(px, py) : TRgb{-1, -1, -1};
            if (got != want && found.size() < 5)
                found.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + "): " + Text(got) +
                                " for " + Text(want));
        }
    return found;
}

// pdfimages' list as (type, width, height, encoding) rows.
std::multiset<std::tuple<std::string, int, int, std::string>> ImageList(const std::string& pdf) {
    std::multiset<std::tuple<std::string, int, int, std::string>> rows;
    std::istringstream lines(pdfreaders::RunTool({"pdfimages", "-list", pdf}).Out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string page, number, type, colour, components, bits, encoding;
        int width = 0, height = 0;
        if (in >> page >> number >> type >> width >> height >> colour >> components >> bits >> encoding &&
            std::all_of(page.begin(), page.end(), ::isdigit))
            rows.emplace(type, width, height, encoding);
    }
    return rows;
}

class PrinterGuard {
public:
    PrinterGuard() {
        auto backEnd = std::make_unique<testsupport::TPdfJobPrinterBackEnd>();
        // One dot a page unit, no margins.
        backEnd->AddPrinter("ufficio", {96, 96, 794, 1123, 0, 0, 794, 1123});
        printer_ = backEnd.get();
        platform::printer::Printer().SetBackEnd(std::move(backEnd));
    }
    ~PrinterGuard() { platform::printer::Printer().SetBackEnd(nullptr); }
    const testsupport::TPdfJobPrinterBackEnd& BackEnd() const { return *printer_; }

private:
    testsupport::TPdfJobPrinterBackEnd* printer_;
};

} // namespace

TEST(PictureService, EveryOutputShowsTheSamePixelsOfEveryPictureAndTheDamagedOneIsNamed) {
    ServiceFixture f;
    PrinterGuard printer;
    std::filesystem::create_directories(f.folder / "Modelli");
    WriteFile(f.folder / "Modelli/foto.zvg",
              platform::container::Pack(PicturesTemplate(),
                                        std::string(platform::container::kDefaultTemplatePassword)));
    auto service = f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"100000\" DebugLevel=\"1\">"
                                       "<Drive Letter=\"C\" Folder=\"C\"/></C>");
    WriteFile(f.folder / "Spool/a.txt", "Utente=ufficio\r\nFATTURA 1\r\n");
    service->ProcessFiles("*.txt");

    const std::vector<std::string> lines = testsupport::LogMessages(f.DayLog());
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Immagine danneggiata nel template foto.zvg: immagine 2 (Tagliata): "
                         "Premature end of JPEG file"),
              1)
        << f.DayLog();
    for (const std::string& line : lines)
        EXPECT_NE(line.rfind("0020", 0), 0u) << line;

    const std::string pdf = f.folder / "C/out/foto.pdf";
    ASSERT_TRUE(testsupport::Exists(pdf)) << f.DayLog();
    // Passed through only where PDF readers take the frame and the data is
    // sound; the GIF with its coverage as a soft mask.
    using Row = std::tuple<std::string, int, int, std::string>;
    EXPECT_EQ(ImageList(pdf), (std::multiset<Row>{{"image", 32, 32, "image"},
                                                  {"image", 32, 32, "jpeg"},
                                                  {"image", 32, 32, "image"},
                                                  {"image", 8, 6, "image"},
                                                  {"smask", 8, 6, "image"}}));

    ASSERT_EQ(printer.BackEnd().Jobs().size(), 1u) << f.DayLog();
    ASSERT_EQ(printer.BackEnd().Jobs()[0].Pages.size(), 1u);
    pdfreaders::TempFolder folder;
    const struct {
        const char* Output;
        TPixels Page;
    } outputs[] = {
        {"PDF", PdfPage(pdf, folder)},
        {"TIFF", TiffPage(f.folder / "C/out/foto.tif")},
        {"print", BitmapPage(*printer.BackEnd().Jobs()[0].Pages[0])},
    };
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.Output);
        ASSERT_EQ(output.Page.Width, 794);
        ASSERT_EQ(output.Page.Height, 1123);
        for (const TShown& shown : kShown) {
            const std::string file = shown.File;
            const TPixels picture = file.ends_with(".gif") ? GifSeenOverRed() : Djpeg(Fixture(file), folder);
            ASSERT_GT(picture.Width, 0) << file;
            EXPECT_EQ(Differences(output.Page, shown, picture), std::vector<std::string>{}) << file;
        }
    }
}
