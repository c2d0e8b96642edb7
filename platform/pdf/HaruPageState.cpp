/*
 * Remembers what a page's content has set so far and writes a libharu operator only when a value
 * changes, keeping a stack of recorded values that follows Save and Restore.
 */
#include "platform/pdf/HaruPageState.h"

#include "platform/pdf/HaruContentOperators.h"

namespace platform::pdf {
namespace {

HPDF_REAL Real(double value) {
    return static_cast<HPDF_REAL>(value);
}

} // namespace

void HaruPageState::Start(HPDF_Page page) {
    page_ = page;
    // Empty optionals mean unknown, so the first colour or line width set on a page is always
    // written.
    set_ = {};
    // What every page starts with.
    set_.LineCap = HPDF_BUTT_END;
    set_.Rendering = HPDF_FILL;
    saved_.clear();
}

void HaruPageState::Fill(const PdfColour& colour) {
    if (set_.Fill == colour)
        return;
    const auto& v = colour.Values;
    if (colour.Cmyk)
        HPDF_Page_SetCMYKFill(page_, Real(v[0]), Real(v[1]), Real(v[2]), Real(v[3]));
    else
        HPDF_Page_SetRGBFill(page_, Real(v[0]), Real(v[1]), Real(v[2]));
    set_.Fill = colour;
}

void HaruPageState::Stroke(const PdfColour& colour) {
    if (set_.Stroke == colour)
        return;
    const auto& v = colour.Values;
    if (colour.Cmyk)
        HPDF_Page_SetCMYKStroke(page_, Real(v[0]), Real(v[1]), Real(v[2]), Real(v[3]));
    else
        HPDF_Page_SetRGBStroke(page_, Real(v[0]), Real(v[1]), Real(v[2]));
    set_.Stroke = colour;
}

void HaruPageState::LineWidth(double width) {
    if (set_.LineWidth == width)
        return;
    HPDF_Page_SetLineWidth(page_, Real(width));
    set_.LineWidth = width;
}

void HaruPageState::LineCap(HPDF_LineCap cap) {
    if (set_.LineCap == cap)
        return;
    HPDF_Page_SetLineCap(page_, cap);
    set_.LineCap = cap;
}

void HaruPageState::FontAndSize(HPDF_Font font, double size) {
    if (set_.Font == font && set_.FontSize == size)
        return;
    HPDF_Page_SetFontAndSize(page_, font, Real(size));
    set_.Font = font;
    set_.FontSize = size;
}

void HaruPageState::Rendering(HPDF_TextRenderingMode mode) {
    if (set_.Rendering == mode)
        return;
    HPDF_Page_SetTextRenderingMode(page_, mode);
    set_.Rendering = mode;
}

void HaruPageState::HorizontalScale(double percent) {
    if (set_.HorizontalScale == percent)
        return;
    // Falls back to libharu's own setter where the direct write answers false.
    if (!WriteHorizontalScaling(page_, Real(percent)))
        HPDF_Page_SetHorizontalScalling(page_, Real(percent));
    set_.HorizontalScale = percent;
}

void HaruPageState::Save() {
    HPDF_Page_GSave(page_);
    // The values are pushed after q, so Restore brings back exactly what held before it.
    saved_.push_back(set_);
}

void HaruPageState::Restore() {
    HPDF_Page_GRestore(page_);
    if (!saved_.empty()) {
        // Popping the values mirrors Q undoing the state set since the matching q.
        set_ = saved_.back();
        saved_.pop_back();
    }
}

} // namespace platform::pdf
