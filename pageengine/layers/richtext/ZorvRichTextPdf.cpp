// The rich-text layer in PDF: the lines painting shows, each word with the
// separator after it written as a run of its own attributes, at the place
// and in the width the page gives it.
#include "core/Text.h"
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/richtext/ZorvRichText.h"
#include "platform/canvas/Color.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace pageengine {

namespace re = platform::richedit;
using namespace platform::canvas;

void TZorvRichText::PDF() {
    if (!MeasureFlag)
        return;
    try {
        const int width = TextAreaWidth();
        const auto& layout = Editor.Layout(width);
        const auto& chars = Editor.Characters();
        for (const auto& line : layout.Lines) {
            const double baseline = Location.Top + line.Top + line.Ascent;
            for (const auto& piece : line.Pieces) {
                // A run ends after a separator and where the attributes change.
                std::size_t start = piece.Start;
                int x = piece.X;
                int runWidth = 0;
                const std::size_t end = piece.Start + piece.Length;
                for (std::size_t i = piece.Start; i < end; ++i) {
                    runWidth += layout.Widths[i];
                    if (re::IsSeparator(chars.Text[i]) || i + 1 == end) {
                        // Tabs show as the blanks painting draws for them.
                        auto text = chars.Text.substr(start, i + 1 - start);
                        std::replace(text.begin(), text.end(), '\t', ' ');
                        PDFTextRun(text, runWidth, Location.Left + x, baseline,
                                   chars.Attributes[piece.Attribute]);
                        x += runWidth;
                        runWidth = 0;
                        start = i + 1;
                    }
                }
            }
        }
        if (!chars.Text.empty())
            TakeAttributes(chars.At(chars.Text.size() - 1), true);
    } catch (const std::exception& failure) {
        ZorvPaintBox->DoError("0021 " + FailureText(failure));
    }
}

void TZorvRichText::PDFTextRun(const std::string& text, int width, double x, double y,
                               const re::TCharAttributes& attributes) {
    auto& box = *ZorvPaintBox;
    auto& pdf = *box.PdfDocument;
    // A font the library cannot give is answered with 0 and the run goes on.
    pdf.SelectFont(box.GetPDFFont(attributes.FontName, (attributes.Style & fsBold) != 0,
                                  (attributes.Style & fsItalic) != 0));
    pdf.SetTextSize(std::abs(attributes.HeightPixels()));
    pdf.SetUnderline((attributes.Style & fsUnderline) != 0);
    // Struck-out text is filled like any other, with a line through it.
    pdf.SetStrikeOut((attributes.Style & fsStrikeOut) != 0);
    pdf.SetTextRenderingMode(platform::pdf::TextRenderingMode::Fill);
    const TColor colour = ColorToRGB(attributes.Color);
    pdf.SetTextColour(GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
    pdf.SetHorizontalTextScaling(100);
    // The run takes in the PDF the width it takes on the page; blanks alone
    // keep their own width.
    if (!core::IsBlank(text)) {
        const double pdfWidth = pdf.MeasureText(text);
        if (pdfWidth > 0 && width > 0)
            pdf.SetHorizontalTextScaling(width / pdfWidth * 100);
    }
    pdf.DrawText(text, x, y);
}

} // namespace pageengine
