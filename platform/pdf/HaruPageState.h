#pragma once
// The graphics and text state that the content of one libharu page has set:
// colours, line width and cap, font and size, text rendering mode and
// horizontal scaling. Setting a value the page already has writes nothing,
// so a page of many strings in one style carries the style once. Save and
// Restore follow the content's own q and Q.
#include <hpdf.h>

#include <array>
#include <optional>
#include <vector>

namespace platform::pdf {

struct PdfColour {
    bool Cmyk = false;
    std::array<double, 4> Values{};
    bool operator==(const PdfColour&) const = default;
};

class HaruPageState {
public:
    // A new page: nothing is set on it yet.
    void Start(HPDF_Page page);
    void Fill(const PdfColour& colour);
    void Stroke(const PdfColour& colour);
    void LineWidth(double width);
    void LineCap(HPDF_LineCap cap);
    // Inside or outside a text object.
    void FontAndSize(HPDF_Font font, double size);
    void Rendering(HPDF_TextRenderingMode mode);
    // Horizontal scaling of text in percent, within what libharu takes
    // (HPDF_MIN_HORIZONTALSCALING to HPDF_MAX_HORIZONTALSCALING).
    void HorizontalScale(double percent);
    // Whether a text at this scaling needs it set first; the caller that
    // writes it itself says so with HorizontalScaleWritten.
    bool HorizontalScaleDiffers(double percent) const { return set_.HorizontalScale != percent; }
    void HorizontalScaleWritten(double percent) { set_.HorizontalScale = percent; }
    // q and Q, with the state they keep and bring back.
    void Save();
    void Restore();

private:
    struct Values {
        std::optional<PdfColour> Fill;
        std::optional<PdfColour> Stroke;
        std::optional<double> LineWidth;
        std::optional<HPDF_LineCap> LineCap;
        HPDF_Font Font = nullptr;
        double FontSize = -1;
        std::optional<HPDF_TextRenderingMode> Rendering;
        double HorizontalScale = 100;
    };
    HPDF_Page page_ = nullptr;
    Values set_;
    std::vector<Values> saved_;
};

} // namespace platform::pdf
