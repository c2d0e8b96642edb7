#pragma once
// The content of one page of a print job's PDF, written as the page's
// canvas draws: paths, glyph runs and pictures in device dots, state written
// only where it changes, consecutive glyph runs in one text object, each
// line placed with a plain text position when it runs the way the line
// before did, and glyphs nudged only where the PDF's widths would carry
// them away from where the canvas measured them.
#include "platform/canvas/VectorTarget.h"
#include "platform/printer/PdfJobResources.h"

#include <hpdf.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::printer {

class TPdfPageContent final : public platform::canvas::TVectorTarget {
public:
    // base maps device dots onto the page in points; width and height are
    // the device's extent, which hatches are not drawn beyond.
    TPdfPageContent(HPDF_Page page, TPdfJobResources& resources, const platform::canvas::TXForm& base,
                    int width, int height);

    void Fill(const cairo_path_t& path, const platform::canvas::TXForm& matrix, bool evenOdd,
              platform::canvas::TColor color, platform::canvas::TBrushStyle style) override;
    void Stroke(const cairo_path_t& path, const platform::canvas::TXForm& matrix,
                const platform::canvas::TStrokeStyle& style) override;
    void Glyphs(const platform::canvas::TGlyphRun& run, const platform::canvas::TXForm& matrix) override;
    void Image(cairo_surface_t* surface, const platform::canvas::TRect& rect,
               const platform::canvas::TXForm& matrix) override;
    // Written once in the job, known by the picture, however often drawn.
    void DeferredImage(const platform::canvas::TPictureSource& source, const platform::canvas::TRect& rect,
                       const platform::canvas::TXForm& matrix) override;
    void PushClip(const cairo_path_t& path, const platform::canvas::TXForm& matrix) override;
    void PopClip() override;

    // Closes what is open and hands the content to the page.
    void Finish();

private:
    struct TState {
        std::optional<platform::canvas::TColor> Fill;
        std::optional<platform::canvas::TColor> Stroke;
        std::optional<double> LineWidth;
        std::optional<bool> Round;
        std::optional<std::vector<double>> Dash;
        HPDF_Font Font = nullptr;
        double FontSize = -1;
        double Scaling = 100;
    };
    struct TBounds {
        double Left, Top, Right, Bottom;
    };

    void Number(double value);
    void Op(const char* op);
    TBounds Path(const cairo_path_t& path, const platform::canvas::TXForm& matrix);
    void FillColour(platform::canvas::TColor color);
    void Hatch(const TBounds& bounds, platform::canvas::TBrushStyle style);
    void EndText();
    // The job's image stretched over the rectangle.
    void Place(HPDF_Image image, const platform::canvas::TRect& rect, const platform::canvas::TXForm& matrix);
    void Save();
    void Restore();

    HPDF_Page page_;
    TPdfJobResources& resources_;
    int width_;
    int height_;
    std::string content_;
    TState state_;
    std::vector<TState> saved_;
    int clips_ = 0;
    std::map<HPDF_Font, std::string> fontNames_;
    // The open text object and the line matrix of the last glyph run.
    bool inText_ = false;
    std::optional<std::array<double, 6>> line_;
};

} // namespace platform::printer
