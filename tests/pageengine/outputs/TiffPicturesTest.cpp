// Large photos drawn small on every page of a TIFF: together they hold more
// pixels than the budget of decoded pictures, yet each is decoded once for
// the whole file, at the size the page shows it.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "platform/pdf/PdfReaders.h"
#include "platform/picture/DecodedPictures.h"
#include "platform/picture/JpegImage.h"
#include "platform/picture/Picture.h"

#include <gtest/gtest.h>

namespace {

using namespace pageengine;
namespace pc = platform::canvas;
namespace pp = platform::picture;

constexpr int kSide = 4000;

// A 4000 x 4000 JPEG of one colour: 64 MB of pixels in a few bytes.
std::string LargeJpeg(pc::TColor colour) {
    pc::TBitmap bitmap(kSide, kSide);
    bitmap.Canvas().Brush().SetColor(colour);
    bitmap.Canvas().FillRect({0, 0, kSide, kSide});
    return pp::TJPEGImage::FromBitmap(bitmap, 50)->Data();
}

TEST(TiffPictures, PhotosBeyondTheBudgetDrawnSmallAreDecodedOncePerFile) {
    const std::string jpeg = LargeJpeg(pc::clBlue);
    constexpr int pictures = 5, pages = 3, drawn = 160;
    const auto& budget = *pp::TDecodedPictures::Process();
    ASSERT_GT(pictures * pp::DecodedBytes(kSide, kSide), budget.Budget());

    TZorvPaintBox box;
    std::vector<std::string> errors;
    box.OnErrorEvent = [&errors](core::TObject&, const std::string& m) { errors.push_back(m); };
    for (int p = 1; p < pages; ++p)
        box.AddPage();
    for (int p = 0; p < pages; ++p)
        box.SetPageDimension(p, 900, 400);
    box.SetPageIndex(0);
    std::vector<int> resources;
    for (int i = 0; i < pictures; ++i) {
        pp::TPicture picture;
        picture.LoadFromStream(jpeg); // each a picture of its own
        resources.push_back(box.AddResourceFromPicture(picture));
    }
    for (int p = 0; p < pages; ++p)
        for (int i = 0; i < pictures; ++i) {
            auto& image = NewLayer<TZorvImage>(box, p);
            image.LoadFromResource(resources[static_cast<std::size_t>(i)]);
            image.SetLocation({10.0 + i * drawn, 100, 10.0 + (i + 1) * drawn, 100.0 + drawn});
        }

    const pdfreaders::TempFolder folder;
    const std::size_t decodes = budget.Decodes();
    box.TIFF(0, pages - 1, 100, folder / "photos.tif");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(budget.Decodes() - decodes, static_cast<std::size_t>(pictures));
    // An eighth of each side is what 160 pixels need.
    EXPECT_LE(budget.Bytes(), pictures * pp::DecodedBytes(kSide / 8, kSide / 8));
    // Every page is in the file, the photos on it.
    const auto info = pdfreaders::RunTool({"tiffinfo", folder / "photos.tif"});
    std::size_t directories = 0;
    for (auto at = info.Out.find("TIFF Directory"); at != std::string::npos;
         at = info.Out.find("TIFF Directory", at + 1))
        ++directories;
    EXPECT_EQ(directories, static_cast<std::size_t>(pages));
}

} // namespace
