// JPEG files go into PDFs as they came where PDF readers take their frame:
// the frame header gives the image's size, components and precision,
// whatever segments and fill bytes come before it. Other frames are left to
// the caller, which decodes them.
#include "platform/pdf/PdfImageStream.h"

#include <gtest/gtest.h>

namespace platform::pdf {
namespace {

// A JPEG start, an application segment, then a frame header of the marker
// with the precision, height, width and components given.
std::string Header(unsigned marker, int bits, int height, int width, int components) {
    std::string jpeg = "\xFF\xD8\xFF\xE0";
    jpeg += std::string("\x00\x06JFIF", 6);
    jpeg += static_cast<char>(marker >> 8);
    jpeg += static_cast<char>(marker & 0xFF);
    jpeg += std::string("\x00\x11", 2);
    jpeg += static_cast<char>(bits);
    jpeg += static_cast<char>(height >> 8);
    jpeg += static_cast<char>(height & 0xFF);
    jpeg += static_cast<char>(width >> 8);
    jpeg += static_cast<char>(width & 0xFF);
    jpeg += static_cast<char>(components);
    return jpeg + std::string(15, '\0');
}

// Where Header's frame marker begins.
constexpr std::size_t kFrameAt = 10;

std::string Inserted(std::string jpeg, std::size_t at, const char* bytes) {
    return jpeg.insert(at, bytes);
}

TEST(PdfImageStream, AJpegIsPassedThroughWithItsFrameHeader) {
    const struct {
        const char* What;
        std::string Jpeg;
        bool Taken;
        int Width, Height, Components, Bits;
    } cases[] = {
        {"baseline colour", Header(0xFFC0, 8, 300, 2480, 3), true, 2480, 300, 3, 8},
        {"progressive grey", Header(0xFFC2, 8, 20, 10, 1), true, 10, 20, 1, 8},
        {"extended CMYK", Header(0xFFC1, 8, 7, 9, 4), true, 9, 7, 4, 8},
        {"fill bytes before the frame", Inserted(Header(0xFFC0, 8, 5, 6, 3), kFrameAt, "\xFF\xFF\xFF"), true,
         6, 5, 3, 8},
        {"fill bytes before a segment", Inserted(Header(0xFFC2, 8, 5, 6, 1), 2, "\xFF"), true, 6, 5, 1, 8},
        {"restart marker standing alone", Inserted(Header(0xFFC0, 8, 5, 6, 3), 2, "\xFF\xD3"), true, 6, 5, 3,
         8},
        {"extended 12-bit", Header(0xFFC1, 12, 7, 9, 4), false},
        {"arithmetic sequential", Header(0xFFC9, 8, 5, 6, 3), false},
        {"arithmetic progressive", Header(0xFFCA, 8, 5, 6, 3), false},
        {"no height", Header(0xFFC0, 8, 0, 6, 3), false},
        {"scan before any frame",
         std::string("\xFF\xD8\xFF\xDA\x00\x02", 6) + Header(0xFFC0, 8, 5, 6, 3).substr(2), false},
        {"fill bytes up to the end", std::string("\xFF\xD8\xFF\xFF\xFF", 5), false},
        {"two components", Header(0xFFC0, 8, 5, 6, 2), false},
        {"lossless frame", Header(0xFFC3, 8, 5, 6, 3), false},
        {"cut in its header", Header(0xFFC0, 8, 5, 6, 3).substr(0, 18), false},
        {"no JPEG", "GIF89a", false},
        {"lost marker", std::string("\xFF\xD8\x12\x34\x00\x04", 6) + Header(0xFFC0, 8, 5, 6, 3).substr(2),
         false},
    };
    for (const auto& c : cases) {
        const auto image = JpegImage(c.Jpeg);
        ASSERT_EQ(image != nullptr, c.Taken) << c.What;
        if (!image)
            continue;
        EXPECT_TRUE(image->Jpeg) << c.What;
        EXPECT_EQ(image->Stream, c.Jpeg) << c.What;
        EXPECT_EQ(image->Width, c.Width) << c.What;
        EXPECT_EQ(image->Height, c.Height) << c.What;
        EXPECT_EQ(image->Components, c.Components) << c.What;
        EXPECT_EQ(image->Bits, c.Bits) << c.What;
    }
}

} // namespace
} // namespace platform::pdf
