/*
 * Checks one paint pass over all pages. A layer that throws is reported through OnErrorEvent, and
 * the layers after it still paint. Hidden layers and layers with Print off stay unpainted.
 */
#include "pageengine/ZorvGraphicText.h"
#include "pageengine/ZorvPaintBox.h"

#include <gtest/gtest.h>

using namespace pageengine;

namespace {

// Throws on every paint, so the pass has a failure to report and then continue past.
class TBrokenLayer : public TCustomZorvGraphic {
public:
    using TCustomZorvGraphic::TCustomZorvGraphic;
    void Paint(platform::canvas::TCanvas&, int, int, int) override { throw core::Exception("cannot paint"); }
};

TZorvGraphicText& AddText(TZorvPaintBox& box, int page, const std::string& text) {
    auto& layer = NewLayer<TZorvGraphicText>(box, page);
    layer.SetLocation({10, 10, 300, 30});
    layer.SetText(text);
    layer.Alignment = TZorvGraphicText::taJustify;
    return layer;
}

} // namespace

// Page 0 puts the failing layer before a text that must still paint. Page 1 holds a non-printed
// layer next to a printed one.
TEST(RenderPass, PaintsEveryVisiblePrintableLayerAndReportsTheOnesThatFail) {
    TZorvPaintBox box;
    std::vector<std::string> errors;
    box.OnErrorEvent = [&](core::TObject&, const std::string& m) { errors.push_back(m); };
    box.AddPage();
    NewLayer<TBrokenLayer>(box, 0);
    auto& after = AddText(box, 0, "after the failure");
    auto& hidden = AddText(box, 0, "hidden words");
    hidden.Visible = false;
    auto& unprinted = AddText(box, 1, "not printed");
    unprinted.Print = false;
    auto& second = AddText(box, 1, "second page");

    box.PaintAllPages();
    // Exactly one report is expected, carrying the exception's text after an E001 prefix.
    EXPECT_EQ(errors, std::vector<std::string>{"E001 cannot paint"});
    EXPECT_GT(after.LastTextWidth, 0);
    EXPECT_EQ(after.LastLineCount, 3);
    EXPECT_EQ(second.LastLineCount, 2);
    // A width still at zero shows these layers were never painted.
    EXPECT_EQ(hidden.LastTextWidth, 0);
    EXPECT_EQ(unprinted.LastTextWidth, 0);
    EXPECT_EQ(box.HorizontalScrollPos, 0);
}
