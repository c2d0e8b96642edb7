/*
 * Tests the document object TZorvPaintBox: its pages with their sizes, tops and dilatation, the
 * default page size taken from a fallback or from the selected printer, clearing, layer lookup and
 * ownership, event handlers and shared picture resources. WithPrinter installs an in-memory
 * printer back end for one test and removes it on destruction, so later tests again see no
 * printer. Pages are addressed by index, and an index outside the page list throws
 * core::ListError.
 */
#include "TestLayer.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace pageengine {
namespace {

using testing::AddLayer;
namespace pr = platform::printer;

// Collects each page's PageTop in page order so a whole stacking can be compared at once.
std::vector<int> Tops(const TZorvPaintBox& box) {
    std::vector<int> tops;
    for (int i = 0; i < box.PagesCount(); ++i)
        tops.push_back(box.Page(i).PageTop);
    return tops;
}

// Installs an in-memory printer for one test and removes it afterwards.
class WithPrinter {
public:
    explicit WithPrinter(pr::TPageGeometry geometry) {
        auto backEnd = std::make_unique<pr::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("Laser", geometry);
        // The back end moves into the object Printer() returns, which holds it until the
        // destructor resets it.
        pr::Printer().SetBackEnd(std::move(backEnd));
    }
    ~WithPrinter() { pr::Printer().SetBackEnd(nullptr); }
};

TEST(Document, NewDocumentWithoutPrinterTakesTheFallbackLetterPage) {
    TZorvPaintBox box;
    EXPECT_EQ(box.PagesCount(), 1);
    EXPECT_EQ(box.PageIndex(), 0);
    EXPECT_EQ(box.ResourceCount(), 0);
    EXPECT_EQ(box.PageDilatation(), 0);
    // The fallback is 816 by 1056, which at 96 units per inch is 8.5 by 11 inches.
    EXPECT_EQ(box.Page(0).PageWidth(), 816);
    EXPECT_EQ(box.Page(0).PageHeight(), 1056);
    EXPECT_EQ(box.Page(0).BaseWidth, 816);
    EXPECT_EQ(box.DefaultPageWidth, 816);
    EXPECT_EQ(box.DefaultPageHeight, 1056);
    EXPECT_EQ(box.HotLayer, -1);
    EXPECT_EQ(box.PressedLayer, -1);
    EXPECT_FLOAT_EQ(box.Scale(), 1.0f);
}

TEST(Document, PageSizeComesFromTheSelectedPrinter) {
    WithPrinter printer({300, 300, 2480, 3508}); // A4 at 300 dots per inch
    TZorvPaintBox box;
    // 2480 dots at 300 per inch are 8.27 inches; times 96 units per inch that gives 793.6, rounded
    // to 794. Likewise 3508 / 300 x 96 = 1122.56 gives 1123.
    EXPECT_EQ(box.Page(0).PageWidth(), 794);   // 793.6
    EXPECT_EQ(box.Page(0).PageHeight(), 1123); // 1122.56
    // AddPage returns the new page's index, and the new page takes the same printer size.
    EXPECT_EQ(box.AddPage(), 1);
    EXPECT_EQ(box.Page(1).PageWidth(), 794);
}

TEST(Document, TopsFollowHeightsAndHiddenPagesTakeNone) {
    TZorvPaintBox box;
    box.AddPage();
    box.AddPage();
    box.SetPageDimension(0, 800, 1000);
    box.SetPageDimension(1, 800, 1200);
    box.SetPageDimension(2, 800, 900);
    // Each top is the sum of the heights before it: 1000, then 1000 + 1200 = 2200.
    EXPECT_EQ(Tops(box), (std::vector<int>{0, 1000, 2200}));
    box.SetPageDimension(0, 800, 500);
    EXPECT_EQ(Tops(box), (std::vector<int>{0, 500, 1700}));
    // Sizes below 1 change nothing.
    box.SetPageDimension(0, 0, 500);
    box.SetPageDimension(0, 500, 0);
    EXPECT_EQ(box.Page(0).PageWidth(), 800);
    box.Page(1).Visible = false;
    // A hidden page reports a height of 0, so after the tops are laid out again from page 0, page
    // 2 starts where page 1 does.
    EXPECT_EQ(box.Page(1).PageHeight(), 0);
    box.LayoutPageTops(0);
    EXPECT_EQ(Tops(box), (std::vector<int>{0, 500, 500}));
    EXPECT_THROW(box.SetPageDimension(3, 10, 10), core::ListError);
    EXPECT_THROW(box.Page(-1), core::ListError);
}

TEST(Document, DefaultSizeAndDilatation) {
    TZorvPaintBox box;
    // A zero height is refused as a whole, so the default width stays 816.
    box.SetDefaultPageDimension(800, 0);
    EXPECT_EQ(box.DefaultPageWidth, 816);
    box.Page(0).BaseWidth = 800;
    box.Page(0).BaseHeight = 1000;
    box.SetDefaultPageDimension(800, 1000);
    // Dilatation is a percentage of the base size: 800 x 1.1 = 880 and 1000 x 1.1 = 1100.
    box.SetPageDilatation(10);
    EXPECT_EQ(box.Page(0).PageWidth(), 880);
    EXPECT_EQ(box.Page(0).PageHeight(), 1100);
    // SetPageDimension sets the page size directly and leaves the base size at 800, as the -50
    // dilatation below shows: 800 x 0.5 = 400.
    box.SetPageDimension(0, 10, 10);
    box.SetPageDilatation(10); // the same value changes nothing
    EXPECT_EQ(box.Page(0).PageWidth(), 10);
    box.SetPageDilatation(-50);
    EXPECT_EQ(box.Page(0).PageWidth(), 400);
    // A page added afterwards takes the default size, undilated, and the
    // base size of the page before it.
    const int added = box.AddPage();
    EXPECT_EQ(box.PageIndex(), added);
    EXPECT_EQ(box.Page(added).PageWidth(), 800);
    EXPECT_EQ(box.Page(added).BaseWidth, 800);
    // Page 0 is 1000 x 0.5 = 500 high, so the added page starts at 500.
    EXPECT_EQ(box.Page(added).PageTop, 500);
    // Halves round to even: 5 x 1.5 = 7.5 -> 8, 3 x 1.5 = 4.5 -> 4.
    box.Page(0).BaseWidth = 5;
    box.Page(0).BaseHeight = 3;
    box.SetPageDilatation(50);
    EXPECT_EQ(box.Page(0).PageWidth(), 8);
    EXPECT_EQ(box.Page(0).PageHeight(), 4);
}

TEST(Document, ClearKeepsPicturesAndFontsUnlessAll) {
    WithPrinter printer({600, 600, 4960, 7016});
    TZorvPaintBox box;
    platform::picture::TPicture picture;
    picture.SetGraphic(std::make_unique<platform::canvas::TBitmap>(3, 3));
    ASSERT_EQ(box.AddResourceFromPicture(picture), 0);
    box.FontsToEmbed = {"Arial"};
    box.PdfTitle = "Title";
    box.SetDefaultPageDimension(500, 700);
    box.AddPage();
    AddLayer(box, "A");
    box.SetPageDilatation(20);
    box.HotLayer = 0;
    box.PressedLayer = 0;
    box.VerticalScrollPos = 40;

    // Clear(false) drops the pages after the first, the layers, the hot and pressed indices, the
    // scroll position and the dilatation, but keeps the resources, the fonts to embed and the PDF
    // title.
    box.Clear(false);
    EXPECT_EQ(box.PagesCount(), 1);
    EXPECT_EQ(box.PageIndex(), 0);
    EXPECT_EQ(box.LayersCount(), 0);
    EXPECT_EQ(box.ResourceCount(), 1);
    EXPECT_EQ(box.FontsToEmbed, std::vector<std::string>{"Arial"});
    EXPECT_EQ(box.PdfTitle, "Title");
    EXPECT_EQ(box.HotLayer, -1);
    EXPECT_EQ(box.PressedLayer, -1);
    EXPECT_EQ(box.VerticalScrollPos, 0);
    EXPECT_EQ(box.PageDilatation(), 0);
    // The printer is not asked: the default size stays and is the base size
    // of page 0 and of the pages added after it, so a dilatation scales it.
    EXPECT_EQ(box.Page(0).PageWidth(), 500);
    EXPECT_EQ(box.Page(0).BaseWidth, 500);
    EXPECT_EQ(box.Page(0).BaseHeight, 700);
    box.AddPage();
    box.SetPageDilatation(10);
    for (int p = 0; p < 2; ++p) {
        // 10 percent on the 500 by 700 base gives 550 by 770 on both pages.
        EXPECT_EQ(box.Page(p).PageWidth(), 550) << p;
        EXPECT_EQ(box.Page(p).PageHeight(), 770) << p;
    }
    box.Clear(false);

    // Clear(true) also drops resources and fonts and sizes the page from the printer: 4960 dots at
    // 600 per inch give 794 and 7016 give 1123, as in the A4 case.
    box.Clear(true);
    EXPECT_EQ(box.ResourceCount(), 0);
    EXPECT_TRUE(box.FontsToEmbed.empty());
    EXPECT_EQ(box.Page(0).PageWidth(), 794);
    EXPECT_EQ(box.Page(0).PageHeight(), 1123);
    EXPECT_EQ(box.Page(0).BaseWidth, 794);
    EXPECT_EQ(box.PdfTitle, "Title");
}

TEST(Document, LookupAndRenameByExactName) {
    TZorvPaintBox box;
    for (const char* name : {"x", "y", "A", "z", "w", "A"})
        AddLayer(box, name);
    // Of the two layers named "A", the later one, at index 5, is found, and names are compared
    // case-sensitively.
    EXPECT_EQ(box.LayerIndexOfName("A"), 5);
    EXPECT_EQ(box.LayerIndexOfName("a"), -1);
    EXPECT_EQ(box.LayerIndexOfName("none"), -1);
    // A rename is refused when the new name is taken or the old one is absent; otherwise it
    // returns the renamed layer's index.
    EXPECT_EQ(box.RenameLayer("y", "A"), -1);
    EXPECT_EQ(box.Layer(0, 1).Name, "y");
    EXPECT_EQ(box.RenameLayer("X", "Y"), -1);
    EXPECT_EQ(box.RenameLayer("y", "B"), 1);
    EXPECT_EQ(box.Layer(0, 1).Name, "B");
    // Lookups on another page than the current one.
    box.AddPage();
    AddLayer(box, "B");
    // After AddPage the new page is current, so the plain lookup searches page 1.
    EXPECT_EQ(box.LayerIndexOfName("B"), 0);
    EXPECT_EQ(box.LayerIndexOfNamePage(0, "B"), 1);
}

TEST(Document, LayersJoinTheirPageAndBadPagesAreRefused) {
    TZorvPaintBox box;
    box.AddPage();
    box.AddPage();
    auto& layer = AddLayer(box, "L");
    // A new layer joins the current page, page 2 after two AddPage calls, with an Arial font,
    // DragMode 15, and Print and Visible set.
    EXPECT_EQ(layer.PageIndex, 2);
    EXPECT_EQ(&box.Layer(2, 0), &layer);
    EXPECT_EQ(layer.Font().Name(), "Arial");
    EXPECT_EQ(layer.DragMode, 15);
    EXPECT_TRUE(layer.Print);
    EXPECT_TRUE(layer.Visible);
    EXPECT_THROW(NewLayer<testing::TTestLayer>(box, 7), core::ListError);
    EXPECT_EQ(box.Page(2).Count(), 1);
    // A layer on another page than the current one keeps its place.
    auto& first = AddLayer(box, "F", {}, 0);
    AddLayer(box, "G", {}, 0);
    // BringToFront does nothing while page 0 is not the current page.
    first.BringToFront();
    EXPECT_EQ(box.Page(0).IndexOf(&first), 0);
    box.SetPageIndex(0);
    first.BringToFront();
    EXPECT_EQ(box.Page(0).IndexOf(&first), 1);
    first.SendToBack();
    EXPECT_EQ(box.Page(0).IndexOf(&first), 0);
}

TEST(Document, DeleteLayerFreesOnlyLayersOfTheCurrentPage) {
    TZorvPaintBox box;
    auto& a = AddLayer(box, "A");
    AddLayer(box, "B");
    a.SetSelected(true);
    box.AddPage();
    auto& c = AddLayer(box, "C");
    box.SetPageIndex(0);
    // c lies on page 1 while page 0 is current, so it is not deleted and -1 comes back.
    EXPECT_EQ(box.DeleteLayer(&c), -1);
    EXPECT_EQ(box.Page(1).Count(), 1);
    // The frame made by selecting a is gone by now, after the page changes.
    EXPECT_EQ(box.DragLayersCount(), 0);
    EXPECT_EQ(box.DeleteLayer(&a), 0);
    EXPECT_EQ(box.LayersCount(), 1);
    EXPECT_EQ(box.Layer(0, 0).Name, "B");
}

// Each handler records its argument and then throws a std exception, a core::Exception or an int;
// the document must absorb all three.
TEST(Document, EventsSurviveHandlersThatThrow) {
    TZorvPaintBox box;
    std::vector<std::string> seen;
    box.OnErrorEvent = [&](core::TObject& sender, const std::string& message) {
        EXPECT_EQ(&sender, &box);
        seen.push_back(message);
        throw std::runtime_error("handler failed");
    };
    box.OnCryptProgressEvent = [&](core::TObject&, int value) {
        seen.push_back(std::to_string(value));
        throw core::Exception("handler failed");
    };
    box.OnClickZorvGraphic = [&](core::TObject&, TCustomZorvGraphic& layer) {
        seen.push_back("click " + layer.Name);
        throw 42;
    };
    EXPECT_NO_THROW(box.DoError("0002 broken"));
    // The progress value is rounded half to even: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_NO_THROW(box.CryptProgress(2.5));
    EXPECT_NO_THROW(box.CryptProgress(3.5));
    auto& layer = AddLayer(box, "L");
    EXPECT_NO_THROW(layer.Click());
    // Events without handlers do nothing.
    EXPECT_NO_THROW(box.DoProgressStart(3));
    EXPECT_NO_THROW(layer.DblClick());
    EXPECT_EQ(seen, (std::vector<std::string>{"0002 broken", "2", "4", "click L"}));
}

TEST(Document, SharedPicturesFromFiles) {
    TZorvPaintBox box;
    std::vector<std::string> errors;
    box.OnErrorEvent = [&](core::TObject&, const std::string& message) { errors.push_back(message); };
    // A missing file fails without an error event, while an existing file that is no bitmap fails
    // with one error whose message starts with "0008 ".
    EXPECT_EQ(box.AddResourceFromFile("/nonexistent/picture.bmp"), -1);
    EXPECT_TRUE(errors.empty());
    const std::string damaged = ::testing::TempDir() + "damaged.bmp";
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "BM not really a bitmap";
    }
    EXPECT_EQ(box.AddResourceFromFile(damaged), -1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, 5), "0008 ");
    EXPECT_EQ(box.ResourceCount(), 0);

    const std::string good = ::testing::TempDir() + "good.bmp";
    platform::picture::TPicture picture;
    picture.SetGraphic(std::make_unique<platform::canvas::TBitmap>(4, 2));
    picture.SaveToFile(good);
    EXPECT_EQ(box.AddResourceFromFile(good), 0);
    EXPECT_EQ(box.Resource(0)->Width(), 4);
    EXPECT_EQ(box.Resource(0)->PdfImageId, 0);
    EXPECT_EQ(box.Resource(-1), nullptr);
    EXPECT_EQ(box.Resource(box.ResourceCount()), nullptr);
}

} // namespace
} // namespace pageengine
