#include "platform/picture/Picture.h"
#include "core/Exception.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Metafile.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/GifImage.h"
#include "platform/picture/Icon.h"
#include "platform/picture/JpegImage.h"
#include "platform/picture/Limits.h"
#include "platform/picture/PictureData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <gif_lib.h>
#include <iterator>
#include <utility>
#include <vector>

namespace pc = platform::canvas;
namespace pp = platform::picture;

namespace {

void Put16(std::string& s, unsigned v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A BMP file with a 40-byte header, the given palette and pixel bytes.
std::string Bmp(int width, int height, int bits, std::uint32_t compression,
                const std::vector<std::uint32_t>& palette, const std::string& pixels) {
    std::string s = "BM";
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
    Put32(s, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(s, 0);
    Put32(s, offset);
    Put32(s, 40);
    Put32(s, static_cast<std::uint32_t>(width));
    Put32(s, static_cast<std::uint32_t>(height));
    Put16(s, 1);
    Put16(s, static_cast<unsigned>(bits));
    Put32(s, compression);
    Put32(s, static_cast<std::uint32_t>(pixels.size()));
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, static_cast<std::uint32_t>(palette.size()));
    Put32(s, 0);
    for (std::uint32_t c : palette)
        Put32(s, c); // 0x00RRGGBB stored as B, G, R, 0
    return s + pixels;
}

const std::vector<std::uint32_t> fourColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

TEST(Picture, ReadsBitmapVariants) {
    struct Case {
        const char* Name;
        std::string File;
        pc::TColor TopLeft, TopRight, BottomLeft, BottomRight;
    } cases[] = {
        // 2 x 2, bottom-up rows padded to four bytes.
        {"24 bit",
         Bmp(2, 2, 24, 0, {}, std::string("\xFF\x00\x00\x00\xFF\x00\0\0\x00\x00\xFF\xFF\xFF\xFF\0\0", 16)),
         pc::clRed, pc::clWhite, pc::clBlue, pc::clLime},
        {"top-down 24 bit",
         Bmp(2, -2, 24, 0, {}, std::string("\xFF\x00\x00\x00\xFF\x00\0\0\x00\x00\xFF\xFF\xFF\xFF\0\0", 16)),
         pc::clBlue, pc::clLime, pc::clRed, pc::clWhite},
        {"1 bit", Bmp(2, 2, 1, 0, {0x000000, 0xFFFFFF}, std::string("\x40\0\0\0\x80\0\0\0", 8)), pc::clWhite,
         pc::clBlack, pc::clBlack, pc::clWhite},
        {"4 bit", Bmp(2, 2, 4, 0, fourColours, std::string("\x12\0\0\0\x30\0\0\0", 8)), pc::clBlue,
         pc::clBlack, pc::clRed, pc::clLime},
        {"8 bit", Bmp(2, 2, 8, 0, fourColours, std::string("\x01\x02\0\0\x03\x00\0\0", 8)), pc::clBlue,
         pc::clBlack, pc::clRed, pc::clLime},
        {"RLE8", Bmp(2, 2, 8, 1, fourColours, std::string("\x02\x01\x00\x00\x01\x03\x01\x02\x00\x01", 10)),
         pc::clBlue, pc::clLime, pc::clRed, pc::clRed},
        {"RLE4", Bmp(2, 2, 4, 2, fourColours, std::string("\x02\x12\x00\x00\x01\x30\x01\x00\x00\x01", 10)),
         pc::clBlue, pc::clBlack, pc::clRed, pc::clLime},
        {"16 bit", Bmp(2, 1, 16, 0, {}, std::string("\x00\x7C\x1F\x00", 4)), pc::clRed, pc::clBlue, pc::clRed,
         pc::clBlue},
        {"32 bit", Bmp(1, 1, 32, 0, {}, std::string("\x00\xFF\x00\x00", 4)), pc::clLime, pc::clLime,
         pc::clLime, pc::clLime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bitmap = pp::ReadBmp(c.File);
        const int w = bitmap->Width() - 1, h = bitmap->Height() - 1;
        EXPECT_EQ(bitmap->Pixel(0, 0), c.TopLeft);
        EXPECT_EQ(bitmap->Pixel(w, 0), c.TopRight);
        EXPECT_EQ(bitmap->Pixel(0, h), c.BottomLeft);
        EXPECT_EQ(bitmap->Pixel(w, h), c.BottomRight);
    }
}

TEST(Picture, BitmapsWriteAndReadBack) {
    for (auto format : {pc::TPixelFormat::pf24bit, pc::TPixelFormat::pf1bit}) {
        pc::TBitmap bitmap(13, 3);
        bitmap.SetPixel(0, 0, pc::clBlack);
        bitmap.SetPixel(12, 2, format == pc::TPixelFormat::pf1bit ? pc::clBlack : pc::RGB(1, 2, 3));
        bitmap.SetPixelFormat(format);
        auto copy = pp::ReadBmp(pp::WriteBmp(bitmap));
        EXPECT_EQ(copy->PixelFormat(), format);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x)
                EXPECT_EQ(copy->Pixel(x, y), bitmap.Pixel(x, y)) << x << "," << y;
    }
}

// Every damaged form fails with the system's error; none crashes or
// claims memory for what it does not hold.
TEST(Picture, DamagedBitmapsAreRefused) {
    const std::string good = Bmp(2, 2, 8, 0, fourColours, std::string("\x01\x02\0\0\x03\x00\0\0", 8));
    std::string hugeWidth = Bmp(100000, 1, 24, 0, {}, "");
    std::string hugeArea = Bmp(30000, 30000, 1, 0, {0, 0xFFFFFF}, "");
    std::string badBits = Bmp(1, 1, 7, 0, {}, std::string(4, '\0'));
    std::string paletteTooLong = good;
    paletteTooLong[46] = '\x10'; // 4096 colours
    paletteTooLong[47] = '\x00';
    paletteTooLong[48] = '\x00';
    std::string offsetPastEnd = good;
    offsetPastEnd[10] = '\x7F';
    for (const std::string& file : {hugeWidth, hugeArea, badBits, paletteTooLong, offsetPastEnd,
                                    std::string("BM"), std::string("XX") + good.substr(2)})
        EXPECT_THROW(pp::ReadBmp(file), core::ReadError);
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(pp::ReadBmp(good.substr(0, n)), core::ReadError) << n;
    // Runs and deltas that leave the picture are cut, not followed.
    const std::string wild = Bmp(2, 2, 8, 1, fourColours,
                                 std::string("\xFF\x01\x00\x02\xFF\xFF\x00\x05\x01\x02\x03\x00\x00\x01", 14));
    EXPECT_NO_THROW(pp::ReadBmp(wild));
}

TEST(Picture, JpegKeepsItsBytesAndRefusesDamage) {
    pc::TBitmap bitmap(16, 8);
    bitmap.Canvas().Brush().SetColor(pc::clRed);
    bitmap.Canvas().FillRect({0, 0, 8, 8});
    auto jpeg = pp::TJPEGImage::FromBitmap(bitmap, 95);
    ASSERT_EQ(jpeg->Width(), 16);
    const pc::TColor red = jpeg->Pixels()->Pixel(2, 2);
    EXPECT_GT(pc::GetRValue(red), 200u);
    EXPECT_LT(pc::GetGValue(red), 60u);
    auto again = pp::TJPEGImage::FromData(jpeg->Data());
    EXPECT_EQ(again->Data(), jpeg->Data());
    EXPECT_THROW(pp::TJPEGImage::FromData("not a jpeg"), core::ReadError);
    EXPECT_THROW(pp::TJPEGImage::FromData(""), core::ReadError);
    // Truncated data decodes what is there or fails; it never crashes.
    for (std::size_t n = 0; n < jpeg->Data().size(); n += 7) {
        try {
            pp::TJPEGImage::FromData(jpeg->Data().substr(0, n));
        } catch (const core::ReadError&) {
        }
    }
    // A header that claims an absurd size is refused before decoding.
    std::string absurd = jpeg->Data();
    const auto sof = absurd.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    absurd[sof + 5] = '\x7F'; // height high byte
    absurd[sof + 7] = '\x7F'; // width high byte
    EXPECT_THROW(pp::TJPEGImage::FromData(absurd), core::ReadError);
}

TEST(Picture, JpegIsCheckedWhenReadAndDecodedWhenDrawn) {
    pc::TBitmap bitmap(16, 8);
    bitmap.Canvas().Brush().SetColor(pc::clRed);
    bitmap.Canvas().FillRect({0, 0, 8, 8});
    const auto jpeg = pp::TJPEGImage::FromBitmap(bitmap, 95);
    // A copy made before any pixels were asked for has the size and draws them.
    const auto copy = jpeg->Clone();
    EXPECT_EQ(copy->Width(), 16);
    EXPECT_EQ(copy->Height(), 8);
    pc::TBitmap target(16, 8);
    target.Canvas().StretchDraw({0, 0, 16, 8}, *copy);
    for (const auto [x, y] : {std::pair{2, 2}, std::pair{12, 5}})
        EXPECT_EQ(target.Pixel(x, y), jpeg->Pixels()->Pixel(x, y)) << x << "," << y;
    EXPECT_GT(pc::GetRValue(target.Pixel(2, 2)), 200u);

    // Damage past the header, in or after the compressed rows, is refused when
    // the data is read, not when it is first drawn.
    const std::string& data = jpeg->Data();
    const auto scan = data.find("\xFF\xDA");
    const auto end = data.rfind("\xFF\xD9");
    ASSERT_NE(scan, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::size_t rows = scan + 2 + static_cast<unsigned char>(data[scan + 2]) * 256 +
                             static_cast<unsigned char>(data[scan + 3]);
    ASSERT_LT(rows + 4, end);
    std::size_t middle = (rows + end) / 2;
    while (data[middle - 1] == '\xFF')
        ++middle;
    const std::string sof = data.substr(data.find("\xFF\xC0"), 19);
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"a second start of image within the rows",
         data.substr(0, middle) + "\xFF\xD8" + data.substr(middle)},
        {"a second frame after the rows", data.substr(0, end) + sof + data.substr(end)},
    };
    for (const auto& row : damaged)
        EXPECT_THROW(pp::TJPEGImage::FromData(row.bytes), core::ReadError) << row.what;
}

TEST(Picture, ReadsGifAndIcon) {
    // 1 x 1, global palette red and white, the pixel red.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\xFF\xFF\xFF"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                          35);
    auto picture = pp::TGIFImage::FromData(gif);
    EXPECT_EQ(picture->Width(), 1);
    EXPECT_EQ(picture->Bitmap().Pixel(0, 0), pc::clRed);
    EXPECT_EQ(picture->Data(), gif);
    for (std::size_t n = 0; n < gif.size() - 1; ++n) {
        try {
            pp::TGIFImage::FromData(gif.substr(0, n));
        } catch (const core::ReadError&) {
        }
    }

    // An icon of one 2 x 2 entry: 32-bit colours and an AND mask that makes
    // the top-right pixel transparent.
    std::string dib;
    Put32(dib, 40);
    Put32(dib, 2);
    Put32(dib, 4);
    Put16(dib, 1);
    Put16(dib, 32);
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    Put32(dib, 0x00FF0000); // bottom row: red, blue
    Put32(dib, 0x000000FF);
    Put32(dib, 0x0000FF00); // top row: lime, black (masked)
    Put32(dib, 0x00000000);
    Put32(dib, 0x00000000);              // mask, bottom row
    dib += std::string("\x40\0\0\0", 4); // mask, top row: second pixel
    std::string ico;
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, 1);
    ico += std::string("\x02\x02\x00\x00", 4);
    Put16(ico, 1);
    Put16(ico, 32);
    Put32(ico, static_cast<std::uint32_t>(dib.size()));
    Put32(ico, 22);
    ico += dib;
    auto icon = pp::TIcon::FromData(ico);
    EXPECT_EQ(icon->Width(), 2);
    EXPECT_EQ(icon->Height(), 2);
    EXPECT_EQ(icon->Bitmap().Pixel(0, 0), pc::clLime);
    EXPECT_EQ(icon->Bitmap().Pixel(1, 0), pc::clWhite);
    EXPECT_EQ(icon->Bitmap().Pixel(0, 1), pc::clRed);
    EXPECT_EQ(icon->Bitmap().Pixel(1, 1), pc::clBlue);
    for (std::size_t n = 0; n < ico.size(); ++n)
        EXPECT_THROW(pp::TIcon::FromData(ico.substr(0, n)), core::ReadError) << n;
}

TEST(Picture, FilesByExtensionAndMetafilesRefused) {
    const std::string dir = ::testing::TempDir();
    pp::TPicture picture;
    picture.SetGraphic(std::make_unique<pc::TBitmap>(5, 4));
    picture.SaveToFile(dir + "p.BMP");
    pp::TPicture loaded;
    loaded.LoadFromFile(dir + "p.BMP");
    EXPECT_EQ(loaded.Width(), 5);
    EXPECT_EQ(loaded.Height(), 4);
    pp::TPicture copy(loaded);
    EXPECT_NE(copy.Graphic(), loaded.Graphic());
    EXPECT_EQ(copy.Width(), 5);

    pp::TPicture streamed;
    streamed.LoadFromStream(pp::WriteBmp(pc::TBitmap(3, 2)));
    EXPECT_EQ(streamed.Width(), 3);
    streamed.LoadFromStream(pp::TJPEGImage::FromBitmap(pc::TBitmap(4, 4))->Data());
    EXPECT_EQ(streamed.Graphic()->ClassName(), "TJPEGImage");
    ASSERT_NE(pp::PixelsOf(*streamed.Graphic()), nullptr);
    EXPECT_EQ(pp::PixelsOf(*streamed.Graphic())->Width(), 4);
    EXPECT_EQ(pp::PixelsOf(pc::TMetafile(3, 3)), nullptr);
    EXPECT_THROW(streamed.LoadFromStream("\x01\0\0\0 EMF"), core::ReadError);

    std::ofstream(dir + "p.emf", std::ios::binary) << " EMF";
    EXPECT_THROW(loaded.LoadFromFile(dir + "p.emf"), core::Exception);
    EXPECT_THROW(loaded.LoadFromFile(dir + "p.wmf"), core::Exception);
    EXPECT_THROW(loaded.LoadFromFile(dir + "p.xyz"), core::Exception);
    EXPECT_THROW(loaded.LoadFromFile(dir + "missing.bmp"), core::Exception);
    EXPECT_THROW(pp::ReadPictureData(loaded, "\x09TMetafile\x08\0\0\0abcd"), core::ReadError);
    EXPECT_EQ(loaded.Graphic(), nullptr);
}

} // namespace

namespace {

int WriteToString(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct GifFrame {
    int Left, Top, Width, Height;
    bool Interlace;
    int (*Index)(int x, int y); // the palette index of each pixel
};

// A GIF with a four-colour palette (those of fourColours) and the frames.
std::string EncodeGif(int width, int height, const std::vector<GifFrame>& frames) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToString, &error);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    std::vector<GifPixelType> row;
    for (const GifFrame& f : frames) {
        EGifPutImageDesc(gif, f.Left, f.Top, f.Width, f.Height, f.Interlace, nullptr);
        std::vector<int> order;
        if (f.Interlace) {
            for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = start; y < f.Height; y += step)
                    order.push_back(y);
        } else {
            for (int y = 0; y < f.Height; ++y)
                order.push_back(y);
        }
        row.resize(static_cast<std::size_t>(f.Width));
        for (int y : order) {
            for (int x = 0; x < f.Width; ++x)
                row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(f.Index(x, y));
            EGifPutLine(gif, row.data(), f.Width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

} // namespace

// One budget of pixels for every reader: an A3 page at 600 dpi passes, a
// header that claims more is refused before anything is decoded.
TEST(Picture, EveryReaderKeepsToOnePixelBudget) {
    EXPECT_FALSE(pp::AbsurdSize(7016, 9921));
    EXPECT_TRUE(pp::AbsurdSize(8000, 9000));

    pc::TBitmap small(16, 8);
    const std::string jpegData = pp::TJPEGImage::FromBitmap(small, 90)->Data();
    std::string jpeg = jpegData;
    const auto sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpeg.replace(sof + 5, 4, "\x23\x28\x1F\x40", 4); // 9000 high, 8000 wide
    std::string gifScreen = EncodeGif(2, 2, {{0, 0, 2, 2, false, [](int, int) { return 1; }}});
    gifScreen.replace(6, 4, "\x40\x1F\x28\x23", 4);
    // A small screen and an interlaced frame beyond the budget: every row of
    // it would have to be decoded.
    std::string gifFrame = EncodeGif(2, 2, {{0, 0, 2, 2, true, [](int, int) { return 1; }}});
    const auto descriptor = gifFrame.find(',');
    ASSERT_NE(descriptor, std::string::npos);
    gifFrame.replace(descriptor + 5, 4, "\x40\x1F\x28\x23", 4);
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x1F\x40\0\0\x23\x28\x08\x06\0\0\0", 29);
    std::string ico;
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, 1);
    ico += std::string(8, '\0');
    Put32(ico, static_cast<std::uint32_t>(png.size()));
    Put32(ico, 22);
    ico += png;
    const struct {
        const char* Name;
        std::string File;
    } cases[] = {
        {"bmp", Bmp(8000, 9000, 24, 0, {}, "")},
        {"jpeg", jpeg},
        {"gif screen", gifScreen},
        {"gif frame", gifFrame},
        {"icon", ico},
    };
    for (const auto& c : cases) {
        pp::TPicture picture;
        EXPECT_THROW(picture.LoadFromStream(c.File), core::ReadError) << c.Name;
    }
}

// Only the first frame is shown, so only it is decoded, row by row and only
// as far as the screen reaches; later frames, however large or damaged, are
// never read. The picture's data stays the whole file.
TEST(Picture, GifFramesAreReadOneAtATimeAndOnlyAsFarAsShown) {
    const auto checker = [](int x, int y) { return 1 + (x + y) % 3; };
    const std::string two = EncodeGif(5, 11, {{0, 0, 5, 11, true, checker}, {0, 0, 5, 11, false, checker}});
    auto interlaced = pp::TGIFImage::FromData(two);
    const pc::TColor colours[] = {pc::clRed, pc::clLime, pc::clBlue};
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(interlaced->Bitmap().Pixel(x, y), colours[(x + y) % 3]) << x << "," << y;

    // Two frames of 30000 x 30000 on a 40 x 3 screen: 3 rows of the first.
    std::string huge = EncodeGif(40, 3, {{0, 0, 40, 3, false, checker}, {0, 0, 40, 3, false, checker}});
    for (std::size_t at = huge.find(','); at != std::string::npos; at = huge.find(',', at + 1)) {
        if (huge[at + 9] != 0) // an image descriptor has no local palette here
            continue;
        huge.replace(at + 5, 4, "\x30\x75\x30\x75", 4);
    }
    auto picture = pp::TGIFImage::FromData(huge);
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 3);
    EXPECT_EQ(picture->Data(), huge);

    // Damage after the first frame changes nothing.
    const std::string cut = two.substr(0, two.size() - 10);
    EXPECT_EQ(pp::TGIFImage::FromData(cut)->Bitmap().Pixel(4, 10), colours[14 % 3]);
}

// A run-length bitmap of 25856 x 2049 pixels in a few bytes: its cost is its
// pixels once, and its stored form is the file as it came.
TEST(Picture, RunLengthBitmapsCostTheirPixelsAndKeepTheirBytes) {
    std::string runs;
    for (int i = 0; i < 40; ++i)
        runs += std::string("\xFF\x12\x00\x02\xFF\x10\x00\x00", 8);
    runs += std::string("\x00\x01", 2);
    const std::string file = Bmp(25856, 2049, 4, 2, fourColours, runs);
    pp::TPicture picture;
    picture.LoadFromStream(file);
    ASSERT_EQ(picture.Width(), 25856);
    ASSERT_EQ(picture.Height(), 2049);
    const std::string data = pp::WritePictureData(picture);
    EXPECT_LT(data.size(), file.size() + 32);
    EXPECT_NE(data.find(file), std::string::npos);
    pp::TPicture again;
    pp::ReadPictureData(again, data);
    EXPECT_EQ(again.Width(), 25856);
    EXPECT_EQ(pp::WritePictureData(again), data);
    // A bitmap drawn on is written from its pixels.
    auto bitmap = pp::ReadBmp(pp::WriteBmp(pc::TBitmap(5, 4)));
    bitmap->SetSize(3, 2);
    EXPECT_EQ(pp::GraphicFileData(*bitmap), pp::WriteBmp(*bitmap));
}

// JPEG data that libjpeg reads past damage is taken, with the library's
// first warning as its damage, and decodes to what the library makes of it;
// so do copies. Sound data and other graphics have none.
TEST(Picture, DamagedJpegsAreTakenAndSayWhy) {
    pc::TBitmap bitmap(16, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap.SetPixel(x, y, pc::RGB(x * 16, y * 4, (x * y) % 256));
    const auto jpeg = pp::TJPEGImage::FromBitmap(bitmap, 95);
    EXPECT_EQ(jpeg->Damage(), "");
    EXPECT_EQ(pp::DamageOf(bitmap), "");
    const std::string& data = jpeg->Data();
    const auto scan = data.find("\xFF\xDA");
    const auto end = data.rfind("\xFF\xD9");
    ASSERT_NE(scan, std::string::npos);
    const struct {
        const char* What;
        std::string Bytes;
        const char* Damage;
    } damaged[] = {
        {"cut in its rows", data.substr(0, (scan + end) / 2), "Premature end of JPEG file"},
        {"no end marker", data.substr(0, end), "Premature end of JPEG file"},
        {"rows cut short by the end marker", data.substr(0, (scan + end) / 2) + "\xFF\xD9",
         "Corrupt JPEG data: premature end of data segment"},
    };
    for (const auto& c : damaged) {
        const auto image = pp::TJPEGImage::FromData(c.Bytes);
        EXPECT_EQ(image->Damage(), c.Damage) << c.What;
        EXPECT_EQ(pp::DamageOf(*image->Clone()), c.Damage) << c.What;
        EXPECT_EQ(image->Pixels()->Height(), 64) << c.What;
    }
}

// The pixels of a GIF's transparent colour are left uncovered, so what the
// picture is drawn over shows through them; a GIF without one is opaque.
TEST(Picture, TheTransparentColourOfAGifShowsWhatLiesBeneath) {
    std::ifstream in(std::string(IMPAGINEX_FIXTURES) + "/pictures/transparent-hole.gif", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto gif = pp::TGIFImage::FromData(file);
    ASSERT_EQ(gif->Width(), 8);
    EXPECT_EQ(gif->Bitmap().PixelFormat(), pc::TPixelFormat::pf32bit);
    pc::TBitmap page(8, 6);
    page.Canvas().Brush().SetColor(pc::clRed);
    page.Canvas().FillRect({0, 0, 8, 6});
    page.Canvas().Draw(0, 0, *gif);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool hole = x >= 2 && x < 6 && y >= 1 && y < 5;
            EXPECT_EQ(gif->Bitmap().ScanLine(y)[x] >> 24, hole ? 0u : 0xFFu) << x << "," << y;
            EXPECT_EQ(page.Pixel(x, y), hole ? pc::clRed : gif->Bitmap().Pixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(gif->Bitmap().Pixel(0, 0), pc::RGB(0, 0, 160));
    EXPECT_EQ(gif->Bitmap().Pixel(3, 2), pc::clWhite); // read over white

    const auto opaque =
        pp::TGIFImage::FromData(EncodeGif(3, 2, {{0, 0, 3, 2, false, [](int, int) { return 1; }}}));
    EXPECT_EQ(opaque->Bitmap().PixelFormat(), pc::TPixelFormat::pf24bit);
}

// A GIF whose first frame is cut short shows the rows it holds and says so.
TEST(Picture, AGifCutShortSaysSo) {
    // Colours scattered so that the data takes several blocks.
    const auto scattered = [](int x, int y) {
        std::uint32_t h =
            static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return 1 + static_cast<int>(h % 3);
    };
    const std::string gif = EncodeGif(64, 64, {{0, 0, 64, 64, false, scattered}});
    ASSERT_GT(gif.size(), 1000u);
    EXPECT_EQ(pp::TGIFImage::FromData(gif)->Damage(), "");
    const auto cut = pp::TGIFImage::FromData(gif.substr(0, gif.size() / 2));
    EXPECT_EQ(cut->Damage().rfind("GIF image is cut short", 0), 0u) << cut->Damage();
    const pc::TColor colours[] = {pc::clRed, pc::clLime, pc::clBlue};
    EXPECT_EQ(cut->Bitmap().Pixel(5, 3), colours[scattered(5, 3) - 1]);
    EXPECT_EQ(cut->Bitmap().Pixel(5, 63), pc::clWhite);
}
