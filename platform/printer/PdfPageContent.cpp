/*
 * Builds one page's PDF content stream as text, turning each canvas drawing call into PDF
 * operators on coordinates already mapped to device dots, under the base matrix written first as a
 * cm. Number and Op do all the writing. Path emits path operators and returns the shape's device
 * bounds, which Hatch uses to limit its lines. state_ remembers the last colour, line width, cap
 * style, dash, font, size and scaling, so each is written only when it changes. Save and Restore
 * pair q and Q with a stack of these states, and Finish must come last to close everything and
 * hand the text to the page.
 */
#include "platform/printer/PdfPageContent.h"

#include "platform/canvas/Hatch.h"

#include <algorithm>
#include <cairo.h>
#include <charconv>
#include <cmath>
#include <hpdf_pages.h>

namespace platform::printer {

namespace pc = platform::canvas;

namespace {

// A glyph is nudged once the PDF's widths have carried it this far, in
// thousandths of the text size, from where the canvas placed it.
constexpr double nudgeThousandths = 5;

struct TXY {
    double X;
    double Y;
};

// Row-vector convention: for example, M11 2, M22 -1 and Dy 100 take (3, 4) to (6, 96).
TXY Apply(const pc::TXForm& m, double x, double y) {
    return {x * m.M11 + y * m.M21 + m.Dx, x * m.M12 + y * m.M22 + m.Dy};
}

// How much the matrix scales lengths, on average over both axes.
double LengthScale(const pc::TXForm& m) {
    // Square root of the determinant's magnitude, so a mirror does not turn it negative; for
    // example, M11 2 and M22 -2 give 2.
    return std::sqrt(std::abs(m.M11 * m.M22 - m.M12 * m.M21));
}

} // namespace

TPdfPageContent::TPdfPageContent(HPDF_Page page, TPdfJobResources& resources, const pc::TXForm& base,
                                 int width, int height)
    : page_(page), resources_(resources), width_(width), height_(height) {
    content_.reserve(16384);
    // Every later coordinate is in device dots and lands in page points through this cm; Restore
    // never pops past it because it stops at an empty saved_.
    for (double v : {base.M11, base.M12, base.M21, base.M22, base.Dx, base.Dy})
        Number(v);
    Op("cm");
}

// Writes the shortest form with at most three decimals and a trailing space: 2.500 becomes 2.5,
// 3.000 becomes 3, and -0.0001 becomes -0.000, then -0, then 0.
void TPdfPageContent::Number(double value) {
    // NaN and infinities become 0, which PDF can represent.
    if (!std::isfinite(value))
        value = 0;
    // Far beyond any page: kept in the range every reader takes.
    value = std::clamp(value, -3.0e7, 3.0e7);
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    // After the clamp the longest text is 13 characters, so this writes a lone 0 only if the
    // conversion still fails.
    if (error != std::errc())
        end = digits, *end++ = '0';
    // Trailing zeros and point go; "-0" is "0".
    if (std::find(digits, end, '.') != end) {
        // This runs only when a point is present, so the zeros of an integer such as 10 are kept.
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    if (end - digits == 2 && digits[0] == '-' && digits[1] == '0')
        digits[0] = '0', end = digits + 1;
    content_.append(digits, end);
    content_ += ' ';
}

void TPdfPageContent::Op(const char* op) {
    content_ += op;
    content_ += '\n';
}

// Each cairo record is a header whose length counts itself plus its points. The bounds grow over
// every point written, so a path with no points returns Left and Top at +HUGE_VAL and Right and
// Bottom at -HUGE_VAL.
TPdfPageContent::TBounds TPdfPageContent::Path(const cairo_path_t& path, const pc::TXForm& matrix) {
    TBounds bounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    auto point = [&](const cairo_path_data_t& data) {
        const TXY p = Apply(matrix, data.point.x, data.point.y);
        bounds.Left = std::min(bounds.Left, p.X);
        bounds.Right = std::max(bounds.Right, p.X);
        bounds.Top = std::min(bounds.Top, p.Y);
        bounds.Bottom = std::max(bounds.Bottom, p.Y);
        Number(p.X);
        Number(p.Y);
    };
    for (int i = 0; i < path.num_data; i += path.data[i].header.length) {
        const cairo_path_data_t* data = &path.data[i];
        // A zero length would never advance, and an overlong one would run past num_data, so
        // either case ends the walk.
        if (data->header.length < 1 || i + data->header.length > path.num_data)
            break;
        switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO:
            point(data[1]);
            Op("m");
            break;
        case CAIRO_PATH_LINE_TO:
            point(data[1]);
            Op("l");
            break;
        case CAIRO_PATH_CURVE_TO:
            point(data[1]);
            point(data[2]);
            point(data[3]);
            Op("c");
            break;
        case CAIRO_PATH_CLOSE_PATH:
            Op("h");
            break;
        }
    }
    return bounds;
}

// Channels 0..255 become fractions, so pure red writes 1 0 0 rg. The skip relies on Save and
// Restore keeping state_ in step with q and Q.
void TPdfPageContent::FillColour(pc::TColor color) {
    if (state_.Fill == color)
        return;
    state_.Fill = color;
    Number(pc::GetRValue(color) / 255.0);
    Number(pc::GetGValue(color) / 255.0);
    Number(pc::GetBValue(color) / 255.0);
    Op("rg");
}

// Forgetting line_ makes the next run start with a full Tm, not a Td from a line outside this text
// object.
void TPdfPageContent::EndText() {
    if (!inText_)
        return;
    Op("ET");
    inText_ = false;
    line_.reset();
}

void TPdfPageContent::Save() {
    // q and Q may not appear inside a text object, so any open one is closed first.
    EndText();
    Op("q");
    saved_.push_back(state_);
}

void TPdfPageContent::Restore() {
    EndText();
    // An unmatched Restore writes nothing, which keeps q and Q balanced and the base cm in force.
    if (saved_.empty())
        return;
    Op("Q");
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void TPdfPageContent::Fill(const cairo_path_t& path, const pc::TXForm& matrix, bool evenOdd, pc::TColor color,
                           pc::TBrushStyle style) {
    EndText();
    if (style == pc::TBrushStyle::bsSolid) {
        FillColour(color);
        Path(path, matrix);
        Op(evenOdd ? "f*" : "f");
        return;
    }
    // A hatch: the pattern's lines, one device dot wide, inside the path.
    Save();
    const TBounds bounds = Path(path, matrix);
    // W followed by n clips to the path without painting it.
    Op(evenOdd ? "W* n" : "W n");
    FillColour(color);
    Hatch(bounds, style);
    Restore();
}

// Every line of the 8-dot pattern goes into one path that the single f at the end paints, so the
// lambdas write no paint operator.
void TPdfPageContent::Hatch(const TBounds& shape, pc::TBrushStyle style) {
    // Bounds become whole dots, cut to 8 dots beyond the device extent, so a huge shape still
    // gives a bounded number of lines. For example, Left -500 becomes -8, and Right 120.3 becomes
    // 121 when width_ is 200.
    const double left = std::floor(std::max(shape.Left, -8.0)),
                 right = std::ceil(std::min(shape.Right, width_ + 8.0));
    const double top = std::floor(std::max(shape.Top, -8.0)),
                 bottom = std::ceil(std::min(shape.Bottom, height_ + 8.0));
    // The negated test also turns away NaN, and the inverted bounds of a path with no points.
    if (!(left < right && top < bottom))
        return;
    // Gives the grid value at or below from that is congruent to phase mod 8: from 13 with phase 0
    // gives 8, and with phase 3 gives 11. Lines that start above the shape are hidden by the clip.
    auto first = [](double from, double phase) { return std::floor((from - phase) / 8) * 8 + phase; };
    auto rectangle = [&](double x, double y, double w, double h) {
        Number(x), Number(y), Number(w), Number(h);
        Op("re");
    };
    auto band = [&](double x0, double y0, double x1, double y1) {
        // A diagonal one dot wide from (x0, y0) to (x1, y1).
        Number(x0), Number(y0), Op("m");
        Number(x0 + 1), Number(y0), Op("l");
        Number(x1 + 1), Number(y1), Op("l");
        Number(x1), Number(y1), Op("l");
        Op("h");
    };
    // Diagonals run at 45 degrees, so each moves span dots sideways from top to bottom. Starting
    // span dots further left, or running span dots further right, covers the box's corners.
    const double span = bottom - top;
    using S = pc::TBrushStyle;
    if (style == S::bsHorizontal || style == S::bsCross)
        for (double y = first(top, 0); y < bottom; y += 8)
            rectangle(left, y, right - left, 1);
    if (style == S::bsVertical || style == S::bsCross)
        for (double x = first(left, 0); x < right; x += 8)
            rectangle(x, top, 1, bottom - top);
    // Dots with x - y = 0 (mod 8) run down to the right; x + y = 7 (mod 8)
    // down to the left.
    if (style == S::bsFDiagonal || style == S::bsDiagCross)
        for (double x = first(left - span, top); x < right; x += 8)
            band(x, top, x + span, bottom);
    // first(left - span, top) makes x - top a multiple of 8, and first(left, 7 - top) makes x +
    // top ≡ 7, matching the dot rules above.
    if (style == S::bsBDiagonal || style == S::bsDiagCross)
        for (double x = first(left, 7 - top); x < right + span; x += 8)
            band(x, top, x - span, bottom);
    Op("f");
}

void TPdfPageContent::Stroke(const cairo_path_t& path, const pc::TXForm& matrix,
                             const pc::TStrokeStyle& style) {
    EndText();
    // The path's points are transformed here but widths and dashes arrive in the matrix's units,
    // so they are scaled to dots: a width of 0.5 at scale 4 becomes 2.
    const double scale = LengthScale(matrix);
    if (state_.Stroke != style.Color) {
        state_.Stroke = style.Color;
        Number(pc::GetRValue(style.Color) / 255.0);
        Number(pc::GetGValue(style.Color) / 255.0);
        Number(pc::GetBValue(style.Color) / 255.0);
        Op("RG");
    }
    const double width = style.Width * scale;
    if (state_.LineWidth != width) {
        state_.LineWidth = width;
        Number(width);
        Op("w");
    }
    if (state_.Round != style.Round) {
        state_.Round = style.Round;
        // Round strokes get round caps and joins; the others get butt caps and miter joins.
        Op(style.Round ? "1 J 1 j" : "0 J 0 j");
    }
    std::vector<double> dash;
    for (const double d : style.Dash)
        dash.push_back(d * scale);
    // The comparison uses scaled values. The unset optional differs even from an empty dash, so
    // the first stroke on a fresh state writes one, and [] 0 d is a solid line.
    if (state_.Dash != dash) {
        content_ += '[';
        for (const double d : dash)
            Number(d);
        content_ += "] 0 d\n";
        state_.Dash = std::move(dash);
    }
    Path(path, matrix);
    Op("S");
}

void TPdfPageContent::Glyphs(const pc::TGlyphRun& run, const pc::TXForm& matrix) {
    // Positions holds one x per byte plus one past the last.
    if (run.Text.empty() || run.Face == nullptr || run.Face->Face == nullptr ||
        run.Positions.size() < run.Text.size() + 1)
        return;
    const double size = run.Face->Em, scaling = run.Face->XScale * 100;
    // Text space: x along the baseline, y up from it.
    const std::array<double, 4> linear{matrix.M11, matrix.M12, -matrix.M21, -matrix.M22};
    const double determinant = linear[0] * linear[3] - linear[1] * linear[2];
    // Td below needs the inverse, and unit must not be zero; the negated tests also turn away NaN.
    if (!(std::abs(determinant) > 1e-12) || !(size > 0) || !(scaling > 0))
        return;
    // The font is resolved before BT, so a face with no PDF font leaves no empty text object.
    TPdfJobFont* font = resources_.Font(*run.Face->Face);
    if (font == nullptr)
        return;
    resources_.Use(*font, run.Text);
    const TXY origin = Apply(matrix, run.Positions[0], run.Baseline);

    if (!inText_) {
        Op("BT");
        inText_ = true;
    }
    FillColour(run.Color);
    // libharu is asked for the page-local name once per font; fontNames_ caches it.
    if (state_.Font != font->Handle || state_.FontSize != size) {
        auto name = fontNames_.find(font->Handle);
        if (name == fontNames_.end())
            name = fontNames_.emplace(font->Handle, HPDF_Page_GetLocalFontName(page_, font->Handle)).first;
        content_ += '/';
        content_ += name->second;
        content_ += ' ';
        Number(size);
        Op("Tf");
        state_.Font = font->Handle;
        state_.FontSize = size;
    }
    if (state_.Scaling != scaling) {
        Number(scaling);
        Op("Tz");
        state_.Scaling = scaling;
    }
    // Td moves from the previous line's start in text units, so the device offset goes through the
    // inverse of linear. With 1 0 0 -1 (determinant -1), dx 10 and dy 5 write 10 -5 Td.
    if (line_ && std::equal(linear.begin(), linear.end(), line_->begin())) {
        // The same direction as the line before: a plain move from its start.
        const double dx = origin.X - (*line_)[4], dy = origin.Y - (*line_)[5];
        Number((dx * linear[3] - dy * linear[2]) / determinant);
        Number((dy * linear[0] - dx * linear[1]) / determinant);
        Op("Td");
    } else {
        for (const double v : linear)
            Number(v);
        Number(origin.X);
        Number(origin.Y);
        Op("Tm");
    }
    // Kept however the line was placed, so the next run with the same linear part moves from this
    // origin.
    line_ = std::array<double, 6>{linear[0], linear[1], linear[2], linear[3], origin.X, origin.Y};

    // Where the PDF's widths put each glyph, against where the canvas did.
    const double unit = size * scaling / 100 / 1000;
    double placed = 0;
    bool array = false;
    std::string show;
    show.reserve(run.Text.size() + 8);
    show += '(';
    for (std::size_t i = 0; i < run.Text.size(); ++i) {
        // Canvas at 12.06 with placed 12.0 and unit 0.01 gives a drift of 6. That reaches the
        // threshold, so -6 is written in the TJ array, moving the next glyph 6 thousandths right.
        const double drift = (run.Positions[i] - run.Positions[0] - placed) / unit;
        if (std::abs(drift) >= nudgeThousandths) {
            show += ") ";
            char digits[32];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, -drift, std::chars_format::fixed, 1).ptr;
            show.append(digits, end);
            show += " (";
            // The nudge counts as placed, so later drifts are measured from where this glyph now
            // sits.
            placed += drift * unit;
            array = true;
        }
        // Each byte is one font code: parentheses and backslash are escaped, CR and LF are written
        // as escapes, and everything else goes raw.
        const auto code = static_cast<unsigned char>(run.Text[i]);
        switch (code) {
        case '(':
        case ')':
        case '\\':
            show += '\\';
            show += static_cast<char>(code);
            break;
        case '\r':
            show += "\\r";
            break;
        case '\n':
            show += "\\n";
            break;
        default:
            show += static_cast<char>(code);
        }
        placed += font->Widths[code] * unit;
    }
    show += ')';
    // The TJ array is used only when some glyph was nudged; otherwise the single string goes with
    // Tj.
    if (array) {
        content_ += '[';
        content_ += show;
        content_ += "] TJ\n";
    } else {
        content_ += show;
        content_ += " Tj\n";
    }
}

void TPdfPageContent::Image(cairo_surface_t* surface, const pc::TRect& rect, const pc::TXForm& matrix) {
    if (rect.Width() != 0 && rect.Height() != 0)
        Place(resources_.Image(surface), rect, matrix);
}

void TPdfPageContent::DeferredImage(const pc::TPictureSource& source, const pc::TRect& rect,
                                    const pc::TXForm& matrix) {
    if (rect.Width() != 0 && rect.Height() != 0)
        Place(resources_.Picture(source), rect, matrix);
}

void TPdfPageContent::Place(HPDF_Image image, const pc::TRect& rect, const pc::TXForm& matrix) {
    if (image == nullptr)
        return;
    // Confines the image's cm to a q and Q pair.
    Save();
    // The image's unit square, its bottom-left corner first, onto the rectangle.
    const double w = rect.Width(), h = rect.Height();
    // An image is a unit square with y up, so its origin is the rectangle's bottom-left. For the
    // identity matrix and a 100 by 50 rectangle at Left 10 and Bottom 70, this writes 100 0 0 -50
    // 10 70 cm.
    const TXY corner = Apply(matrix, rect.Left, rect.Bottom);
    for (const double v :
         {matrix.M11 * w, matrix.M12 * w, -matrix.M21 * h, -matrix.M22 * h, corner.X, corner.Y})
        Number(v);
    Op("cm");
    content_ += '/';
    content_ += HPDF_Page_GetXObjectName(page_, image);
    Op(" Do");
    Restore();
}

void TPdfPageContent::PushClip(const cairo_path_t& path, const pc::TXForm& matrix) {
    Save();
    Path(path, matrix);
    Op("W n");
    // Each clip is one open q that PopClip closes; clips_ makes a PopClip with no clip open do
    // nothing.
    ++clips_;
}

void TPdfPageContent::PopClip() {
    if (clips_ == 0)
        return;
    --clips_;
    Restore();
}

void TPdfPageContent::Finish() {
    EndText();
    // Closing every saved state also drops any clips still pushed, so the q and Q operators
    // balance.
    while (!saved_.empty())
        Restore();
    clips_ = 0;
    // The whole text goes into the content stream held in the page's libharu attributes; content_
    // is then emptied.
    auto* attributes = static_cast<HPDF_PageAttr>(page_->attr);
    HPDF_Stream_Write(attributes->stream, reinterpret_cast<const HPDF_BYTE*>(content_.data()),
                      static_cast<HPDF_UINT>(content_.size()));
    content_.clear();
}

} // namespace platform::printer
