// The document's stretched and turned text output and its measuring twin.
#include "core/Rounding.h"
#include "pageengine/StretchedText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Canvas.h"

#include <optional>

namespace pageengine {
namespace {

using platform::canvas::TCanvas;
using platform::canvas::TFont;

// Selects a font into a canvas for one output and the previous one again
// afterwards.
class FontSelection {
public:
    // Keeps the canvas font in previous_ before selecting the new one; the destructor selects it
    // back, so the canvas regains its font even when output throws.
    FontSelection(TCanvas& canvas, const TFont& font) : canvas_(canvas) {
        previous_.Assign(canvas.Font());
        canvas.SetFont(font);
    }
    ~FontSelection() { canvas_.SetFont(previous_); }
    // Copying is deleted so that exactly one object restores the font.
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    TCanvas& canvas_;
    TFont previous_;
};

} // namespace

// textWidth is always set from the cut text, but lineCount only for alignment 3; alignment 0 draws
// at x, 1 ends at x + maxWidth, 2 centres in maxWidth, 3 justifies, and any other value draws
// nothing.
void TZorvPaintBox::AngleTextOut(TCanvas& canvas, int x, int y, int escapement, int dilatation, int maxWidth,
                                 unsigned char alignment, const std::string& text, int& textWidth,
                                 int& lineCount) {
    // The canvas's font serves as it is when it is already turned so and not
    // stretched.
    const TFont& current = canvas.Font();
    std::optional<FontSelection> selection;
    // A new font is built only for a nonzero dilatation, a font with a set width, or an escapement
    // or orientation other than the asked angle; the optional keeps the selection alive until the
    // function returns.
    if (dilatation != 0 || current.Width() != 0 || current.Escapement() != escapement ||
        current.Orientation() != escapement)
        selection.emplace(canvas, StretchedFont(current, escapement, dilatation));
    // Measures with canvas.Font() after any selection, so the cut uses the stretched font whenever
    // one was made.
    const auto cut = CutStretched(canvas.Font(), text, maxWidth);
    textWidth = cut.Width;
    switch (alignment) {
    case 0:
        canvas.TextOut(x, y, cut.Text);
        break;
    case 1:
        // The sum is taken in long long and clamped so a large x plus maxWidth cannot overflow
        // int; x 10, maxWidth 200, cut width 150 gives 60.
        canvas.TextOut(platform::canvas::ClampToInt(static_cast<long long>(x) + maxWidth - cut.Width), y,
                       cut.Text);
        break;
    case 2:
        // x 10, maxWidth 200, cut width 151: (200 - 151) / 2 = 24.5, rounded by core::RoundToInt
        // and added to 10.
        canvas.TextOut(
            platform::canvas::ClampToInt(static_cast<long long>(x) +
                                         core::RoundToInt((static_cast<double>(maxWidth) - cut.Width) / 2.0)),
            y, cut.Text);
        break;
    case 3: {
        const auto words = JustifyWords(cut.Text);
        lineCount = static_cast<int>(words.size());
        // When SpreadsWords declines, the cut text is drawn unspread at x.
        if (!SpreadsWords(lineCount, cut.Width, maxWidth, cut.Text)) {
            canvas.TextOut(x, y, cut.Text);
            break;
        }
        double wordsWidth = 0;
        for (const auto& word : words)
            wordsWidth += canvas.TextWidth(word);
        // The room left after the words' own widths is split equally between neighbours: maxWidth
        // 200, three words measuring 150 in all, gap 25.
        const double gap = (static_cast<double>(maxWidth) - wordsWidth) / (lineCount - 1);
        double at = x;
        for (const auto& word : words) {
            // Positions accumulate in double and are rounded only per output, so rounding errors
            // do not add up across words.
            canvas.TextOut(core::RoundToInt(at), y, word);
            at += canvas.TextWidth(word) + gap;
        }
        break;
    }
    default:
        break;
    }
}

void TZorvPaintBox::GetTextRatio(TCanvas& canvas, int /*x*/, int /*y*/, int escapement, int dilatation,
                                 int maxWidth, const std::string& text, int& width) {
    // The stretched font is built for every call but never selected, so the canvas stays as it
    // was.
    width = CutStretched(StretchedFont(canvas.Font(), escapement, dilatation), text, maxWidth).Width;
}

} // namespace pageengine
