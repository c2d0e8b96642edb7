/*
 * Checks the multi-page TIFF export of TZorvPaintBox by writing files into a scratch folder and
 * reading them back three ways. tiffinfo's report is parsed into one map per directory, tiffdump's
 * StripByteCounts lines are counted, and pixels are decoded with libtiff. Each test builds a
 * Document from page sizes and solid blocks, then calls TIFF with a page range, a percent and a
 * file name. It checks the recorded errors and progress events, the restored scroll positions and
 * the file's contents.
 */
#include "RasterExportDocument.h"
#include "platform/pdf/PdfReaders.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <tiffio.h>

using namespace rasterexport;
using pdfreaders::RunTool;
using pdfreaders::TempFolder;
using platform::canvas::clBlue;
using platform::canvas::clRed;

namespace {

// What tiffinfo reports of every directory of a file.
std::vector<std::map<std::string, std::string>> TiffInfo(const std::string& file) {
    const auto result = RunTool({"tiffinfo", file});
    std::vector<std::map<std::string, std::string>> directories;
    std::istringstream lines(result.Out);
    std::string line;
    const std::regex field(R"(^\s+([^:]+):\s*(.*)$)");
    const std::regex size(R"(Image Width: (\d+) Image Length: (\d+))");
    while (std::getline(lines, line)) {
        std::smatch m;
        // rfind from position 0 is a prefix test; each heading line opens a new map, and lines
        // before the first heading are ignored.
        if (line.rfind("TIFF Directory", 0) == 0)
            directories.emplace_back();
        else if (!directories.empty() && std::regex_search(line, m, size)) {
            directories.back()["Width"] = m[1];
            directories.back()["Length"] = m[2];
        } else if (!directories.empty() && std::regex_match(line, m, field))
            directories.back()[m[1]] = m[2];
    }
    return directories;
}

// The strips of every directory, as tiffdump reports the StripByteCounts tag.
std::vector<int> StripCounts(const std::string& file) {
    const auto result = RunTool({"tiffdump", file});
    std::vector<int> counts;
    // Keeps the second number of each matching tag line; the tests compare it with the expected
    // count of strips.
    const std::regex strips(R"(StripByteCounts \(279\) \w+ \((\d+)\) (\d+))");
    for (std::sregex_iterator it(result.Out.begin(), result.Out.end(), strips), end; it != end; ++it)
        counts.push_back(std::stoi((*it)[2]));
    return counts;
}

// One directory's pixels as 0xRRGGBB, read with libtiff.
struct Image {
    std::uint32_t Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t At(std::uint32_t x, std::uint32_t y) const { return Pixels[y * Width + x]; }
};

Image ReadPage(const std::string& file, int directory) {
    Image image;
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    // A file that cannot be opened, or lacks the directory, yields an empty image with width and
    // height 0.
    if (tiff == nullptr || !TIFFSetDirectory(tiff, static_cast<tdir_t>(directory))) {
        if (tiff)
            TIFFClose(tiff);
        return image;
    }
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &image.Width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &image.Height);
    std::vector<std::uint8_t> row(TIFFScanlineSize(tiff));
    for (std::uint32_t y = 0; y < image.Height; ++y) {
        TIFFReadScanline(tiff, row.data(), y);
        // Assumes three 8-bit samples per pixel in one plane; bytes 255, 0, 0 pack into 0xFF0000.
        for (std::uint32_t x = 0; x < image.Width; ++x)
            image.Pixels.push_back(row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2]);
    }
    TIFFClose(tiff);
    return image;
}

constexpr std::uint32_t White = 0xFFFFFF, Red = 0xFF0000, Blue = 0x0000FF;

} // namespace

TEST(TiffExport, OneLzwRgbDirectoryPerPageWithTheVisiblePrintableLayers) {
    TempFolder folder;
    Document doc({{200, 100}, {200, 100}, {200, 100}});
    auto& red = doc.Block(0, {10, 20, 50, 40}, clRed);
    doc.Block(1, {100, 50, 150, 80}, clBlue);
    doc.Block(2, {0, 0, 200, 100}, clRed).Visible = false;
    doc.Block(2, {0, 0, 200, 100}, clBlue).Print = false;
    // Nonzero scrolling shows that the export draws unscrolled and then puts the values back.
    doc.box.HorizontalScrollPos = 120;
    doc.box.VerticalScrollPos = 340;
    const auto file = folder / "doc.tif";
    doc.box.TIFF(0, 2, 100, file);

    EXPECT_TRUE(doc.errors.empty());
    // Start carries to minus from, 2 - 0 = 2 here; no per-page event is expected.
    EXPECT_EQ(doc.progress, (std::vector<std::string>{"start 2", "end"}));
    EXPECT_EQ(red.SeenScroll, 0);
    EXPECT_EQ(doc.box.HorizontalScrollPos, 120);
    EXPECT_EQ(doc.box.VerticalScrollPos, 340);
    const auto directories = TiffInfo(file);
    ASSERT_EQ(directories.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        auto d = directories[p];
        EXPECT_EQ(d["Width"], "200");
        EXPECT_EQ(d["Length"], "100");
        EXPECT_EQ(d["Compression Scheme"], "LZW");
        EXPECT_EQ(d["Predictor"], "horizontal differencing 2 (0x2)");
        EXPECT_EQ(d["Photometric Interpretation"], "RGB color");
        EXPECT_EQ(d["Samples/Pixel"], "3");
        EXPECT_EQ(d["Bits/Sample"], "8");
        EXPECT_EQ(d["Planar Configuration"], "single image plane");
        EXPECT_EQ(d["Subfile Type"], "multi-page document (2 = 0x2)");
        EXPECT_EQ(d["Page Number"], std::to_string(p) + "-3");
        // No resolution tag is written.
        EXPECT_EQ(d.count("Resolution"), 0u);
    }
    const auto first = ReadPage(file, 0);
    EXPECT_EQ(first.At(10, 20), Red);
    EXPECT_EQ(first.At(49, 39), Red);
    EXPECT_EQ(first.At(50, 40), White); // filled shapes leave out right and bottom
    EXPECT_EQ(first.At(9, 20), White);
    const auto second = ReadPage(file, 1);
    EXPECT_EQ(second.At(120, 60), Blue);
    EXPECT_EQ(second.At(10, 20), White);
    const auto third = ReadPage(file, 2);
    // Page 2's hidden and unprintable layers leave all 20000 pixels white.
    EXPECT_EQ(std::count(third.Pixels.begin(), third.Pixels.end(), White), 200 * 100);
}

TEST(TiffExport, PercentScalesThePageAndStripsHoldAtMost262144Bytes) {
    struct Case {
        int Width, Height, Percent;
        std::string ImageWidth, ImageLength, RowsPerStrip;
        std::size_t Strips;
    };
    const Case cases[] = {
        {800, 1100, 50, "400", "550", "218", 3}, // 262144 div 1200 = 218 rows: 218, 218 and 114
        {100, 50, 100, "100", "50", "50", 1},    // 873 rows would fit: one strip of the page's 50
        {801, 99, 50, "400", "50", "50", 1},     // 400.5 and 49.5 round to even
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        Document doc({{c.Width, c.Height}});
        const auto file = folder / "scaled.tif";
        doc.box.TIFF(0, 0, c.Percent, file);
        EXPECT_TRUE(doc.errors.empty());
        auto directories = TiffInfo(file);
        ASSERT_EQ(directories.size(), 1u);
        EXPECT_EQ(directories[0]["Width"], c.ImageWidth);
        EXPECT_EQ(directories[0]["Length"], c.ImageLength);
        EXPECT_EQ(directories[0]["Rows/Strip"], c.RowsPerStrip);
        // One directory gives one entry, its number of strips.
        EXPECT_EQ(StripCounts(file), std::vector<int>{static_cast<int>(c.Strips)});
    }
}

TEST(TiffExport, EveryPageIsDrawnInTheCurrentPagesFrame) {
    TempFolder folder;
    Document doc({{300, 200}, {100, 50}, {600, 400}});
    doc.box.SetPageIndex(0);
    doc.Block(1, {0, 0, 100, 50}, clRed);       // a smaller page fills only its part
    doc.Block(2, {250, 150, 600, 400}, clBlue); // a larger page loses what lies beyond
    const auto file = folder / "frames.tif";
    // The range -5..99 clamps to the three pages. Every image takes the current page's 300 x 200
    // frame at 50 percent, which is 150 x 100 pixels.
    doc.box.TIFF(-5, 99, 50, file);
    EXPECT_TRUE(doc.errors.empty());
    const auto directories = TiffInfo(file);
    ASSERT_EQ(directories.size(), 3u);
    for (auto d : directories) {
        EXPECT_EQ(d["Width"], "150");
        EXPECT_EQ(d["Length"], "100");
    }
    EXPECT_EQ(directories[2].at("Page Number"), "2-3");
    const auto smaller = ReadPage(file, 1);
    // Page 1's 100 x 50 block halves to pixels 0..49 x 0..24; the rest of the frame stays white.
    EXPECT_EQ(smaller.At(49, 24), Red);
    EXPECT_EQ(smaller.At(50, 25), White);
    const auto larger = ReadPage(file, 2);
    // Page 2's block from (250, 150) halves to start at (125, 75) and is cut at the frame's
    // corner, (149, 99).
    EXPECT_EQ(larger.At(125, 75), Blue);
    EXPECT_EQ(larger.At(149, 99), Blue);
    EXPECT_EQ(larger.At(124, 74), White);
}

TEST(TiffExport, AnEmptyRangeGivesAFileWithoutDirectories) {
    TempFolder folder;
    Document doc({{200, 100}, {200, 100}});
    const auto file = folder / "empty.tif";
    doc.box.TIFF(1, 0, 100, file);
    EXPECT_TRUE(doc.errors.empty());
    // Here to minus from gives -1, and no page is written.
    EXPECT_EQ(doc.progress, (std::vector<std::string>{"start -1", "end"}));
    const auto bytes = testsupport::ReadFile(file);
    // Eight bytes in all: a header with nothing after it.
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("II*\0", 4));
    EXPECT_EQ(bytes.substr(4), std::string(4, '\0'));
}

TEST(TiffExport, FailuresAreReportedAndLeaveNoFileUnderTheName) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "taken");
    struct Case {
        std::string Name;
        int Percent;
        bool FailingLayer;
        std::string Report;
    };
    const auto missing = folder / "missing/doc.tif";
    const auto taken = folder / "taken";
    // The cases fail in different ways: a missing folder, a name held by a directory, a zero
    // scale, a layer that throws on page 1, and 100000 percent, which would need a 200000 x 100000
    // bitmap.
    const Case cases[] = {
        {missing, 100, false, "0011 Unable to create file '" + missing + "'"},
        {taken, 100, false, "0011 Failed to write '" + taken + "'"},
        {folder / "zero.tif", 0, false, "0011 No page image can be made 0 x 0 pixels large"},
        {folder / "broken.tif", 100, true, "0011 layer broke"},
        {folder / "huge.tif", 100000, false, "0011 Bitmap too large: 200000 x 100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Document doc({{200, 100}, {200, 100}});
        doc.Block(1, {0, 0, 10, 10}, clRed, c.FailingLayer);
        doc.box.HorizontalScrollPos = 7;
        doc.box.TIFF(0, 1, c.Percent, c.Name);
        // Exactly one report per export, although two pages are involved.
        EXPECT_EQ(doc.errors, std::vector<std::string>{c.Report});
        // Progress still starts and ends around a failed export.
        EXPECT_EQ(doc.progress, (std::vector<std::string>{"start 1", "end"}));
        EXPECT_EQ(doc.box.HorizontalScrollPos, 7);
    }
    // Nothing under the names, no temporary file left beside them.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
    // The directory that held a name is left empty as well.
    EXPECT_TRUE(std::filesystem::is_empty(taken));
}

TEST(TiffExport, ANameInTheSystemsCharactersIsWrittenAsTheFileSystemSpellsIt) {
    TempFolder folder;
    Document doc({{20, 10}});
    doc.box.TIFF(0, 0, 100, folder / "fattura \xE8.tif");
    EXPECT_TRUE(doc.errors.empty());
    // The folder lists the file under a byte spelling that differs from the one passed to TIFF.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"fattura \xC3\xA8.tif"});
}
