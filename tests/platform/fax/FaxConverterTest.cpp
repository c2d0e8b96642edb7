/*
 * First checks the Modified Huffman coder by coding rows and decoding them back with libtiff. Then
 * it checks TFaxConverter: a blank bitmap of each size becomes one page of the expected width, row
 * count and resolution, and dark areas land where they lie on the bitmap. A failed conversion must
 * leave no file. Each converter test writes page.apf into a ScratchFolder and reads it back with
 * apfreader.
 */
#include "platform/fax/FaxConverter.h"
#include "core/Exception.h"
#include "platform/canvas/Bitmap.h"
#include "platform/fax/ApfReader.h"
#include "platform/fax/ModifiedHuffman.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform::fax;
using platform::canvas::TBitmap;
using testsupport::ScratchFolder;

namespace {

apfreader::Bits Code(const apfreader::Bits& rows) {
    // Every row is added before EndPage, and the bytes are then decoded at the first row's width,
    // so rows must be non-empty and all of one width.
    TModifiedHuffmanCoder coder;
    for (const auto& row : rows)
        coder.AddRow(row);
    coder.EndPage();
    return apfreader::Decode(coder.Bytes(), static_cast<std::uint32_t>(rows[0].size()),
                             static_cast<std::uint32_t>(rows.size()));
}

} // namespace

TEST(ModifiedHuffman, EveryRunLengthOfBothColoursDecodesBack) {
    // Row k: k white pixels then black to the end, and the same starting
    // black, so every run from 0 to the widest row appears in both colours.
    const int width = 2048;
    apfreader::Bits rows;
    // k runs from 0 to 2048, so the rows include a full row of each colour; there are 4098 rows in
    // all.
    for (int k = 0; k <= width; ++k) {
        std::vector<std::uint8_t> whiteFirst(width, 1), blackFirst(width, 0);
        std::fill(whiteFirst.begin(), whiteFirst.begin() + k, 0);
        std::fill(blackFirst.begin(), blackFirst.begin() + k, 1);
        rows.push_back(whiteFirst);
        rows.push_back(blackFirst);
    }
    EXPECT_EQ(Code(rows), rows);
}

TEST(ModifiedHuffman, ShortAlternatingRunsDecodeBack) {
    std::mt19937 random(7);
    apfreader::Bits rows(300, std::vector<std::uint8_t>(1728));
    for (auto& row : rows) {
        std::size_t x = 0;
        std::uint8_t colour = random() % 2;
        while (x < row.size()) {
            // Runs are 1 to 6 pixels long, or 1 to 200 about one time in four; the last run of a
            // row is cut at the row's end.
            const std::size_t run = 1 + random() % (random() % 4 == 0 ? 200 : 6);
            for (std::size_t i = 0; i < run && x < row.size(); ++i)
                row[x++] = colour;
            colour ^= 1;
        }
    }
    EXPECT_EQ(Code(rows), rows);
}

// Worked case: 816 pixels across become 1728, a scale of about 2.118, and rows are further scaled
// by 98/204. So 1056 rows give 1056 x 2.118 x 0.480, about 1074, and the high resolution roughly
// doubles that to 2149. A bitmap 3456 pixels wide is halved, giving 100 x 0.5 x 0.480, about 24
// rows.
TEST(FaxConverter, WritesOnePageAtTheFaxSizeOfTheBitmap) {
    struct Case {
        TFaxResolution Resolution;
        TFaxWidth Width;
        int BitmapWidth, BitmapHeight;
        std::uint32_t Pixels, Rows;
    };
    // A letter page (816 x 1056 at 96 pixels per inch) is shrunk a little to
    // the row; narrower pages keep their true size; wider ones are shrunk.
    const Case cases[] = {
        {TFaxResolution::frNormal, TFaxWidth::fwNormal, 816, 1056, 1728, 1074},
        {TFaxResolution::frHigh, TFaxWidth::fwNormal, 816, 1056, 1728, 2149},
        {TFaxResolution::frNormal, TFaxWidth::fwNormal, 96, 96, 1728, 98},
        {TFaxResolution::frNormal, TFaxWidth::fwWide, 816, 1056, 2048, 1078},
        {TFaxResolution::frNormal, TFaxWidth::fwNormal, 1728 * 2, 100, 1728, 24},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.BitmapWidth) + " x " + std::to_string(c.BitmapHeight));
        TBitmap bitmap(c.BitmapWidth, c.BitmapHeight);
        TFaxConverter converter;
        converter.Resolution = c.Resolution;
        converter.Width = c.Width;
        converter.OutFileName = folder / "page.apf";
        converter.ConvertBitmap(bitmap);
        const auto file = apfreader::Read(converter.OutFileName);
        EXPECT_EQ(std::string(file.Header.begin(), file.Header.begin() + 6), std::string("APF10\x1A"));
        EXPECT_EQ(file.PageCount, 1);
        ASSERT_EQ(file.Pages.size(), 1u);
        EXPECT_EQ(file.Pages[0].Width, c.Pixels);
        EXPECT_EQ(file.Pages[0].Rows, c.Rows);
        // The resolution byte is 1 for high and 0 for normal.
        EXPECT_EQ(file.Pages[0].Resolution, c.Resolution == TFaxResolution::frHigh ? 1 : 0);
        // A blank bitmap codes to a page with no black pixel.
        EXPECT_EQ(apfreader::BlackBox(apfreader::Decode(file.Pages[0])).Left, -1);
    }
}

TEST(FaxConverter, DarkPixelsBecomeBlackWhereTheyLieOnThePage) {
    ScratchFolder folder;
    TBitmap bitmap(816, 1056);
    auto& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(platform::canvas::RGB(40, 40, 40));
    canvas.FillRect({96, 192, 192, 240}); // one inch in, two down, an inch by half
    canvas.Brush().SetColor(platform::canvas::RGB(200, 200, 200));
    canvas.FillRect({400, 400, 500, 500}); // light grey stays white
    TFaxConverter converter;
    converter.OutFileName = folder / "page.apf";
    converter.ConvertBitmap(bitmap);
    const auto box = apfreader::BlackBox(apfreader::Decode(apfreader::Read(converter.OutFileName).Pages[0]));
    // The bitmap-to-fax scale is 1728/816 across, about 2.118, and that times 98/204 down, about
    // 1.017. So the left edge at 96 is expected near 203 and the bottom at 240 near 244, within
    // one pixel. Right and Bottom are inclusive, hence the +1.
    const double across = 1728.0 / 816, down = across * 98 / 204;
    EXPECT_NEAR(box.Left, 96 * across, 1);
    EXPECT_NEAR(box.Right + 1, 192 * across, 1);
    EXPECT_NEAR(box.Top, 192 * down, 1);
    EXPECT_NEAR(box.Bottom + 1, 240 * down, 1);
}

TEST(FaxConverter, FailsWithoutLeavingAFile) {
    ScratchFolder folder;
    TFaxConverter converter;
    converter.OutFileName = folder / "empty.apf";
    // A default TBitmap has nothing to convert, so the converter throws and must not leave the
    // output file behind.
    EXPECT_THROW(converter.ConvertBitmap(TBitmap()), core::Exception);
    EXPECT_FALSE(testsupport::Exists(converter.OutFileName));
    converter.OutFileName = folder / "missing/page.apf";
    EXPECT_THROW(converter.ConvertBitmap(TBitmap(10, 10)), core::Exception);
    // After both failures the folder is empty, so neither attempt left a partial or temporary
    // file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
