// A JPEG drawn smaller than it is decodes at the eighths of its size that
// cover the pixels it is drawn on, and looks as its whole decode drawn there
// does; pictures drawn in turn that do not all fit in the budget are not all
// decoded again every turn.
#include "platform/canvas/Metafile.h"
#include "platform/picture/DecodedPictures.h"
#include "platform/picture/DeferredPicture.h"
#include "platform/picture/JpegImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

namespace pc = platform::canvas;
namespace pp = platform::picture;

constexpr int kSide = 1600;

// A photo-like picture: soft bands and ripples over gradients.
const std::string& Photo() {
    static const std::string jpeg = [] {
        pc::TBitmap bitmap(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            std::uint32_t* row = bitmap.ScanLine(y);
            for (int x = 0; x < kSide; ++x) {
                const double ripple = std::sin(x / 37.0) * std::cos(y / 53.0);
                const auto channel = [ripple](double base, double a) {
                    return static_cast<std::uint32_t>(std::clamp(base + a * ripple, 0.0, 255.0));
                };
                row[x] = channel(40 + 150.0 * y / kSide, 50) << 16 |
                         channel(200 - 120.0 * x / kSide, 40) << 8 | channel(120, 60);
            }
        }
        bitmap.PixelsChanged();
        return pp::TJPEGImage::FromBitmap(bitmap, 85)->Data();
    }();
    return jpeg;
}

struct TDifference {
    int Max = 0;
    double Mean = 0;
};

TDifference Compare(const pc::TBitmap& a, const pc::TBitmap& b) {
    TDifference difference;
    long long sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (const int shift : {16, 8, 0}) {
                const int d = std::abs(static_cast<int>((a.ScanLine(y)[x] >> shift) & 0xFF) -
                                       static_cast<int>((b.ScanLine(y)[x] >> shift) & 0xFF));
                difference.Max = std::max(difference.Max, d);
                sum += d;
            }
    difference.Mean = static_cast<double>(sum) / (3.0 * a.Width() * a.Height());
    return difference;
}

TEST(ScaledDecode, APictureDrawnSmallDecodesTheEighthsThatCoverWhereItIsDrawn) {
    const struct {
        int Drawn;   // the side it is drawn at on a bitmap
        int Decoded; // the side of the pixels held for it
    } cases[] = {{160, 200},   {200, 200},   {201, 400},   {700, 800},
                 {1400, 1400}, {1401, 1600}, {1600, 1600}, {3000, 1600}};
    const auto& budget = *pp::TDecodedPictures::Process();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Drawn);
        const auto picture = pp::TJPEGImage::FromData(Photo());
        const std::size_t before = budget.Bytes();
        pc::TBitmap page(c.Drawn, c.Drawn);
        page.Canvas().StretchDraw({0, 0, c.Drawn, c.Drawn}, *picture);
        EXPECT_EQ(budget.Bytes() - before, pp::DecodedBytes(c.Decoded, c.Decoded));
    }
}

TEST(ScaledDecode, APictureDrawnSmallLooksAsItsWholeDecodeDrawnThere) {
    const auto picture = pp::TJPEGImage::FromData(Photo());
    const auto whole = picture->Pixels();
    ASSERT_EQ(whole->Width(), kSide);
    for (const int drawn : {160, 333, 700}) {
        SCOPED_TRACE(drawn);
        pc::TBitmap scaled(drawn, drawn), reference(drawn, drawn);
        scaled.Canvas().StretchDraw({0, 0, drawn, drawn}, *picture);
        reference.Canvas().StretchDraw({0, 0, drawn, drawn}, *whole);
        const TDifference difference = Compare(scaled, reference);
        // Measured: at most 8 of 255 in a channel, 1.55 on average at 160;
        // 5 and 0.71 at 333; 6 and 0.52 at 700.
        EXPECT_LE(difference.Max, 12);
        EXPECT_LE(difference.Mean, 2.0);
    }
}

// A page recorded for a target of known resolution keeps the picture at the
// size the target shows it: played back, it decodes that size alone.
TEST(ScaledDecode, ARecordingForAKnownResolutionDecodesThePictureAtTheSizeShown) {
    const auto picture = pp::TJPEGImage::FromData(Photo());
    const auto& budget = *pp::TDecodedPictures::Process();
    const struct {
        double Shown;
        int Decoded;
    } cases[] = {{1, 200}, {2.5, 400}, {0, kSide}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        const auto copy = pp::TJPEGImage::FromData(Photo());
        pc::TMetafile metafile(400, 400);
        {
            pc::TMetafileCanvas canvas(metafile, c.Shown);
            canvas.StretchDraw({100, 100, 260, 260}, *copy);
        }
        const std::size_t before = budget.Bytes();
        const int side = c.Shown > 0 ? static_cast<int>(400 * c.Shown) : 400;
        pc::TBitmap target(side, side);
        target.Canvas().StretchDraw({0, 0, side, side}, metafile);
        EXPECT_EQ(budget.Bytes() - before, pp::DecodedBytes(c.Decoded, c.Decoded));
        // What the target shows is the picture.
        const pc::TColor middle = target.Pixel(side * 180 / 400, side * 180 / 400);
        EXPECT_NE(middle, pc::clWhite);
    }
}

// Five pictures drawn in turn where four fit: once the pattern shows, one or
// two are decoded a turn (five every four turns), not all five.
TEST(ScaledDecode, PicturesDrawnInTurnThatDoNotAllFitAreNotAllDecodedEveryTurn) {
    const std::size_t one = pp::DecodedBytes(10, 10);
    pp::TDecodedPictures budget(4 * one);
    const int owners[5] = {};
    const auto turn = [&] {
        const std::size_t before = budget.Decodes();
        for (const int& owner : owners)
            budget.Pixels(&owner, one, [] { return std::make_unique<pc::TBitmap>(10, 10); });
        return budget.Decodes() - before;
    };
    EXPECT_EQ(turn(), 5u);
    EXPECT_EQ(turn(), 5u); // each released once: least recently used as ever
    std::size_t decodes = 0;
    for (int i = 0; i < 12; ++i) {
        const std::size_t decoded = turn();
        EXPECT_LE(decoded, 2u) << "turn " << i + 3;
        decodes += decoded;
    }
    EXPECT_LE(decodes, 15u);
    EXPECT_LE(budget.Bytes(), 4 * one);
    for (const int& owner : owners)
        budget.Forget(&owner);
    EXPECT_EQ(budget.Count(), 0u);
    EXPECT_EQ(budget.Bytes(), 0u);
}

} // namespace
