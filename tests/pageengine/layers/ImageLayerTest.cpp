/*
 * Checks how image layers get their pictures and how those pictures size, turn, blend, copy and
 * reach every output. A layer either loads its own picture from a file or is bound by index to a
 * picture in the document's shared resource list. Each test builds a fresh ImageDocument, which is
 * a 400-unit square page whose errors are collected. It then adds layers in drawing order and
 * compares pixels of the painted bitmap, and of the exported PDF rendered back, through TRgbImage.
 * Layers drawn earlier lie beneath later ones, so the order of the Red, Add and NewLayer calls
 * decides what a transparent picture blends with.
 */
#include "core/ListError.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerDocument.h"
#include "pageengine/layers/image/ZorvImage.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/outputs/PageOutput.h"
#include "platform/canvas/Bitmap.h"
#include "platform/pdf/PdfReaders.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace pageengine;
using layertests::TRgbImage;
using platform::canvas::RGB;
using platform::canvas::TBitmap;

namespace {

// A picture whose left half is red and right half blue.
std::unique_ptr<platform::picture::TPicture> HalvesPicture(int width, int height) {
    // For width 100 the split falls at 50: columns 0 to 49 are red and 50 to 99 are blue. An odd
    // width gives the blue half the extra column.
    auto bitmap = std::make_unique<TBitmap>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, x < width / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    auto picture = std::make_unique<platform::picture::TPicture>();
    picture->SetGraphic(std::move(bitmap));
    return picture;
}

struct ImageDocument : layertests::TLayerDocument {
    // Every page made here is 400 by 400, the size Painted and the view tests assume.
    ImageDocument() : TLayerDocument(400) {}

    int Shared(int width = 100, int height = 50) {
        // Adds a halves picture to the document's resource list and returns the index that
        // LoadFromResource takes.
        return box.AddResourceFromPicture(*HalvesPicture(width, height));
    }

    // A solid red shape beneath, on the given page.
    TZorvShape& Red(TLocation location, int page = 0) {
        // Pen and brush are both red, so the whole rectangle, border included, reads as pure red
        // beneath a blended picture.
        auto& shape = NewLayer<TZorvShape>(box, page);
        shape.SetLocation(location);
        shape.Pen().SetColor(RGB(255, 0, 0));
        shape.Brush().SetColor(RGB(255, 0, 0));
        shape.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
        return shape;
    }

    TZorvImage& Add(TLocation location) {
        // Image layers made here always go on page 0 after every earlier layer, so they are drawn
        // on top of them.
        auto& image = NewLayer<TZorvImage>(box, 0);
        image.SetLocation(location);
        return image;
    }
};

// Where a 100 x 50 halves picture at (10, 200) lands turned by an angle: the
// red half's and the blue half's middles, and a point the unturned picture
// would cover.
struct TurnCase {
    float Angle;
    // Page points sampled by the tests, before the rightward shift of the 180 case.
    int RedX, RedY, BlueX, BlueY;
    // Left, top, right and bottom of all ink, compared within one unit.
    TRgbImage::TBox Box;
};

// Turning about the top-left corner (10, 200) by 90 sends the picture's width upward. The red
// middle, 25 units along the width, lands at (35, 200 - 25) = (35, 175), and the box becomes 50
// wide and 100 high: (10, 100)-(60, 200). At 180 both offsets flip, so red goes to (10 - 25, 200 -
// 25) = (-15, 175).
constexpr TurnCase kTurnCases[] = {
    {0, 35, 225, 85, 225, {10, 200, 110, 250}},
    {90, 35, 175, 35, 125, {10, 100, 60, 200}},
    {180, -15, 175, -65, 175, {-90, 150, 10, 200}},
};

} // namespace

TEST(ImageLayer, OwnPictureComesFromAFileAndSizesTheLayer) {
    ImageDocument doc;
    const auto file = doc.folder / "halves.bmp";
    HalvesPicture(40, 20)->SaveToFile(file);
    // A 1 by 1 box, so the sizes checked below can only come from the picture.
    auto& image = doc.Add({30, 40, 31, 41});
    // Set before loading, to show that loading a file leaves the shared index as it is.
    image.ResourceIndex = 5;
    // A missing file does not throw, and it leaves neither an own picture nor an extension.
    image.LoadFromFile(doc.folder / "missing.bmp");
    EXPECT_EQ(image.OwnPicture(), nullptr);
    EXPECT_EQ(image.FileExt, "");

    image.LoadFromFile(file);
    EXPECT_EQ(image.FileExt, ".BMP");
    EXPECT_EQ(image.ResourceIndex, 5);
    // The box keeps its top-left corner and takes the picture's size: 30 + 40 = 70 and 40 + 20 =
    // 60.
    EXPECT_EQ(image.Location.Right, 70);
    EXPECT_EQ(image.Location.Bottom, 60);
    EXPECT_EQ(image.ImageWidth(), 40);
    const auto painted = doc.Painted();
    // The picture spans x 30 to 70 and splits at 50, so (35, 45) falls in red and (65, 55) in
    // blue.
    EXPECT_TRUE(painted.At(35, 45).Near(255, 0, 0));
    EXPECT_TRUE(painted.At(65, 55).Near(0, 0, 255));

    // A file that is no picture fails and leaves an empty own picture.
    const auto bad = doc.folder / "bad.bmp";
    testsupport::WriteFile(bad, "not a picture");
    // A file that exists but is no picture throws. It still leaves an own picture of width 0 and
    // the box as it was.
    EXPECT_THROW(image.LoadFromFile(bad), core::Exception);
    ASSERT_NE(image.OwnPicture(), nullptr);
    EXPECT_EQ(image.ImageWidth(), 0);
    EXPECT_EQ(image.Location.Right, 70);
}

TEST(ImageLayer, SharedPicturesAreBoundByIndexAndAnIndexPastTheListOnlyDropsTheOwnPicture) {
    ImageDocument doc;
    // The size is 60 by 30, so the resize below can be told apart from the default 100 by 50.
    const int shared = doc.Shared(60, 30);
    auto& image = doc.Add({10, 10, 11, 11});
    // An own picture is given first, so the next call shows it being dropped.
    image.SetOwnPicture(HalvesPicture(8, 8));
    // ResourceCount() is one past the last index. The own picture goes, the index becomes -1, and
    // the box stays 1 unit wide.
    image.LoadFromResource(doc.box.ResourceCount());
    EXPECT_EQ(image.OwnPicture(), nullptr);
    EXPECT_EQ(image.ResourceIndex, -1);
    EXPECT_EQ(image.Location.Right, 11);

    image.LoadFromResource(shared);
    EXPECT_EQ(image.ResourceIndex, shared);
    // Binding sizes the box from the shared picture: 10 + 60 = 70 and 10 + 30 = 40.
    EXPECT_EQ(image.Location.Right, 70);
    EXPECT_EQ(image.Location.Bottom, 40);
    // The layer draws the resource object of the list itself.
    EXPECT_EQ(image.Picture(), doc.box.Resource(shared));
    // With the box running from 10 to 70 the halves meet at 40, so x = 60 is blue.
    EXPECT_TRUE(doc.Painted().At(60, 20).Near(0, 0, 255));

    // A negative index is not handled like one past the end: it throws.
    EXPECT_THROW(image.LoadFromResource(-2), core::ListError);
}

TEST(ImageLayer, WithoutPictureTheBoxTakesTheBrushUnturnedAndNothingOtherwise) {
    ImageDocument doc;
    auto& image = doc.Add({10, 10, 50, 50});
    image.Brush().SetColor(RGB(0, 255, 0));
    // At angle 0, with no picture, the brush fills the box.
    EXPECT_TRUE(doc.Painted().At(30, 30).Near(0, 255, 0));
    image.Angle = 30;
    // Once turned, even the brush fill is dropped; InkBox gives Right 0 only when no pixel holds
    // ink.
    EXPECT_EQ(doc.Painted().InkBox().Right, 0);
    EXPECT_TRUE(layertests::RenderPdfPage(doc.Export()).InkBox().Right == 0);
    EXPECT_TRUE(doc.errors.empty());
}

// A shared picture without graphic: an empty "__rs" element of a template or
// a damaged document file. Every path that draws or writes the layers copes
// and shows nothing where the picture would be.
TEST(ImageLayer, ASharedPictureWithoutGraphicIsPaintedPrintedAndWrittenAsNothing) {
    ImageDocument doc;
    // A resource whose graphic is null, as the assertion below confirms.
    doc.box.AddResourceFromText("");
    ASSERT_EQ(doc.box.ResourceCount(), 1);
    ASSERT_EQ(doc.box.Resources.Items(0).Graphic(), nullptr);
    const float angles[] = {0, 90, 30};
    for (int i = 0; i < 3; ++i) {
        // Three layers 100 units apart, so each angle's output would land in a place of its own.
        auto& image = doc.Add({10.0 + 100 * i, 10, 60.0 + 100 * i, 60});
        image.LoadFromResource(0);
        // Binding can size the box to the picture, so the box is set again afterwards.
        image.SetLocation({10.0 + 100 * i, 10, 60.0 + 100 * i, 60});
        image.Angle = angles[i];
    }
    auto& blended = doc.Add({10, 300, 60, 350});
    // This layer is bound by its index alone, without LoadFromResource. Its green brush and blend
    // must not show either.
    blended.ResourceIndex = 0;
    blended.Brush().SetColor(RGB(0, 255, 0));
    blended.Transparency = 50;

    EXPECT_EQ(doc.Painted().InkBox().Right, 0);
    EXPECT_EQ(layertests::RenderPdfPage(doc.Export()).InkBox().Right, 0);
    // TIFF and fax must still write a non-empty file for the page.
    doc.box.TIFF(0, 0, 100, doc.folder / "page.tif");
    doc.box.Fax(0, 0, doc.folder / "page.apf");
    EXPECT_GT(std::filesystem::file_size(doc.folder / "page.tif"), 0U);
    EXPECT_GT(std::filesystem::file_size(doc.folder / "page.apf"), 0U);
    EXPECT_EQ(doc.box.ResourceToText(0), "");

    using Save = void (TZorvPaintBox::*)(const std::string&);
    const struct {
        const char* file;
        Save save, load;
    } forms[] = {
        {"doc.zvd", &TZorvPaintBox::SaveToFile, &TZorvPaintBox::LoadFromFile},
        {"doc.stm", &TZorvPaintBox::SaveToFileAsStream, &TZorvPaintBox::LoadFromFileAsStream},
        {"doc.orx", &TZorvPaintBox::SaveToFileAsStream2, &TZorvPaintBox::LoadFromFileAsStream2},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.file);
        const std::string file = doc.folder / form.file;
        (doc.box.*form.save)(file);
        // A fresh document for each form, so every load starts from an empty resource list.
        ImageDocument again;
        (again.box.*form.load)(file);
        ASSERT_EQ(again.box.ResourceCount(), 1);
        EXPECT_EQ(again.box.Resources.Items(0).Graphic(), nullptr);
        // Every page loaded back is checked, not just the first.
        for (int page = 0; page < again.box.PagesCount(); ++page)
            EXPECT_EQ(again.Painted(page).InkBox().Right, 0);
        EXPECT_EQ(layertests::RenderPdfPage(again.Export()).InkBox().Right, 0);
        EXPECT_TRUE(again.errors.empty()) << again.errors.front();
    }
    EXPECT_TRUE(doc.errors.empty()) << doc.errors.front();
}

TEST(ImageLayer, TurnedPicturesTurnAboutTheirTopLeftCornerOnPageAndInPdf) {
    for (const auto& c : kTurnCases) {
        SCOPED_TRACE("angle " + std::to_string(c.Angle));
        ImageDocument doc;
        // Shifted right so that the picture turned by 180 stays on the page.
        const int shift = c.Angle == 180 ? 150 : 0;
        auto& image = doc.Add({10.0 + shift, 200, 110.0 + shift, 250});
        // Shared() gives 100 by 50, the size the turn table assumes.
        image.LoadFromResource(doc.Shared());
        // Set again after binding, since binding resizes the box to the picture.
        image.SetLocation({10.0 + shift, 200, 110.0 + shift, 250});
        image.Angle = c.Angle;
        const auto painted = doc.Painted();
        const auto pdf = layertests::RenderPdfPage(doc.Export());
        // The painted page and the PDF rendered back must agree on every point of the table.
        for (const TRgbImage* out : {&painted, &pdf}) {
            const bool isPdf = out == &pdf;
            EXPECT_TRUE(out->At(c.RedX + shift, c.RedY).Near(255, 0, 0)) << (isPdf ? "pdf" : "painted");
            EXPECT_TRUE(out->At(c.BlueX + shift, c.BlueY).Near(0, 0, 255)) << (isPdf ? "pdf" : "painted");
            const auto box = out->InkBox();
            EXPECT_NEAR(box.Left, c.Box.Left + shift, 1);
            EXPECT_NEAR(box.Top, c.Box.Top, 1);
            EXPECT_NEAR(box.Right, c.Box.Right + shift, 1);
            EXPECT_NEAR(box.Bottom, c.Box.Bottom, 1);
        }
    }
}

TEST(ImageLayer, TransparencyBlendsTheEarlierOverlappingLayersBeneath) {
    const struct {
        int Transparency;
        int Red, Blue; // of the blend over a red rectangle, where the picture is blue
    } cases[] = {{50, 127, 127}, {100, 255, 0}, {1, 2, 252}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Transparency);
        ImageDocument doc;
        doc.Red({0, 0, 200, 200});
        auto& image = doc.Add({50, 50, 150, 100});
        // The picture spans (50, 50)-(150, 100) and splits at x = 100, so (120, 80) is over its
        // blue half.
        image.LoadFromResource(doc.Shared());
        image.Transparency = c.Transparency;
        image.Angle = 90; // a transparent picture is never turned
        // Added after the image, so it is drawn over the blend; its point (145, 65) lies inside
        // the picture too.
        auto& over = NewLayer<TZorvShape>(doc.box, 0);
        over.SetLocation({140, 60, 160, 70});
        over.Brush().SetColor(RGB(0, 255, 0));
        over.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
        const auto painted = doc.Painted();
        EXPECT_TRUE(painted.At(120, 80).Near(c.Red, 0, c.Blue, 2))
            << painted.At(120, 80).R << " " << painted.At(120, 80).B;
        EXPECT_TRUE(painted.At(145, 65).Near(0, 255, 0)); // drawn after: on top
        // Outside the picture the red rectangle shows as drawn.
        EXPECT_TRUE(painted.At(10, 10).Near(255, 0, 0));
    }
}

// Where a GIF's transparent colour leaves its pixels uncovered, what lies
// beneath shows unblended, whatever the layer's transparency.
TEST(ImageLayer, TheTransparentColourOfAGifShowsWhatLiesBeneathUnblended) {
    platform::picture::TPicture gif;
    gif.LoadFromFile(std::string(IMPAGINEX_FIXTURES) + "/pictures/transparent-hole.gif");
    // At 0 the covered pixels are unblended, at 50 they are half red; the hole shows pure red in
    // both.
    for (const int transparency : {0, 50}) {
        SCOPED_TRACE(transparency);
        ImageDocument doc;
        doc.Red({0, 0, 200, 200});
        auto& image = doc.Add({40, 40, 120, 100}); // 8 x 6 pixels, 10 units each
        // The loaded GIF is added to the document's resources and bound by the index returned.
        image.LoadFromResource(doc.box.AddResourceFromPicture(gif));
        image.SetLocation({40, 40, 120, 100});
        image.Transparency = transparency;
        const auto painted = doc.Painted();
        EXPECT_TRUE(painted.At(75, 65).Near(255, 0, 0, 2)); // the hole at (3, 2)
        // (0, 0) is dark blue, blended half with the red beneath.
        const int red = transparency == 0 ? 0 : 127;
        const int blue = transparency == 0 ? 160 : 80;
        EXPECT_TRUE(painted.At(45, 45).Near(red, 0, blue, 2))
            << painted.At(45, 45).R << " " << painted.At(45, 45).B;
    }
}

TEST(ImageLayer, TransparencyBlendsOnEveryPageOfTheViewScrolledOrNot) {
    // The view paints page p at its top below the earlier pages, less the
    // scroll positions; what lies beneath shows through wherever that is.
    const struct {
        int Page, OffsetX, OffsetY;
    } cases[] = {{0, 0, 0}, {0, 30, 45}, {1, 0, 0}, {1, 30, 250}, {2, 0, 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Page) + " " + std::to_string(c.OffsetX) + " " +
                     std::to_string(c.OffsetY));
        ImageDocument doc;
        const int shared = doc.Shared();
        // Pages 1 and 2 are added, so pages 1 and 2 have earlier pages stacked above them in the
        // view.
        for (int p = 1; p <= 2; ++p) {
            doc.box.AddPage();
            doc.box.SetPageDimension(p, 400, 400);
        }
        doc.Red({0, 0, 200, 200}, c.Page);
        auto& image = NewLayer<TZorvImage>(doc.box, c.Page);
        image.SetLocation({50, 50, 150, 100});
        image.LoadFromResource(shared);
        image.Transparency = 50;

        const int pageTop = doc.box.Page(c.Page).PageTop;
        ASSERT_EQ(pageTop, 400 * c.Page);
        // 1200 high leaves room for all three 400-unit pages stacked.
        TBitmap view(400, 1200);
        // Only the tested page's layers are drawn, with the view's offsets and that page's top.
        for (const auto& layer : doc.box.Page(c.Page))
            layer->DrawLayer(view.Canvas(), c.OffsetX, c.OffsetY, pageTop);
        const auto painted = layertests::FromBitmap(view);
        // The shift from a page point to a view point.
        const int dx = -c.OffsetX, dy = pageTop - c.OffsetY;
        EXPECT_TRUE(painted.At(120 + dx, 80 + dy).Near(127, 0, 127, 2))
            << painted.At(120 + dx, 80 + dy).R << " " << painted.At(120 + dx, 80 + dy).G << " "
            << painted.At(120 + dx, 80 + dy).B;
        EXPECT_TRUE(painted.At(60 + dx, 60 + dy).Near(255, 0, 0, 2)); // the red half over red
        // Beyond the picture the red rectangle is untouched.
        EXPECT_TRUE(painted.At(170 + dx, 80 + dy).Near(255, 0, 0));
        EXPECT_TRUE(doc.errors.empty());
    }
}

TEST(ImageLayer, ANonPrintingLayerNeverShowsThroughATransparentImageInAnyOutput) {
    ImageDocument doc;
    auto& under = doc.Red({0, 0, 200, 200});
    // Left out of recorded and printed output, so there the transparent image must blend with
    // white.
    under.Print = false;
    auto& image = doc.Add({50, 50, 150, 100});
    image.LoadFromResource(doc.Shared());
    image.Transparency = 50;

    // Paper, TIFF and fax record the page this way; PDF writes the image
    // with its transparency over what the page holds.
    TBitmap raster(400, 400);
    // The recorder draws page 0 onto a 400 by 400 raster.
    TPageRecorder(400, 400).DrawPage(doc.box.Page(0), raster.Canvas(), {0, 0, 400, 400});
    const auto recorded = layertests::FromBitmap(raster);
    const auto pdf = layertests::RenderPdfPage(doc.Export());
    for (const auto* output : {&recorded, &pdf}) {
        const layertests::TRgb blend = output->At(120, 75);
        // Blue blended half with white gives about (127, 127, 255); the red half likewise gives
        // (255, 127, 127).
        EXPECT_TRUE(blend.Near(127, 127, 255, 10)) << blend.R << " " << blend.G << " " << blend.B;
        EXPECT_TRUE(output->At(60, 75).Near(255, 127, 127, 10));
        // The non-printing rectangle leaves no trace outside the picture.
        EXPECT_TRUE(output->At(170, 75).White());
    }
    EXPECT_TRUE(doc.errors.empty());
}

TEST(ImageLayer, ATransparentImageWithoutSharedPictureFailsToItsCallersGuard) {
    ImageDocument doc;
    auto& image = doc.Add({10, 10, 50, 50});
    image.SetOwnPicture(HalvesPicture(8, 8));
    // Transparency set on a layer that has only an own picture.
    image.Transparency = 40;
    // The failure reaches the document's error handler rather than escaping this call.
    doc.box.PaintAllPages();
    ASSERT_EQ(doc.errors.size(), 1U);
    // rfind from position 0 tests only the prefix: the single message must begin with the code and
    // a space.
    EXPECT_EQ(doc.errors[0].rfind("E001 ", 0), 0U);
}

TEST(ImageLayer, ASharedPictureIsEmbeddedOncePerPdfAndOwnPicturesAtEveryDrawing) {
    ImageDocument doc;
    const int shared = doc.Shared();
    doc.box.AddPage();
    doc.box.SetPageDimension(1, 400, 400);
    // Three layers on the shared picture: two on page 0 and one on page 1.
    for (const int page : {0, 0, 1}) {
        auto& image = NewLayer<TZorvImage>(doc.box, page);
        image.LoadFromResource(shared);
    }
    for (const int page : {0, 1}) {
        auto& own = NewLayer<TZorvImage>(doc.box, page);
        own.SetOwnPicture(HalvesPicture(20, 20));
        own.SetLocation({200, 200, 220, 220});
    }
    for (int round = 0; round < 2; ++round) { // every export starts afresh
        // One image row per layer drawn, five in all. The three shared drawings name one object
        // and each own picture its own, so three distinct objects.
        const auto objects = layertests::PdfImageObjects(doc.Export());
        EXPECT_EQ(objects.size(), 5U);
        EXPECT_EQ(std::set<int>(objects.begin(), objects.end()).size(), 3U);
    }
    EXPECT_TRUE(doc.errors.empty());
}

TEST(ImageLayer, TransparencyReachesThePdfAndEndsWithTheLayer) {
    ImageDocument doc;
    doc.Red({0, 0, 300, 300});
    auto& image = doc.Add({50, 50, 150, 100});
    image.LoadFromResource(doc.Shared());
    image.Transparency = 50;
    auto& opaque = doc.Add({50, 150, 150, 200});
    // Index 0 is the picture that Shared just added, here drawn without transparency.
    opaque.LoadFromResource(0);
    const auto pdf = layertests::RenderPdfPage(doc.Export());
    EXPECT_TRUE(pdf.At(120, 75).Near(127, 0, 127, 10)) << pdf.At(120, 75).R << " " << pdf.At(120, 75).B;
    // The next picture is pure blue, so the PDF transparency does not carry over to it.
    EXPECT_TRUE(pdf.At(120, 175).Near(0, 0, 255));
}

TEST(ImageLayer, CopiesKeepThePictureButNeitherTurnNorTransparency) {
    ImageDocument doc;
    auto& source = doc.Add({10, 20, 110, 70});
    source.LoadFromResource(doc.Shared());
    source.SetLocation({10, 20, 110, 70});
    source.Angle = 90;
    source.Transparency = 30;
    source.Name = "Logo";
    // A clone within the same document keeps the shared index but resets turn and transparency to
    // 0.
    auto* copy = dynamic_cast<TZorvImage*>(source.Clone(doc.box, "Copy", 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "Copy");
    EXPECT_EQ(copy->ResourceIndex, source.ResourceIndex);
    EXPECT_EQ(copy->Angle, 0);
    EXPECT_EQ(copy->Transparency, 0);
    EXPECT_EQ(copy->Location.Bottom, 70);

    // Into another document the transformed copy takes the shared picture along.
    TZorvPaintBox other;
    // Cloning into another document adds the shared picture to that document's list, at index 0
    // there, and keeps the angle.
    auto* moved = dynamic_cast<TZorvImage*>(source.CloneTransformed(other, "@", 0, 0, 0, 0));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(other.ResourceCount(), 1);
    EXPECT_EQ(moved->ResourceIndex, 0);
    EXPECT_FLOAT_EQ(moved->Angle, 90);
    EXPECT_EQ(moved->ImageWidth(), 100);

    // An own picture is copied, not shared.
    source.SetOwnPicture(HalvesPicture(4, 4));
    auto* ownCopy = dynamic_cast<TZorvImage*>(source.Clone(other, "", 0));
    ASSERT_NE(ownCopy->OwnPicture(), nullptr);
    // A distinct picture object, with the same width of 4.
    EXPECT_NE(ownCopy->OwnPicture(), source.OwnPicture());
    EXPECT_EQ(ownCopy->ImageWidth(), 4);

    auto& empty = doc.Add({0, 0, 10, 10});
    // A layer never given a picture cannot be carried into another document.
    EXPECT_THROW(empty.CloneTransformed(other, "@", 0, 0, 0, 0), core::ListError);
}

TEST(ImageLayer, TheLocationsOfTwoLayersOverlapOnlyWithACommonArea) {
    ImageDocument doc;
    auto& image = doc.Add({10, 10, 50, 50});
    auto& touching = doc.Add({50, 10, 90, 50});
    auto& overlapping = doc.Add({49, 49, 90, 90});
    // Sharing only the edge x = 50 gives no common area.
    EXPECT_FALSE(image.IntersectLocation(touching));
    // A one-unit square, from 49 to 50 each way, counts.
    EXPECT_TRUE(image.IntersectLocation(overlapping));
}
