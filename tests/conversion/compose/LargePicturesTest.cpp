// Pictures that claim far more pixels than their bytes hold: four of 8000 x
// 8000 in a template, each of a few bytes, cost the budget of decoded
// pictures at most, not their pixels together, saved as a PDF and as a TIFF.
#include "ComposeSupport.h"
#include "pageengine/PictureText.h"
#include "platform/pdf/PdfReaders.h"
#include "platform/picture/DecodedPictures.h"
#include "support/PeakMemory.h"
#include "support/RleBitmap.h"

#include <gtest/gtest.h>

namespace {

using testing_compose::Composed;
using testing_compose::Engine;
using testing_compose::SaveType;

// An 8000 x 8000 picture of one colour in 60 bytes: the runs end at once,
// leaving every pixel the first colour.
std::string LargePicture(std::uint32_t colour) {
    platform::picture::TPicture picture;
    picture.LoadFromStream(testsupport::RleBitmap(8000, 8000, {colour}, std::string("\x00\x01", 2)));
    return "<__rs T=\"" + pageengine::PictureToText(&picture) + "\"/>";
}

TEST(LargePictures, FourPicturesOfAQuarterGigabyteStayWithinTheBudget) {
    Engine e;
    std::string children;
    for (int i = 0; i < 4; ++i)
        children += LargePicture(0x102030u * static_cast<std::uint32_t>(i + 1));
    for (int i = 0; i < 4; ++i)
        children += "<__i N=\"Foto" + std::to_string(i) + "\" RI=\"" + std::to_string(i) +
                    "\" TR=\"0\" A=\"0\" T=\"" + std::to_string(10 + 200 * i) + "\" L=\"10\" R=\"200\" B=\"" +
                    std::to_string(200 + 200 * i) + "\"/>";
    children += SaveType(1, "C:\\grandi.pdf") + SaveType(1, "C:\\grandi.tif");
    const std::size_t budget = platform::picture::TDecodedPictures::Process()->Budget();

    testsupport::PeakMemory memory;
    e.Convert(Composed(children, 5), {"UNA PAGINA\f"});
    const long long peak = memory.Bytes();

    EXPECT_FALSE(e.service.Logged("SD1")) << ::testing::PrintToString(e.service.Lines);
    const auto images = pdfreaders::RunTool({"pdfimages", "-list", e.Out("grandi.pdf")});
    EXPECT_EQ(pdfreaders::CountLines(images.Out), 2 + 4) << images.Out;
    EXPECT_NE(images.Out.find("8000  8000"), std::string::npos) << images.Out;
    const auto tiff = pdfreaders::RunTool({"tiffinfo", e.Out("grandi.tif")});
    EXPECT_NE(tiff.Out.find("Image Width"), std::string::npos) << tiff.Out;
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory of its own: the peak is measured in the plain build";
#endif
    if (!memory.Available())
        GTEST_SKIP() << "the process's peak memory cannot be read";
    // What the spool itself costs beside the pictures is a few megabytes.
    EXPECT_LT(peak, static_cast<long long>(budget) + 64LL * 1024 * 1024) << peak / (1024 * 1024) << " MB";
}

} // namespace
