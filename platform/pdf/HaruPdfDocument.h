#pragma once
// The PDF document on libharu. libharu works from the bottom-left corner in
// points; this class maps the origin and unit set by the caller onto that,
// places text with a plain text position, or through its own text matrix
// where it is turned, scaled or beyond libharu's size limit, and writes into
// a page only the state that changes. A drawing is wrapped in q and Q only
// where something must be undone (transparency, an image's transformation).
#include "platform/pdf/HaruFontPrograms.h"
#include "platform/pdf/HaruPageState.h"
#include "platform/pdf/PdfDocument.h"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::pdf {

// A colour channel clamped to 0..1; 0 for a value that is no number.
inline double Fraction(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

class HaruPdfDocument final : public PdfDocument {
public:
    HaruPdfDocument();
    ~HaruPdfDocument() override;
    HaruPdfDocument(const HaruPdfDocument&) = delete;
    HaruPdfDocument& operator=(const HaruPdfDocument&) = delete;

    void SetInformation(InfoEntry entry, std::string_view text) override;
    void SetOrigin(Origin origin) override;
    void SetMeasurementUnits(Units units) override;
    void SetPageSize(double width, double height) override;
    void NewPage() override;
    void Encrypt(std::string_view ownerPassword, std::string_view userPassword,
                 std::int32_t permissions) override;
    void SaveToFile(std::string_view fileName) override;

    int AddStandardFont(StandardFont font) override;
    int AddTrueTypeFont(std::string_view fontKey, bool embed) override;
    void CompressEmbeddedFonts(bool on) override;
    bool SelectFont(int fontId) override;
    void SetTextSize(double size) override;
    void SetTextColour(double red, double green, double blue) override;
    void SetUnderline(bool on) override;
    void SetStrikeOut(bool on) override;
    void SetTextRenderingMode(TextRenderingMode mode) override;
    void SetTextAlignment(TextAlign alignment) override;
    void SetHorizontalTextScaling(double percent) override;
    double MeasureText(std::string_view text) override;
    bool DrawText(std::string_view text, double x, double y) override;
    bool DrawTextAtCurrentPosition(std::string_view text) override;
    bool SetCharacterWidth(unsigned char code, double thousandths) override;
    bool DrawRotatedText(std::string_view text, double angle, double x, double y) override;
    bool DrawWrappedText(std::string_view text, double width, double x, double y) override;

    void SetFillColour(double red, double green, double blue) override;
    void SetFillColourCmyk(double cyan, double magenta, double yellow, double black) override;
    void SetLineColour(double red, double green, double blue) override;
    void SetLineWidth(double width) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(BoxMode mode, double left, double top, double width, double height) override;
    void DrawRoundedBox(BoxMode mode, double radius, double left, double top, double width,
                        double height) override;
    void DrawEllipse(BoxMode mode, double centreX, double centreY, double width, double height) override;

    int AddImageFromMemory(std::span<const std::uint8_t> data) override;
    int AddPicture(const canvas::TGraphic& picture) override;
    bool SelectImage(int imageId) override;
    bool DrawImage(double left, double top, double width, double height) override;
    bool DrawRotatedImage(double angle, double left, double top, double width, double height) override;
    bool SetTransparency(int percent) override;

    void SetLinearBarcodeEncoder(LinearBarcodeEncoder encoder) override;
    bool DrawLinearBarcode(std::string_view text, LinearBarcodeKind kind, int option, double left, double top,
                           double width, double height) override;

    // libharu's error handler; records the error for the operation that
    // caused it.
    void RecordError(HPDF_STATUS error, HPDF_STATUS detail) noexcept;

private:
    struct Font {
        HPDF_Font Handle = nullptr;
        // Advance widths in thousandths of the text size, read on first use;
        // not a number while unknown.
        std::array<double, 256> Widths;
        bool HasWidthOverrides = false;
    };
    using Colour = PdfColour;
    struct Point {
        double X = 0;
        double Y = 0;
    };
    struct Encryption {
        std::string Owner;
        std::string User;
        std::int32_t Permissions = 0;
    };

    // A fresh start for one operation: libharu refuses every call after an
    // error until it is reset.
    void BeginOperation() noexcept;
    void ResetHaruError() noexcept;
    bool Failed() const { return lastError_ != HPDF_OK; }
    std::string ErrorText(std::string_view what) const;

    // Caller's coordinates to PDF user space (points from the bottom-left).
    Point ToPdf(double x, double y) const;
    double Length(double value) const { return value * unit_; }

    // Drawing happens between these two. With transparency, or when the
    // drawing changes what must not outlast it (restore = true), the
    // graphics state is saved first and restored at the end; the answer of
    // BeginDrawing goes to EndDrawing.
    bool BeginDrawing(bool restore = false, bool text = false);
    void EndDrawing(bool saved);
    // Texts one after another share one text object: it stays open after a
    // text and closes before anything else is written on the page. Opening
    // answers whether the object is new, its text matrix the identity.
    bool OpenTextObject();
    void CloseTextObject();
    // Starts the next line of the open text object at a point, moving from
    // the line before it where the text matrix is plain, else setting it.
    void StartLineAt(Point start);
    // The scaling where it changes, the move from the line before and the
    // text, in one write; false, writing nothing, where they must go one by
    // one.
    bool ShowLineAt(Point start, double percent, std::string_view text, double units);
    // What a path painted in the mode uses: fill colour, line colour and width.
    void ApplyShapeStyle(BoxMode mode);
    void PaintPath(BoxMode mode);

    // The subset tag of the next embedded font: "HPDFAA", "HPDFAB", ...
    void NextFontTag();
    // Keeps a font of the document under a new id and selects it.
    int AdoptFont(HPDF_Font handle);
    Font* SelectedFont();
    double CharacterWidth(Font& font, unsigned char code);
    double TextUnits(Font& font, std::string_view text); // thousandths of the size, unscaled
    double AddUpUnits(Font& font, std::string_view text);
    // Draws text with its baseline starting at (x, y) in PDF user space,
    // turned counter-clockwise by angle degrees; answers the end of the
    // baseline.
    std::optional<Point> ShowText(std::string_view text, Point start, double angle);
    void DrawTextLine(Point start, double angle, double length, double offset, double thickness);
    double LineSpacing(Font& font) const;

    // The selected image with its bottom-left corner at corner (PDF user
    // space), turned counter-clockwise by angle degrees.
    bool DrawImageAt(Point corner, double angle, double width, double height);
    HPDF_ExtGState TransparencyState(int percent);
    // Keeps an image of the document under a new id and selects it; 0 for
    // none or when libharu failed.
    int AdoptImage(HPDF_Image image);

    HPDF_Doc doc_ = nullptr;
    HPDF_Page page_ = nullptr;
    HaruPageState drawn_;
    bool textObjectOpen_ = false;
    // Where the current line of the open text object starts, as a reader
    // adds up the moves written, while its text matrix neither turns nor
    // scales; unknown otherwise.
    std::optional<Point> lineStart_;
    // The TrueType fonts of this document, one per file, embedding and name.
    std::vector<std::unique_ptr<HaruFontCopy>> trueTypeFonts_;
    std::array<char, 7> fontTag_{};
    HPDF_STATUS lastError_ = HPDF_OK;
    HPDF_STATUS lastDetail_ = HPDF_OK;

    Origin origin_ = Origin::BottomLeft;
    double unit_ = 1.0;
    double pageWidth_ = HPDF_DEF_PAGE_WIDTH;
    double pageHeight_ = HPDF_DEF_PAGE_HEIGHT;
    std::optional<Encryption> encryption_;

    std::vector<Font> fonts_;
    // The last text measured: a text is mostly measured and then drawn.
    struct Measured {
        std::size_t Font = 0; // index in fonts_, from 1; 0 for none
        std::string Text;
        double Units = 0;
    };
    Measured measured_;
    int font_ = 0;
    double textSize_ = 12;
    Colour textColour_;
    bool underline_ = false;
    bool strikeOut_ = false;
    TextRenderingMode renderingMode_ = TextRenderingMode::Fill;
    TextAlign alignment_ = TextAlign::Left;
    double horizontalScale_ = 1.0;
    std::optional<Point> textEnd_; // PDF user space
    bool compressFonts_ = false;

    Colour fillColour_;
    Colour lineColour_;
    double lineWidth_ = 1;
    int transparency_ = 0;
    std::map<int, HPDF_ExtGState> transparencyStates_;

    std::vector<HPDF_Image> images_;
    int image_ = 0;

    LinearBarcodeEncoder barcodeEncoder_;
};

} // namespace platform::pdf
