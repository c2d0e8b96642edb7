/*
 * Tests the text form of pictures. A picture is written as a streamed component holding the
 * graphic's class name, a byte count and the graphic's file data, shown as upper-case hex digits
 * in lines of 64. It is read back by AddResourceFromText, TextToPicture and
 * TZorvImage::TextToImage. Bitmap and JPEG round trips are checked byte for byte and against the
 * file and djpeg tools, run through popen, so both tools must be installed. Each malformed text
 * must throw core::Exception and add nothing.
 */
#include "pageengine/PictureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/ComponentStream.h"
#include "platform/picture/JpegImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace pageengine {
namespace {

namespace pc = platform::canvas;
namespace pp = platform::picture;

pc::TBitmap Sample(int width, int height) {
    pc::TBitmap bitmap(width, height);
    // Colours vary with both x and y, so a shifted or transposed copy fails the pixel compare.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, pc::RGB(x * 40 % 256, y * 60 % 256, (x + y) * 20 % 256));
    return bitmap;
}

std::string HexToBytes(const std::string& text) {
    std::string digits, bytes;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.push_back(c);
    // Digits are read in pairs, and an odd last digit is dropped.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Checks the written layout: every line of 64 upper-case digits but the
// last after CR LF and four blanks, nothing before the closing brace.
void ExpectLayout(const std::string& text, std::size_t bytes) {
    const std::string lead = "\r\n    ";
    std::size_t digits = 0, pos = 0;
    while (pos < text.size()) {
        ASSERT_EQ(text.compare(pos, lead.size(), lead), 0) << "at " << pos;
        pos += lead.size();
        // With no further CR, find gives npos and the line runs to the end of the text.
        const std::size_t end = std::min(text.size(), text.find('\r', pos));
        const std::string line = text.substr(pos, end - pos);
        // Only the last line may be shorter than 64 digits.
        EXPECT_TRUE(line.size() == 64 || end == text.size()) << line.size();
        EXPECT_EQ(line.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        digits += line.size();
        pos = end;
    }
    // Two digits encode each byte.
    EXPECT_EQ(digits, 2 * bytes);
}

std::string RunTool(const std::string& command) {
    std::string out;
    // The command runs through the shell, and its output is read in 256-byte chunks. A non-zero
    // exit fails the test; if popen fails, the result is simply empty.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << command;
    }
    return out;
}

std::string SaveTemp(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The unnamed stream flushes and closes at the end of this statement, before the path is used.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(PictureText, BitmapRoundTrip) {
    TZorvPaintBox box;
    pp::TPicture picture;
    picture.SetGraphic(std::make_unique<pc::TBitmap>(Sample(7, 5)));
    ASSERT_EQ(box.AddResourceFromPicture(picture), 0);
    const std::string text = box.ResourceToText(0);

    // One byte of name length, "TBitmap", a 32-bit count and a BMP file.
    const std::string stream = HexToBytes(text);
    ExpectLayout(text, stream.size());
    // The header is 12 bytes: 1 + 7 + 4.
    ASSERT_GT(stream.size(), 12u);
    EXPECT_EQ(stream.substr(0, 8), "\x07TBitmap");
    const std::string bmp = stream.substr(12);
    // The count is little-endian, and its low two bytes suffice for a 7 by 5 bitmap.
    EXPECT_EQ(static_cast<unsigned char>(stream[8]) | static_cast<unsigned char>(stream[9]) << 8, bmp.size());
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_NE(RunTool("file -b " + SaveTemp("text.bmp", bmp)).find("PC bitmap"), std::string::npos);

    box.AddResourceFromText(text);
    ASSERT_EQ(box.ResourceCount(), 2);
    ASSERT_EQ(box.Resource(1)->Graphic()->ClassName(), "TBitmap");
    const auto copy = pp::PixelsOf(*box.Resource(1)->Graphic());
    ASSERT_NE(copy, nullptr);
    const auto original = pp::PixelsOf(*box.Resource(0)->Graphic());
    ASSERT_EQ(copy->Width(), 7);
    ASSERT_EQ(copy->Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(copy->Pixel(x, y), original->Pixel(x, y));
    // Writing the copy back gives the same text, so reading and writing agree.
    EXPECT_EQ(box.ResourceToText(1), text);
}

TEST(PictureText, JpegRoundTripKeepsTheBytes) {
    TZorvPaintBox box;
    pp::TPicture picture;
    picture.SetGraphic(pp::TJPEGImage::FromBitmap(Sample(40, 30), 80));
    const std::string jpeg = dynamic_cast<const pp::TJPEGImage&>(*picture.Graphic()).Data();
    box.AddResourceFromPicture(picture);
    const std::string text = box.ResourceToText(0);
    const std::string stream = HexToBytes(text);
    ExpectLayout(text, stream.size());
    // 0x0A is the 10 characters of TJPEGImage, so the data starts at 1 + 10 + 4 = 15 and must
    // equal the original JPEG bytes.
    EXPECT_EQ(stream.substr(0, 11), "\x0ATJPEGImage");
    EXPECT_EQ(stream.substr(15), jpeg);
    const std::string path = SaveTemp("text.jpg", jpeg);
    EXPECT_NE(RunTool("file -b " + path).find("JPEG image data"), std::string::npos);
    const std::string decoded = ::testing::TempDir() + "text.ppm";
    // djpeg writing a P6 file shows that the stored bytes decode as a JPEG.
    RunTool("djpeg -pnm -outfile " + decoded + " " + path);
    std::ifstream ppm(decoded, std::ios::binary);
    std::string magic(2, '\0');
    ppm.read(magic.data(), 2);
    EXPECT_EQ(magic, "P6");

    box.AddResourceFromText(text);
    const auto& copy = dynamic_cast<const pp::TJPEGImage&>(*box.Resource(1)->Graphic());
    EXPECT_EQ(copy.Data(), jpeg);
    EXPECT_EQ(copy.Width(), 40);
    EXPECT_EQ(copy.Height(), 30);
}

TEST(PictureText, LayoutOfShortAndLongStreams) {
    // A property of 100 bytes: lines of 64, 64, 64 and 8 digits.
    pp::TStreamedComponent image{"TImage", "Img", {{"Picture.Data", std::string(100, '\xAB')}}};
    const std::string form = pp::ObjectBinaryToText(pp::WriteComponentBinary(image));
    // The body is the text between the first { and }, which holds the hex property value.
    const std::string body = form.substr(form.find('{') + 1, form.find('}') - form.find('{') - 1);
    std::string expected;
    for (int n : {64, 64, 64, 8})
        expected += "\r\n    " + std::string(n, '\0');
    ASSERT_EQ(body.size(), expected.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Each byte is AB, so A or B is accepted at every digit position.
        if (expected[i] == '\0')
            EXPECT_TRUE(body[i] == 'A' || body[i] == 'B');
        else
            EXPECT_EQ(body[i], expected[i]);
    }
    // The form opens with the object line and indents the property by two spaces after CR LF.
    EXPECT_EQ(form.substr(0, 25), "object Img: TImage\r\n  Pic");

    // Fewer than 32 bytes: the digits alone.
    image.Properties[0].second = "\x01\x02\xFE";
    const std::string small = pp::ObjectBinaryToText(pp::WriteComponentBinary(image));
    // The three bytes stay inside the braces with no line break.
    EXPECT_NE(small.find("{0102FE}"), std::string::npos);

    // No picture: no text.
    TZorvPaintBox box;
    EXPECT_EQ(box.ResourceToText(0), "");
    EXPECT_EQ(box.ResourceToText(-1), "");
    EXPECT_EQ(PictureToText(nullptr), "");
    pp::TPicture empty;
    EXPECT_EQ(PictureToText(&empty), "");
}

TEST(PictureText, ReadingAcceptsLowerCaseAndSpacing) {
    pp::TPicture picture;
    picture.SetGraphic(std::make_unique<pc::TBitmap>(Sample(2, 2)));
    const std::string text = PictureToText(&picture);
    std::string loose;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        loose.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        // Every character is lowered, and blanks and a CR LF follow some digits, which can split
        // the two digits of one byte.
        if (std::isxdigit(static_cast<unsigned char>(c)) && i % 6 == 1)
            loose += "  \r\n ";
    }
    auto copy = TextToPicture(loose);
    ASSERT_NE(copy->Graphic(), nullptr);
    // Pixel (1, 1) of the sample is RGB(40, 60, 40).
    EXPECT_EQ(pp::PixelsOf(*copy->Graphic())->Pixel(1, 1), pc::RGB(40, 60, 40));
}

TEST(PictureText, MalformedTextsFailAndAddNothing) {
    pp::TPicture picture;
    picture.SetGraphic(std::make_unique<pc::TBitmap>(Sample(3, 3)));
    const std::string good = PictureToText(&picture);
    struct Case {
        std::string Text;
        std::string Message; // empty: any message
    } cases[] = {
        {"ABC", "Invalid binary value"},
        {"0G", "Invalid binary value"},
        {"07 54 42 69 74 6D 61 7", "Invalid binary value"},
        {"\t07", "Invalid binary value"},
        {"0554496D6167", ""},                    // unknown graphic class "TImag"
        {"0754426974 6D6170 04000000 424D", ""}, // a count beyond the data
        {"0754426974 6D6170 02000000 424D", ""}, // a bitmap that is only "BM"
        {"FF", ""},                              // a name longer than a class name can be
        {good.substr(0, good.size() - 10), ""},  // cut short
        {"00} end object X: Y", ""},             // text after the wrapper's end
    };
    TZorvPaintBox box;
    auto& image = NewLayer<TZorvImage>(box, 0);
    // Cases with an empty message accept any core::Exception. The first four, an odd digit count,
    // a non-hex digit, a cut pair and a leading tab, must say "Invalid binary value".
    for (const Case& c : cases) {
        try {
            box.AddResourceFromText(c.Text);
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const core::Exception& e) {
            if (!c.Message.empty()) {
                EXPECT_EQ(e.Message(), c.Message) << c.Text;
            }
        }
        // The layer's own picture is dropped before the text is read.
        image.TextToImage(good);
        // The good text first gives the layer its own picture, so the failure below can be seen to
        // drop it.
        ASSERT_NE(image.OwnPicture(), nullptr);
        EXPECT_THROW(image.TextToImage(c.Text), core::Exception) << c.Text;
        EXPECT_EQ(image.OwnPicture(), nullptr) << c.Text;
        // Without a picture, ImageToText gives an empty text.
        EXPECT_EQ(image.ImageToText(), "") << c.Text;
    }
    // No failing text left a resource behind.
    EXPECT_EQ(box.ResourceCount(), 0);
}

} // namespace
} // namespace pageengine
