/*
 * Keeps the rich-text layer's height in step with its Editor. Every editor change calls
 * MeasureText, which lays the text out at the layer's whole-pixel width, gives the layer's font
 * the last character's attributes and moves Bottom to the layout height. Painting formats the
 * editor's content into the layer rectangle, shifted by the view offsets and the page top, and
 * justifies it first while JustifyFlag is set. A mouse press starts or extends a drag unless the
 * box is read-only, and Clone copies the content through its RTF.
 */
#include "pageengine/layers/richtext/ZorvRichText.h"

#include "core/Rounding.h"
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerKinds.h"
#include "platform/richedit/RtfWriter.h"

#include <exception>

namespace pageengine {

namespace re = platform::richedit;

TZorvRichText::TZorvRichText(TZorvPaintBox& owner, int pageIndex) : TCustomZorvGraphic(owner, pageIndex) {
    Editor.SetFont(Font());
    // Measuring on every change is what keeps the layer as high as its text; clearing MeasureFlag
    // pauses it.
    Editor.OnChange = [this](re::TRichEdit&) { MeasureText(); };
}

TZorvRichText::~TZorvRichText() {
    // The handler captures this, so it is cleared before the members go and no later change
    // reaches the layer.
    Editor.OnChange = nullptr;
}

void TZorvRichText::SetText(const std::string& value) {
    // PlainText is set only around this call, so later loads read formatting again.
    Editor.PlainText = true;
    Editor.SetText(value);
    Editor.PlainText = false;
}

std::string TZorvRichText::GetRTF() const {
    return re::WriteRtf(Editor.Document());
}

void TZorvRichText::LoadRTF(std::string_view data) {
    Editor.LoadFromStream(data);
}

int TZorvRichText::TextAreaWidth() const {
    return core::RoundToInt(Location.Right) - core::RoundToInt(Location.Left);
}

void TZorvRichText::TakeAttributes(const re::TCharAttributes& attributes, bool withColor) {
    // The font is a working font here: its change must not refit the layer
    // to one line, so its notification is away meanwhile, also on failure.
    struct Detach {
        platform::canvas::TFont& font;
        decltype(font.OnChange) saved;
        // The handler is moved out and put back by the destructor, so the font gets its
        // notification back even when ApplyAttributes throws.
        explicit Detach(platform::canvas::TFont& f) : font(f), saved(std::move(f.OnChange)) {
            font.OnChange = nullptr;
        }
        ~Detach() { font.OnChange = std::move(saved); }
    } detach(Font());
    re::ApplyAttributes(attributes, Font(), withColor);
}

void TZorvRichText::MeasureText() {
    if (!MeasureFlag)
        return;
    try {
        const auto& layout = Editor.Layout(TextAreaWidth());
        const auto& chars = Editor.Characters();
        // An empty text leaves the font as it was; otherwise the font takes the last character's
        // attributes, without colour.
        if (!chars.Text.empty())
            TakeAttributes(chars.At(chars.Text.size() - 1), false);
        // Only Bottom changes: for example, Top 40 and a layout 54 high give Bottom 94.
        TLocation location = Location;
        location.Bottom = location.Top + layout.Height;
        SetLocation(location);
    } catch (const std::exception& failure) {
        ZorvPaintBox->DoError("0022 " + FailureText(failure));
    }
}

void TZorvRichText::Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) {
    RenderRichText(canvas, {Location.Left - offsetX, Location.Top + pageTop - offsetY,
                            Location.Right - offsetX, Location.Bottom + pageTop - offsetY});
}

void TZorvRichText::RenderRichText(platform::canvas::TCanvas& canvas, const TLocation& rect) {
    if (JustifyFlag)
        JustifyText(true);
    try {
        canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsClear);
        platform::canvas::TRect r;
        LocationToRect(rect, r);
        Editor.FormatRange(canvas, r);
    } catch (const std::exception& failure) {
        // Formatting is released so that a failed FormatRange does not hold the editor for the
        // next paint.
        Editor.ReleaseFormatting();
        ZorvPaintBox->DoError("0023 " + FailureText(failure));
    }
}

void TZorvRichText::JustifyText(bool all) {
    const int start = Editor.SelStart();
    const int length = Editor.SelLength();
    if (all)
        Editor.SelectAll();
    Editor.SetParaAlignment(re::TParaAlignment::Justify);
    // The earlier selection comes back, so justifying everything for painting leaves the user's
    // selection where it was.
    Editor.SetSelStart(start);
    Editor.SetSelLength(length);
}

bool TZorvRichText::PtInLayer(int x, int y) {
    TLocation r;
    ScreenRect(r);
    return r.Left < x && x < r.Right && r.Top < y && y < r.Bottom;
}

void TZorvRichText::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomZorvGraphic::MouseDown(button, shift, x, y);
    auto& box = *ZorvPaintBox;
    if (box.ReadOnly())
        return;
    // Ctrl with the left button adds this layer to the dragged ones; any other press makes it the
    // only one.
    if ((shift & ssCtrl) && (shift & ssLeft))
        box.AddDragLayer(*this);
    else
        box.NewDragLayer(*this);
    box.Repaint();
}

TCustomZorvGraphic* TZorvRichText::Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) {
    auto& copy = NewLayer<TZorvRichText>(owner, pageIndex);
    copy.Name = name.empty() ? Name : name;
    copy.Location = Location;
    copy.Visible = Visible;
    copy.Cursor = Cursor;
    copy.DragCursor = DragCursor;
    copy.NoDragCursor = NoDragCursor;
    // Both fonts are copied before the RTF, so text that carries no formatting starts in the
    // source's fonts.
    copy.SetFont(Font());
    copy.Editor.SetFont(Editor.Font());
    copy.LoadRTF(GetRTF());
    return &copy;
}

std::optional<TLayerKind> TZorvRichText::Kind() const {
    return TLayerKind::RichText;
}

} // namespace pageengine
