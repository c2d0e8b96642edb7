#pragma once
// The PDF document the exports write into: one page selected at a time, a
// selected font, a selected image and a drawing state. Positions and lengths
// are in the measurement unit set, from the origin set; the page engine uses
// points from the top-left corner, so a page unit is one point. Colours are
// fractions 0 to 1. Text is Windows-1252 and written with WinAnsiEncoding.
//
// Operations answer true (or a nonzero id) when done and false (or 0) when
// not, as callers ignore most results; only SaveToFile raises (PdfError).
#include "core/Exception.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::canvas {
class TGraphic;
}

namespace platform::pdf {

class PdfError : public core::Exception {
public:
    using Exception::Exception;
};

enum class InfoEntry { Author = 1, Title = 2, Subject = 3, Keywords = 4, Creator = 5 };

enum class Origin { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };

enum class Units { Points = 0, Millimetres = 1, Inches = 2 };

// The fourteen standard fonts less Symbol and ZapfDingbats; never embedded.
enum class StandardFont {
    Courier = 0,
    CourierBold = 1,
    CourierBoldOblique = 2,
    CourierOblique = 3,
    Helvetica = 4,
    HelveticaBold = 5,
    HelveticaBoldOblique = 6,
    HelveticaOblique = 7,
    TimesRoman = 8,
    TimesBold = 9,
    TimesItalic = 10,
    TimesBoldItalic = 11,
};

enum class TextAlign { Left = 0, Centre = 1, Right = 2, Justify = 4 };

enum class TextRenderingMode { Fill = 0, Stroke = 1 };

enum class BoxMode { Outline = 0, Fill = 1, FillAndOutline = 2 };

enum class LinearBarcodeKind { Code39 = 1, Ean13 = 2, Code128 = 3, Postnet = 4, Interleaved2Of5 = 5 };

// One bar of a linear barcode in fractions of the unturned symbol's box:
// Left and Width across from its left edge, Top and Height down from its top.
struct LinearBar {
    double Left = 0;
    double Width = 0;
    double Top = 0;
    double Height = 0;
};

// The bars of a text in a kind; empty when the text does not suit the kind.
using LinearBarcodeEncoder =
    std::function<std::vector<LinearBar>(std::string_view text, LinearBarcodeKind kind)>;

// What the reader of an encrypted file may do without the owner password.
struct Permissions {
    bool Print = false;
    bool Copy = false;
    bool Change = false;
    bool Annotate = false;
    bool FillForms = false;
    bool CopyForAccessibility = false;
    bool Assemble = false;
    bool HighQualityPrint = false;
};

// The permission code Encrypt takes: the PDF permission word P.
std::int32_t EncodePermissions(const Permissions& permissions);
Permissions DecodePermissions(std::int32_t code);

class PdfDocument {
public:
    virtual ~PdfDocument() = default;

    // --- document ---------------------------------------------------------
    virtual void SetInformation(InfoEntry entry, std::string_view text) = 0;
    virtual void SetOrigin(Origin origin) = 0;
    virtual void SetMeasurementUnits(Units units) = 0;
    // Size of the selected page; sizes outside 3 to 14400 points are clamped.
    virtual void SetPageSize(double width, double height) = 0;
    // Appends a page of the selected page's size and selects it.
    virtual void NewPage() = 0;
    // The file is saved encrypted with AES-256 (security handler revision 6).
    // An empty owner password makes the user password serve as both, so
    // nobody gains the owner's rights with an empty password. Passwords are
    // Windows-1252 text; permissions as made by EncodePermissions.
    virtual void Encrypt(std::string_view ownerPassword, std::string_view userPassword,
                         std::int32_t permissions) = 0;
    // Writes the document under a temporary name in the target's folder and
    // renames it into place, so a failure leaves nothing under fileName.
    // fileName is Windows-1252 and converted for the file system. Raises
    // PdfError with the reason when the file cannot be written or encrypted.
    virtual void SaveToFile(std::string_view fileName) = 0;

    // --- fonts and text ---------------------------------------------------
    // Font ids are nonzero; an added font becomes the selected font.
    virtual int AddStandardFont(StandardFont font) = 0;
    // fontKey is a font name with an optional style suffix " [Bold]",
    // " [Italic]" or " [BoldItalic]". The TrueType font is found through
    // fontconfig; 0 when it cannot be found or loaded, or when embed is asked
    // and the font's licence does not allow embedding.
    virtual int AddTrueTypeFont(std::string_view fontKey, bool embed) = 0;
    // Font programs of fonts added from now on are stored compressed.
    virtual void CompressEmbeddedFonts(bool on) = 0;
    // Selects a font of this document with the default text size; false and
    // no change for an unknown id.
    virtual bool SelectFont(int fontId) = 0;
    virtual void SetTextSize(double size) = 0;
    virtual void SetTextColour(double red, double green, double blue) = 0;
    // Underline and strike-out are drawn as lines in the text colour.
    virtual void SetUnderline(bool on) = 0;
    virtual void SetStrikeOut(bool on) = 0;
    virtual void SetTextRenderingMode(TextRenderingMode mode) = 0;
    // Alignment of later wrapped and rotated text.
    virtual void SetTextAlignment(TextAlign alignment) = 0;
    // Percentage, 100 = normal; any positive value.
    virtual void SetHorizontalTextScaling(double percent) = 0;
    // Width of the text in the selected font, size and scaling; 0 without font.
    virtual double MeasureText(std::string_view text) = 0;
    // Baseline starting at (x, y); empty text draws nothing.
    virtual bool DrawText(std::string_view text, double x, double y) = 0;
    // Continues where the previous text ended.
    virtual bool DrawTextAtCurrentPosition(std::string_view text) = 0;
    // Gives one character of the selected font the width, in thousandths of
    // the text size; false without a selected font.
    virtual bool SetCharacterWidth(unsigned char code, double thousandths) = 0;
    // The text turned counter-clockwise by angle (0 to 360) about (x, y),
    // which is its start, centre or end by the text alignment; false and
    // nothing drawn for empty text or an angle outside 0 to 360.
    virtual bool DrawRotatedText(std::string_view text, double angle, double x, double y) = 0;
    // Lines broken within width at blanks and line breaks, the first baseline
    // at y; justified alignment spreads every line, the last one included.
    // False and nothing drawn when width is less than the width of "W".
    virtual bool DrawWrappedText(std::string_view text, double width, double x, double y) = 0;

    // --- shapes -----------------------------------------------------------
    virtual void SetFillColour(double red, double green, double blue) = 0;
    virtual void SetFillColourCmyk(double cyan, double magenta, double yellow, double black) = 0;
    virtual void SetLineColour(double red, double green, double blue) = 0;
    virtual void SetLineWidth(double width) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawBox(BoxMode mode, double left, double top, double width, double height) = 0;
    virtual void DrawRoundedBox(BoxMode mode, double radius, double left, double top, double width,
                                double height) = 0;
    virtual void DrawEllipse(BoxMode mode, double centreX, double centreY, double width, double height) = 0;

    // --- images -----------------------------------------------------------
    // A picture file (BMP, GIF, icon or JPEG), added as AddPicture adds the
    // picture it holds; the image is selected. 0 when the data is no picture.
    virtual int AddImageFromMemory(std::span<const std::uint8_t> data) = 0;
    // A picture as it is held (a bitmap or a decoded picture file; pixels
    // not covered show through); the image is selected. A sound JPEG whose
    // frame PDF readers take is embedded as it came; any other JPEG goes as
    // libjpeg decodes it. Streams of pixels are made once for the process and
    // copied into every document that draws the same pixels
    // (TPdfImageCache). 0 when the picture has no pixels.
    virtual int AddPicture(const canvas::TGraphic& picture) = 0;
    virtual bool SelectImage(int imageId) = 0;
    virtual bool DrawImage(double left, double top, double width, double height) = 0;
    // The selected image turned counter-clockwise by angle about (left, top),
    // which is the image's bottom-left corner.
    virtual bool DrawRotatedImage(double angle, double left, double top, double width, double height) = 0;
    // 0 (opaque) to 100 for all later drawing; false outside that range.
    virtual bool SetTransparency(int percent) = 0;

    // --- barcodes ---------------------------------------------------------
    // The encoder DrawLinearBarcode takes its bars from; without one it draws
    // nothing.
    virtual void SetLinearBarcodeEncoder(LinearBarcodeEncoder encoder) = 0;
    // Bars in the fill colour over the box; a trailing "/RA" turns the symbol
    // a quarter turn counter-clockwise, "/RU" upside down and "/RC" a quarter
    // turn clockwise within the box, and is not encoded. False and nothing
    // drawn when the text does not suit the kind.
    virtual bool DrawLinearBarcode(std::string_view text, LinearBarcodeKind kind, int option, double left,
                                   double top, double width, double height) = 0;
};

// A new document holding one empty page, which is selected.
std::unique_ptr<PdfDocument> CreatePdfDocument();

} // namespace platform::pdf
