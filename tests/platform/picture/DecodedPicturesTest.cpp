// The budget of decoded pictures: the least recently used pixels go to make
// room and are decoded again when next asked for; pixels handed out stay
// valid; a picture whose pixels cannot fit alone is refused when read.
#include "platform/picture/DecodedPictures.h"
#include "core/Exception.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/BmpImage.h"
#include "platform/picture/JpegImage.h"
#include "platform/picture/Picture.h"
#include "support/RleBitmap.h"

#include <gtest/gtest.h>

namespace {

namespace pc = platform::canvas;
namespace pp = platform::picture;

// Decodes a bitmap of one colour, counting its decodings.
struct Decoder {
    pc::TColor Colour;
    int Count = 0;
    std::unique_ptr<pc::TBitmap> operator()() {
        ++Count;
        auto bitmap = std::make_unique<pc::TBitmap>(10, 10);
        bitmap->Canvas().Brush().SetColor(Colour);
        bitmap->Canvas().FillRect({0, 0, 10, 10});
        return bitmap;
    }
};

TEST(DecodedPictures, TheLeastRecentlyUsedGoAndAreDecodedAgain) {
    const std::size_t one = pp::DecodedBytes(10, 10);
    pp::TDecodedPictures budget(2 * one);
    Decoder red{pc::clRed}, green{pc::clLime}, blue{pc::clBlue};
    const int a = 0, b = 0, c = 0;
    const auto ask = [&budget, one](const int& owner, Decoder& decoder) {
        return budget.Pixels(&owner, one, [&decoder] { return decoder(); });
    };
    EXPECT_EQ(ask(a, red)->Pixel(1, 1), pc::clRed);
    EXPECT_EQ(ask(b, green)->Pixel(1, 1), pc::clLime);
    // Asked again: held, not decoded again; a is now the most recent.
    EXPECT_EQ(ask(a, red)->Pixel(1, 1), pc::clRed);
    EXPECT_EQ(red.Count, 1);
    EXPECT_EQ(budget.Bytes(), 2 * one);

    // c needs room: b, the least recently used, goes.
    const auto kept = ask(c, blue);
    EXPECT_TRUE(budget.Holds(&a));
    EXPECT_FALSE(budget.Holds(&b));
    EXPECT_TRUE(budget.Holds(&c));
    EXPECT_EQ(budget.Count(), 2u);
    EXPECT_EQ(budget.Bytes(), 2 * one);
    EXPECT_EQ(ask(b, green)->Pixel(5, 5), pc::clLime);
    EXPECT_EQ(green.Count, 2);
    EXPECT_FALSE(budget.Holds(&a));

    // a again: c, now the least recently used, goes while still kept here,
    // and its pixels stay valid.
    EXPECT_EQ(ask(a, red)->Pixel(0, 0), pc::clRed);
    EXPECT_EQ(red.Count, 2);
    EXPECT_FALSE(budget.Holds(&c));
    EXPECT_EQ(kept->Pixel(9, 9), pc::clBlue);
    budget.Forget(&a);
    EXPECT_FALSE(budget.Holds(&a));
    EXPECT_EQ(budget.Bytes(), one);
}

TEST(DecodedPictures, AFailingDecodeKeepsNothing) {
    pp::TDecodedPictures budget(1024 * 1024);
    const int owner = 0;
    EXPECT_THROW(budget.Pixels(&owner, 400,
                               []() -> std::unique_ptr<pc::TBitmap> { throw core::ReadError("damaged"); }),
                 core::ReadError);
    EXPECT_EQ(budget.Count(), 0u);
    EXPECT_EQ(budget.Bytes(), 0u);
}

// A run-length coded bitmap with a white and a red colour.
std::string RleBmp(int width, int height, const std::string& runs) {
    return testsupport::RleBitmap(width, height, {0xFFFFFF, 0xFF0000}, runs);
}

TEST(DecodedPictures, BitmapsAreCheckedWhenReadAndDecodedWhenDrawn) {
    // Two rows: a red run of 3 on the bottom one, then the end.
    const std::string file = RleBmp(4, 2, std::string("\x03\x01\x00\x00\x00\x01", 6));
    const auto bmp = pp::TBmpImage::FromData(file);
    EXPECT_EQ(bmp->ClassName(), "TBitmap");
    EXPECT_EQ(bmp->Width(), 4);
    EXPECT_EQ(bmp->Height(), 2);
    EXPECT_EQ(bmp->Data(), file);
    const auto copy = bmp->Clone();
    const auto pixels = pp::PixelsOf(*bmp);
    // Copies share the decoded pixels.
    EXPECT_EQ(pp::PixelsOf(*copy), pixels);
    const auto eager = pp::ReadBmp(file);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels->Pixel(x, y), eager->Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(pixels->Pixel(0, 1), pc::clRed);
    EXPECT_EQ(pixels->Pixel(3, 1), pc::clWhite);

    // Damage in the runs shows when read: a literal run past the end.
    EXPECT_THROW(pp::TBmpImage::FromData(RleBmp(4, 2, std::string("\x00\x08\x01", 3))), core::ReadError);
    EXPECT_THROW(pp::TBmpImage::FromData(file.substr(0, 40)), core::ReadError);
}

TEST(DecodedPictures, APictureBeyondTheBudgetIsRefusedAndOneWithinIsNotDecodedWhenRead) {
    const std::string runs("\x00\x01", 2);
    const std::size_t budget = pp::TDecodedPictures::Process()->Budget();
    const std::size_t before = pp::TDecodedPictures::Process()->Bytes();
    // 8000 x 8000 in a few bytes: 256 MB of pixels, within the budget, and
    // not one of them made yet.
    const auto large = pp::TBmpImage::FromData(RleBmp(8000, 8000, runs));
    EXPECT_LE(pp::DecodedBytes(large->Width(), large->Height()), budget);
    EXPECT_EQ(pp::TDecodedPictures::Process()->Bytes(), before);
    // 8200 x 8200 would take more than the budget alone.
    ASSERT_GT(pp::DecodedBytes(8200, 8200), budget);
    try {
        pp::TBmpImage::FromData(RleBmp(8200, 8200, runs));
        ADD_FAILURE() << "a picture beyond the budget was read";
    } catch (const core::ReadError& error) {
        EXPECT_NE(error.Message().find("8200 x 8200"), std::string::npos) << error.Message();
    }
    platform::picture::TPicture picture;
    EXPECT_THROW(picture.LoadFromStream(RleBmp(8200, 8200, runs)), core::ReadError);
}

} // namespace
