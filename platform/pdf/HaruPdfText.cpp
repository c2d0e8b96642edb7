// Fonts and text of the libharu PDF document.
#include "platform/pdf/FontLocator.h"
#include "platform/pdf/HaruContentOperators.h"
#include "platform/pdf/HaruPdfDocument.h"
#include "platform/pdf/TextWrap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <hpdf_doc.h>
#include <limits>
#include <numbers>
#include <utility>

namespace platform::pdf {
namespace {

constexpr const char* kEncoding = "WinAnsiEncoding";
constexpr double kDefaultTextSize = 12;

constexpr std::array<const char*, 12> kStandardFonts = {
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",          "Times-BoldItalic"};

// Lines through text, in text sizes: underline below the baseline, strike-out
// through the middle of the lower-case letters.
constexpr double kUnderlineOffset = -0.1;
constexpr double kStrikeOutOffset = 0.26;
constexpr double kTextLineThickness = 0.05;

// libharu's limit on the length of one text string.
constexpr std::size_t kChunk = 32768;

// The cosine and sine of a turn in degrees; a text that is not turned, the
// most of them, needs no trigonometry.
std::pair<double, double> Turn(double degrees) {
    if (degrees == 0)
        return {1, 0};
    const double a = degrees * std::numbers::pi / 180;
    return {std::cos(a), std::sin(a)};
}

std::string WithoutNul(std::string_view text) {
    std::string clean(text);
    std::erase(clean, '\0');
    return clean;
}

} // namespace

int HaruPdfDocument::AddStandardFont(StandardFont font) {
    BeginOperation();
    const auto index = static_cast<std::size_t>(font);
    if (index >= kStandardFonts.size())
        return 0;
    HPDF_Font handle = HPDF_GetFont(doc_, kStandardFonts[index], kEncoding);
    if (handle == nullptr || Failed())
        return 0;
    return AdoptFont(handle);
}

int HaruPdfDocument::AddTrueTypeFont(std::string_view fontKey, bool embed) {
    BeginOperation();
    const FontKey key = ParseFontKey(fontKey);
    const auto file = FindTrueTypeFont(key);
    if (!file)
        return 0;
    // Embedded, the font keeps its own name; else the template's name tells
    // a reader which font to show, with the widths of the one laid out with.
    const std::string pdfName = embed ? std::string() : PdfBaseFontName(key);
    for (const auto& font : trueTypeFonts_)
        if (font->File().Path == file->Path && font->File().Index == file->Index &&
            font->Embedded() == embed &&
            (embed || font->PdfName() == (pdfName.empty() ? font->ProgramName() : pdfName)))
            return AdoptFont(font->Handle);
    auto copy = CopyFontProgram(*file, embed);
    if (!copy)
        return 0;
    if (embed) {
        NextFontTag();
        copy->Tag(fontTag_.data());
    } else if (!pdfName.empty()) {
        copy->Rename(pdfName);
    }
    HPDF_SetCompressionMode(doc_,
                            HPDF_COMP_TEXT | HPDF_COMP_IMAGE | (compressFonts_ ? HPDF_COMP_METADATA : 0));
    HPDF_Font handle = copy->Attach(doc_);
    if (handle == nullptr || Failed())
        return 0;
    trueTypeFonts_.push_back(std::move(copy));
    return AdoptFont(handle);
}

void HaruPdfDocument::NextFontTag() {
    // "HPDFAA" for the first embedded font, then counting up from the end.
    if (fontTag_[0] == 0) {
        std::memcpy(fontTag_.data(), "HPDFAA", 6);
        return;
    }
    for (int i = 5; i >= 0; --i) {
        if (++fontTag_[static_cast<std::size_t>(i)] <= 'Z')
            break;
        fontTag_[static_cast<std::size_t>(i)] = 'A';
    }
}

int HaruPdfDocument::AdoptFont(HPDF_Font handle) {
    Font added;
    added.Handle = handle;
    added.Widths.fill(std::numeric_limits<double>::quiet_NaN());
    fonts_.push_back(added);
    SelectFont(static_cast<int>(fonts_.size()));
    return font_;
}

void HaruPdfDocument::CompressEmbeddedFonts(bool on) {
    compressFonts_ = on;
}

bool HaruPdfDocument::SelectFont(int fontId) {
    if (fontId < 1 || fontId > static_cast<int>(fonts_.size()))
        return false;
    font_ = fontId;
    textSize_ = kDefaultTextSize;
    return true;
}

HaruPdfDocument::Font* HaruPdfDocument::SelectedFont() {
    return font_ == 0 ? nullptr : &fonts_[font_ - 1];
}

void HaruPdfDocument::SetTextSize(double size) {
    textSize_ = std::isfinite(size) ? std::clamp(size, 0.0, 100000.0) : 0.0;
}

void HaruPdfDocument::SetTextColour(double red, double green, double blue) {
    textColour_ = {false, {Fraction(red), Fraction(green), Fraction(blue), 0}};
}

void HaruPdfDocument::SetUnderline(bool on) {
    underline_ = on;
}

void HaruPdfDocument::SetStrikeOut(bool on) {
    strikeOut_ = on;
}

void HaruPdfDocument::SetTextRenderingMode(TextRenderingMode mode) {
    renderingMode_ = mode;
}

void HaruPdfDocument::SetTextAlignment(TextAlign alignment) {
    alignment_ = alignment;
}

void HaruPdfDocument::SetHorizontalTextScaling(double percent) {
    if (std::isfinite(percent) && percent >= 0)
        horizontalScale_ = std::min(percent, 100000.0) / 100;
}

bool HaruPdfDocument::SetCharacterWidth(unsigned char code, double thousandths) {
    auto* font = SelectedFont();
    if (font == nullptr || !std::isfinite(thousandths))
        return false;
    font->Widths[code] = std::max(thousandths, 0.0);
    measured_ = {};
    font->HasWidthOverrides = true;
    return true;
}

double HaruPdfDocument::CharacterWidth(Font& font, unsigned char code) {
    if (std::isnan(font.Widths[code])) {
        const HPDF_BYTE byte = code;
        const auto measured = HPDF_Font_TextWidth(font.Handle, &byte, 1);
        font.Widths[code] = measured.width;
    }
    return font.Widths[code];
}

double HaruPdfDocument::TextUnits(Font& font, std::string_view text) {
    const auto index = static_cast<std::size_t>(&font - fonts_.data()) + 1;
    if (measured_.Font == index && measured_.Text == text)
        return measured_.Units;
    const double units = AddUpUnits(font, text);
    measured_.Font = index;
    measured_.Text.assign(text);
    measured_.Units = units;
    return units;
}

double HaruPdfDocument::AddUpUnits(Font& font, std::string_view text) {
    // Mostly a text holds no NUL and only characters measured before: a
    // plain sum, which a width not yet read (not a number) spoils.
    if (text.find('\0') == std::string_view::npos) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const auto* const end = p + text.size();
        double units = 0;
        for (; end - p >= 4; p += 4)
            units = units + font.Widths[p[0]] + font.Widths[p[1]] + font.Widths[p[2]] + font.Widths[p[3]];
        for (; p != end; ++p)
            units += font.Widths[*p];
        if (!std::isnan(units))
            return units;
    }
    // The same sum, in the same order, reading the widths it lacks.
    double units = 0;
    for (const unsigned char c : text)
        if (c != 0)
            units += CharacterWidth(font, c);
    return units;
}

double HaruPdfDocument::MeasureText(std::string_view text) {
    auto* font = SelectedFont();
    if (font == nullptr)
        return 0;
    return TextUnits(*font, text) * textSize_ / 1000 * horizontalScale_ / unit_;
}

double HaruPdfDocument::LineSpacing(Font& font) const {
    const double extent = HPDF_Font_GetAscent(font.Handle) - HPDF_Font_GetDescent(font.Handle);
    return (extent > 0 ? extent / 1000 : 1.2) * textSize_;
}

std::optional<HaruPdfDocument::Point> HaruPdfDocument::ShowText(std::string_view rawText, Point start,
                                                                double angle) {
    auto* font = SelectedFont();
    // Copied only when there is a NUL to leave out.
    std::string withoutNul;
    std::string_view text = rawText;
    if (text.find('\0') != std::string_view::npos) {
        withoutNul = WithoutNul(rawText);
        text = withoutNul;
    }
    if (font == nullptr || textSize_ <= 0 || !std::isfinite(start.X) || !std::isfinite(start.Y) ||
        !std::isfinite(angle))
        return std::nullopt;
    const auto [cosA, sinA] = Turn(angle);
    const double units = TextUnits(*font, text);
    const double length = units * textSize_ / 1000 * horizontalScale_;
    const Point end{start.X + length * cosA, start.Y + length * sinA};
    if (text.empty() || horizontalScale_ == 0)
        return end;

    // libharu caps the font size; larger text is scaled by the text matrix.
    const double fontSize = std::min(textSize_, double{HPDF_MAX_FONTSIZE});
    const double k = textSize_ / fontSize;
    const auto f = [](double v) { return static_cast<HPDF_REAL>(v); };
    const bool stroked = renderingMode_ == TextRenderingMode::Stroke;

    const bool saved = BeginDrawing(false, true);
    // Filled text needs no line colour, unless a line goes through it.
    if (!stroked)
        drawn_.Fill(textColour_);
    if (stroked || underline_ || strikeOut_)
        drawn_.Stroke(textColour_);
    drawn_.Rendering(stroked ? HPDF_STROKE : HPDF_FILL);
    drawn_.FontAndSize(font->Handle, fontSize);
    OpenTextObject();
    const double m[4] = {k * horizontalScale_ * cosA, k * horizontalScale_ * sinA, -k * sinA, k * cosA};
    // The stretch as a matrix would carry it, to five decimals.
    const double percent = WrittenReal(f(m[0])) * 100;
    const bool plain = !font->HasWidthOverrides && m[1] == 0 && m[2] == 0 && m[3] == 1 &&
                       percent >= HPDF_MIN_HORIZONTALSCALING && percent <= HPDF_MAX_HORIZONTALSCALING;
    // Text that is not turned keeps its scaling in the text state, so the
    // lines of a text object move from one another: mostly the scaling, the
    // move and the text go into the page in one write.
    if (!plain || !ShowLineAt(start, percent, text, units)) {
        if (plain) {
            drawn_.HorizontalScale(percent);
            StartLineAt(start);
        } else {
            // The whole matrix says how this text turns and stretches.
            drawn_.HorizontalScale(100);
            lineStart_.reset();
        }
        if (!font->HasWidthOverrides) {
            if (!plain && !WriteTextMatrix(page_, f(m[0]), f(m[1]), f(m[2]), f(m[3]), f(start.X), f(start.Y)))
                HPDF_Page_SetTextMatrix(page_, f(m[0]), f(m[1]), f(m[2]), f(m[3]), f(start.X), f(start.Y));
            for (std::size_t at = 0; at < text.size(); at += kChunk) {
                const std::string_view part = std::string_view(text).substr(at, kChunk);
                // A string without width leaves nothing, as libharu leaves it.
                const double partUnits = part.size() == text.size() ? units : TextUnits(*font, part);
                if (partUnits != 0 && !WriteShowText(page_, part))
                    HPDF_Page_ShowText(page_, std::string(part).c_str());
            }
        } else {
            // Characters of changed width are placed one by one.
            double advance = 0;
            for (unsigned char ch : text) {
                HPDF_Page_SetTextMatrix(page_, f(m[0]), f(m[1]), f(m[2]), f(m[3]),
                                        f(start.X + advance * cosA), f(start.Y + advance * sinA));
                const char one[2] = {static_cast<char>(ch), '\0'};
                HPDF_Page_ShowText(page_, one);
                advance += CharacterWidth(*font, ch) * textSize_ / 1000 * horizontalScale_;
            }
        }
    }
    if (underline_ || strikeOut_)
        CloseTextObject();
    if (underline_)
        DrawTextLine(start, angle, length, kUnderlineOffset * textSize_, kTextLineThickness * textSize_);
    if (strikeOut_)
        DrawTextLine(start, angle, length, kStrikeOutOffset * textSize_, kTextLineThickness * textSize_);
    EndDrawing(saved);
    return end;
}

bool HaruPdfDocument::ShowLineAt(Point start, double percent, std::string_view text, double units) {
    // A first line sets the text matrix; a string without width leaves
    // nothing; a text longer than one string goes in parts.
    if (!lineStart_ || units == 0 || text.size() > kChunk)
        return false;
    const auto f = [](double v) { return static_cast<HPDF_REAL>(v); };
    const HPDF_REAL dx = f(start.X - lineStart_->X);
    const HPDF_REAL dy = f(start.Y - lineStart_->Y);
    const bool scales = drawn_.HorizontalScaleDiffers(percent);
    const HPDF_REAL scaling = f(percent);
    WrittenPair move;
    if (!WriteTextLine(page_, scales ? &scaling : nullptr, dx, dy, text, &move))
        return false;
    if (scales)
        drawn_.HorizontalScaleWritten(percent);
    // A move is read as written, rounded: the next one makes up for it.
    lineStart_ = Point{lineStart_->X + move.X, lineStart_->Y + move.Y};
    return true;
}

void HaruPdfDocument::StartLineAt(Point start) {
    const auto f = [](double v) { return static_cast<HPDF_REAL>(v); };
    if (lineStart_) {
        // A move is read as written, rounded: the next one makes up for it.
        const HPDF_REAL dx = f(start.X - lineStart_->X);
        const HPDF_REAL dy = f(start.Y - lineStart_->Y);
        WrittenPair move;
        if (WriteTextPosition(page_, dx, dy, &move)) {
            lineStart_ = Point{lineStart_->X + move.X, lineStart_->Y + move.Y};
            return;
        }
    } else if (WrittenPair place; WriteTextMatrix(page_, 1, 0, 0, 1, f(start.X), f(start.Y), &place)) {
        lineStart_ = Point{place.X, place.Y};
        return;
    }
    // Where the page refuses, libharu decides.
    HPDF_Page_SetTextMatrix(page_, 1, 0, 0, 1, f(start.X), f(start.Y));
    lineStart_ = start;
}

void HaruPdfDocument::DrawTextLine(Point start, double angle, double length, double offset,
                                   double thickness) {
    const auto [cosA, sinA] = Turn(angle);
    const double ux = -sinA * offset;
    const double uy = cosA * offset;
    const auto f = [](double v) { return static_cast<HPDF_REAL>(v); };
    drawn_.LineWidth(thickness);
    drawn_.LineCap(HPDF_BUTT_END);
    HPDF_Page_MoveTo(page_, f(start.X + ux), f(start.Y + uy));
    HPDF_Page_LineTo(page_, f(start.X + ux + length * cosA), f(start.Y + uy + length * sinA));
    HPDF_Page_Stroke(page_);
}

bool HaruPdfDocument::DrawText(std::string_view text, double x, double y) {
    if (text.empty())
        return false;
    const auto end = ShowText(text, ToPdf(x, y), 0);
    if (!end)
        return false;
    textEnd_ = end;
    return true;
}

bool HaruPdfDocument::DrawTextAtCurrentPosition(std::string_view text) {
    if (text.empty())
        return false;
    const auto end = ShowText(text, textEnd_.value_or(ToPdf(0, 0)), 0);
    if (!end)
        return false;
    textEnd_ = end;
    return true;
}

bool HaruPdfDocument::DrawRotatedText(std::string_view text, double angle, double x, double y) {
    if (text.empty() || !(angle >= 0 && angle <= 360) || SelectedFont() == nullptr)
        return false;
    // Only a centred or right-aligned text needs its width to be placed.
    const double width =
        alignment_ == TextAlign::Centre || alignment_ == TextAlign::Right ? Length(MeasureText(text)) : 0;
    const double shift = alignment_ == TextAlign::Centre  ? -width / 2
                         : alignment_ == TextAlign::Right ? -width
                                                          : 0;
    const auto [cosA, sinA] = Turn(angle);
    const auto anchor = ToPdf(x, y);
    const auto end = ShowText(text, {anchor.X + shift * cosA, anchor.Y + shift * sinA}, angle);
    if (!end)
        return false;
    textEnd_ = end;
    return true;
}

bool HaruPdfDocument::DrawWrappedText(std::string_view text, double width, double x, double y) {
    auto* font = SelectedFont();
    if (font == nullptr || !std::isfinite(width) || width < MeasureText("W"))
        return false;
    const double lineWidth = Length(width);
    const auto measure = [this](std::string_view part) { return Length(MeasureText(part)); };
    const double spacing = LineSpacing(*font);
    Point baseline = ToPdf(x, y);
    for (const auto& line : WrapText(WithoutNul(text), lineWidth, measure)) {
        if (alignment_ == TextAlign::Justify && line.Words.size() > 1) {
            double wordsWidth = 0;
            for (const auto& word : line.Words)
                wordsWidth += measure(word);
            const double gap = (lineWidth - wordsWidth) / static_cast<double>(line.Words.size() - 1);
            double at = baseline.X;
            for (const auto& word : line.Words) {
                ShowText(word, {at, baseline.Y}, 0);
                at += measure(word) + gap;
            }
        } else if (!line.Words.empty()) {
            const auto joined = line.Joined();
            const double free = lineWidth - measure(joined);
            const double shift = alignment_ == TextAlign::Centre  ? free / 2
                                 : alignment_ == TextAlign::Right ? free
                                                                  : 0;
            textEnd_ = ShowText(joined, {baseline.X + shift, baseline.Y}, 0);
        }
        baseline.Y -= spacing;
    }
    return true;
}

} // namespace platform::pdf
