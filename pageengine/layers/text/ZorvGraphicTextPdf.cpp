// The text layer in PDF: the whole text, squeezed into the width painting
// gives the line it shows, turned about the same corner and placed by the
// same alignment, so searching or copying the PDF finds the whole field.
#include "core/Rounding.h"
#include "core/Text.h"
#include "pageengine/StretchedText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/TextMeasure.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace pageengine {

using namespace platform::canvas;

void TZorvGraphicText::PDF() {
    const auto text = Text();
    if (core::IsBlank(text))
        return;
    auto& box = *ZorvPaintBox;
    auto& pdf = *box.PdfDocument;
    const TFont& font = Font();
    // Text that is not stretched measures in the layer's own font.
    std::optional<TFont> stretched;
    if (Dilatation() != 0 || font.Width() != 0)
        stretched = StretchedFont(font, 0, Dilatation());
    const TFont& drawing = stretched ? *stretched : font;
    const int maxWidth = core::RoundToInt(Location.Right - Location.Left);
    const auto cut = CutStretched(drawing, text, maxWidth);

    const auto style = font.Style();
    pdf.SelectFont(box.GetPDFFont(font.Name(), (style & fsBold) != 0, (style & fsItalic) != 0));
    // The character height painting uses: -Height for the usual negative
    // Height, derived from the cell for a positive one, the default for 0.
    const double h = ScaleFont(font).Em;
    pdf.SetTextSize(h);
    pdf.SetUnderline((style & fsUnderline) != 0);
    // Struck-out text is filled like any other, with a line through it.
    pdf.SetStrikeOut((style & fsStrikeOut) != 0);
    pdf.SetTextRenderingMode(platform::pdf::TextRenderingMode::Fill);
    const TColor colour = ColorToRGB(font.Color());
    pdf.SetTextColour(GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
    pdf.SetHorizontalTextScaling(100);
    const double pdfWidth = pdf.MeasureText(text);
    if (pdfWidth != 0)
        pdf.SetHorizontalTextScaling(cut.Width / pdfWidth * 100);
    pdf.SetTextAlignment(platform::pdf::TextAlign::Left);

    // Painting turns the text about the top-left corner of its cell and moves
    // it along the horizontal axis to align it; the baseline lies one font
    // height below that corner, measured along the turned vertical.
    double angle = std::fmod(static_cast<double>(Angle), 360.0);
    if (angle < 0)
        angle += 360;
    const double a = Angle * std::numbers::pi / 180;
    const auto put = [&](const std::string& part, double offset) {
        pdf.DrawRotatedText(part, angle, Location.Left + offset + h * std::sin(a),
                            Location.Top + h * std::cos(a));
    };
    switch (Alignment) {
    case taLeft:
        put(text, 0);
        break;
    case taRight:
        put(text, maxWidth - cut.Width);
        break;
    case taCenter:
        put(text, core::RoundToInt((maxWidth - cut.Width) / 2.0));
        break;
    case taJustify: {
        // Spread as the last painting measured it (the render pass paints
        // every layer before any output); the words of the whole text take
        // their share of the squeeze.
        const auto words = JustifyWords(text);
        if (words.size() < 2 || !SpreadsWords(LastLineCount, LastTextWidth, maxWidth, cut.Text)) {
            put(text, 0);
            break;
        }
        const double wholeWidth = TextExtent(drawing, text).Cx;
        const double squeeze = wholeWidth > 0 ? cut.Width / wholeWidth : 1.0;
        double wordsWidth = 0;
        for (const auto& word : words)
            wordsWidth += TextExtent(drawing, word).Cx * squeeze;
        const double gap = (maxWidth - wordsWidth) / static_cast<double>(words.size() - 1);
        double at = 0;
        for (const auto& word : words) {
            put(word, at);
            at += TextExtent(drawing, word).Cx * squeeze + gap;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace pageengine
