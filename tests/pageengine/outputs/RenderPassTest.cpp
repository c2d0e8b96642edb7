/*
 * Checks PaintAllPages, which runs over every page and paints its layers. Failing layers are
 * reported through OnErrorEvent, and the pass carries on past them. Hidden and unprintable layers
 * are skipped. Text layers end up with the same LastTextWidth and LastLineCount they get when
 * drawn onto a bitmap.
 */
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/canvas/Bitmap.h"

#include <gtest/gtest.h>

using namespace pageengine;

namespace {

class TBrokenLayer : public TCustomZorvGraphic {
public:
    using TCustomZorvGraphic::TCustomZorvGraphic;
    void Paint(platform::canvas::TCanvas&, int, int, int) override { throw core::Exception("cannot paint"); }
};

// A justified box 290 units wide and 20 high, so longer texts wrap over several lines.
TZorvGraphicText& AddText(TZorvPaintBox& box, int page, const std::string& text) {
    auto& layer = NewLayer<TZorvGraphicText>(box, page);
    layer.SetLocation({10, 10, 300, 30});
    layer.SetText(text);
    layer.Alignment = TZorvGraphicText::taJustify;
    return layer;
}

} // namespace

TEST(RenderPass, PaintsEveryVisiblePrintableLayerAndReportsTheOnesThatFail) {
    TZorvPaintBox box;
    std::vector<std::string> errors;
    box.OnErrorEvent = [&](core::TObject&, const std::string& m) { errors.push_back(m); };
    box.AddPage();
    // Placed first on page 0, so the text added after it shows that one failure does not stop the
    // rest of the page.
    NewLayer<TBrokenLayer>(box, 0);
    auto& after = AddText(box, 0, "after the failure");
    auto& hidden = AddText(box, 0, "hidden words");
    hidden.Visible = false;
    auto& unprinted = AddText(box, 1, "not printed");
    unprinted.Print = false;
    auto& second = AddText(box, 1, "second page");

    box.PaintAllPages();
    // Only the broken layer reports, once.
    EXPECT_EQ(errors, std::vector<std::string>{"E001 cannot paint"});
    EXPECT_GT(after.LastTextWidth, 0);
    EXPECT_EQ(after.LastLineCount, 3);
    EXPECT_EQ(second.LastLineCount, 2);
    // A width of zero marks layers the pass never measured.
    EXPECT_EQ(hidden.LastTextWidth, 0);
    EXPECT_EQ(unprinted.LastTextWidth, 0);
    EXPECT_EQ(box.HorizontalScrollPos, 0);
}

TEST(RenderPass, LeavesTheMeasurementsThatPaintingOnABitmapLeaves) {
    // Fonts, styles, stretching, alignments, turns and cut lines: the pass
    // draws nothing, yet measures as the view paints.
    TZorvPaintBox box;
    std::vector<TZorvGraphicText*> layers;
    const char* fonts[] = {"Arial", "Times New Roman", "Courier New"};
    for (int i = 0; i < 12; ++i) {
        auto& layer =
            AddText(box, 0, i % 3 ? "justified words on a line of text" : "a line too long to fit the box");
        platform::canvas::TFont font;
        font.SetName(fonts[i % 3]);
        font.SetHeight(-10 - i);
        font.SetStyle(static_cast<platform::canvas::TFontStyles>(i % 4));
        layer.SetFont(font);
        layer.Alignment = static_cast<unsigned char>(i % 4);
        layer.Angle = static_cast<float>((i % 5) * 30);
        layer.SetDilatation(i % 3 - 1);
        // When i % 3 is 0 the box is 50 units wide, so the long line must be cut; otherwise it is
        // 390 wide.
        layer.SetLocation({10, 10.0 + 30 * i, i % 3 ? 400.0 : 60.0, 30.0 + 30 * i});
        layers.push_back(&layer);
    }
    box.PaintAllPages();
    std::vector<std::pair<int, int>> measured;
    for (auto* layer : layers)
        measured.emplace_back(layer->LastTextWidth, layer->LastLineCount);

    platform::canvas::TBitmap page(500, 400);
    for (auto* layer : layers) {
        // Cleared first, so the bitmap draw has to produce every value itself.
        layer->LastTextWidth = layer->LastLineCount = 0;
        layer->DrawLayer(page.Canvas(), 0, 0, 0);
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(measured[i].first, layers[i]->LastTextWidth) << i;
        EXPECT_EQ(measured[i].second, layers[i]->LastLineCount) << i;
        // Rules out a match in which both sides simply stayed zero.
        EXPECT_GT(measured[i].first, 0) << i;
    }
}
