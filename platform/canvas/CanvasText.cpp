// Text output of the canvas: glyphs placed at the positions the measuring
// function gives, so that drawn text is exactly as wide as measured.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/VectorTarget.h"

#include <cairo.h>
#include <cmath>
#include <vector>

namespace platform::canvas {

void TCanvas::TextOut(int x, int y, std::string_view text) {
    DrawText(x, y, text, nullptr);
    penPos_ = {ClampToInt(static_cast<long long>(x) + TextWidth(text)), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    DrawText(x, y, text, &r);
}

void TCanvas::DrawText(int x, int y, std::string_view text, const TRect* clip) {
    if (measureOnly_)
        return;
    const TScaledFace scaled = ScaleFont(font_);
    const TTextMetric metric = GetTextMetrics(font_);
    const std::vector<double> positions = TextPositions(font_, text);
    const double width = positions.back();
    const double angle = font_.Escapement() / 10.0 * M_PI / 180.0;

    cairo_save(cr_);
    ApplyMatrix();
    if (clip) {
        cairo_rectangle(cr_, clip->Left, clip->Top, clip->Width(), clip->Height());
        if (target_) {
            cairo_path_t* path = cairo_copy_path(cr_);
            cairo_new_path(cr_);
            target_->PushClip(*path, CurrentMatrix());
            cairo_path_destroy(path);
        } else {
            cairo_clip(cr_);
        }
    }
    cairo_translate(cr_, x, y);
    // Counter-clockwise on a page whose y axis grows downward.
    cairo_rotate(cr_, -angle);
    if (brush_.Style() == TBrushStyle::bsSolid && width > 0) {
        cairo_rectangle(cr_, 0, 0, std::round(width), metric.Height);
        FillPathWith(ColorToRGB(brush_.Color()));
    }
    const TColor c = ColorToRGB(font_.Color());
    if (!text.empty() && target_) {
        target_->Glyphs({&scaled, text, positions, static_cast<double>(metric.Ascent), c}, CurrentMatrix());
    } else if (!text.empty()) {
        cairo_set_source_rgb(cr_, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_face(cr_, scaled.Face->CairoFace);
        cairo_matrix_t fontMatrix;
        cairo_matrix_init_scale(&fontMatrix, scaled.Em * scaled.XScale, scaled.Em);
        cairo_set_font_matrix(cr_, &fontMatrix);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
        std::vector<cairo_glyph_t> glyphs;
        glyphs.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned glyph = scaled.Face->Glyph[static_cast<unsigned char>(text[i])];
            glyphs.push_back({glyph, positions[i], static_cast<double>(metric.Ascent)});
        }
        cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    }
    const double unitY = scaled.UnitY();
    auto rule = [&](double position, double thickness) {
        const double h = std::max(1.0, std::round(thickness * unitY));
        const double top = std::round(metric.Ascent - position * unitY - h / 2);
        cairo_rectangle(cr_, 0, top, std::round(width), h);
        FillPathWith(c);
    };
    if (font_.Style() & fsUnderline)
        rule(scaled.Face->UnderlinePosition, scaled.Face->UnderlineThickness);
    if (font_.Style() & fsStrikeOut)
        rule(scaled.Face->StrikeoutPosition, scaled.Face->StrikeoutSize);
    if (clip && target_)
        target_->PopClip();
    cairo_restore(cr_);
}

} // namespace platform::canvas
