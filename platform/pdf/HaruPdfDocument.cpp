/*
 * Implements the libharu-backed PDF document's page setup, saving, shapes, images and linear
 * barcodes. Each public operation that calls libharu first runs BeginOperation, which clears
 * libharu's sticky error and the recorded one, so that Failed and ErrorText speak only of that
 * operation. OnHaruError feeds RecordError. Drawing calls turn caller coordinates into points from
 * the bottom-left with ToPdf and Length, then put their path between BeginDrawing and EndDrawing,
 * which save and restore the graphics state only where transparency or a transformation must be
 * undone. Colours and line width wait in fields and go to drawn_ when a shape uses them.
 */
#include "platform/pdf/HaruPdfDocument.h"

#include "core/AtomicFile.h"
#include "platform/pdf/HaruContentOperators.h"
#include "platform/pdf/HaruImageObject.h"
#include "platform/pdf/PdfDocEncoding.h"
#include "platform/pdf/PdfEncryption.h"
#include "platform/pdf/PdfImageCache.h"
#include "platform/pdf/PdfImageDecoder.h"
#include "platform/pdf/PdfPictureStreams.h"
#include "platform/picture/DeferredPicture.h"
#include "platform/picture/Picture.h"
#include "platform/system/FileNames.h"

#include <hpdf_doc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace platform::pdf {
namespace {

// Registered in the constructor with the document as user data, so each libharu failure lands in
// lastError_ and lastDetail_.
void HPDF_STDCALL OnHaruError(HPDF_STATUS error, HPDF_STATUS detail, void* self) {
    static_cast<HaruPdfDocument*>(self)->RecordError(error, detail);
}

// Clamps a page side to libharu's limits, and a value that is no number to the minimum; for
// example 1e9 points becomes HPDF_MAX_PAGE_SIZE.
double PageSide(double points) {
    return std::isfinite(points) ? std::clamp(points, double{HPDF_MIN_PAGE_SIZE}, double{HPDF_MAX_PAGE_SIZE})
                                 : double{HPDF_MIN_PAGE_SIZE};
}

// True when every value is a finite number; an empty list gives true.
bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Bezier handle length of a quarter circle of radius 1.
constexpr double kQuarterArc = 0.5522847498;

} // namespace

std::unique_ptr<PdfDocument> CreatePdfDocument() {
    return std::make_unique<HaruPdfDocument>();
}

HaruPdfDocument::HaruPdfDocument() {
    // The document itself is handed in as error-handler data, before any call can fail.
    doc_ = HPDF_New(&OnHaruError, this);
    if (doc_ == nullptr)
        throw PdfError("PDF document cannot be created");
    // Text and image streams are compressed; AddTrueTypeFont sets the mode again, adding metadata
    // when font compression is on.
    HPDF_SetCompressionMode(doc_, HPDF_COMP_TEXT | HPDF_COMP_IMAGE);
    // A first page always exists, so page_ is never null for the drawing calls.
    page_ = HPDF_AddPage(doc_);
    if (page_ == nullptr) {
        // The destructor does not run when a constructor throws, so the document is freed here.
        HPDF_Free(doc_);
        throw PdfError("PDF document cannot be created");
    }
    HPDF_Page_SetWidth(page_, static_cast<HPDF_REAL>(pageWidth_));
    HPDF_Page_SetHeight(page_, static_cast<HPDF_REAL>(pageHeight_));
    drawn_.Start(page_);
}

HaruPdfDocument::~HaruPdfDocument() {
    // The fonts' shared programs outlive the document; its copies go after it.
    HPDF_Free(doc_);
}

void HaruPdfDocument::RecordError(HPDF_STATUS error, HPDF_STATUS detail) noexcept {
    lastError_ = error;
    lastDetail_ = detail;
}

// Reads libharu's error fields directly, which is why hpdf_doc.h is included.
void HaruPdfDocument::ResetHaruError() noexcept {
    // Most operations leave no error behind: nothing to reset then.
    if (doc_->error.error_no != HPDF_OK || doc_->error.detail_no != HPDF_OK)
        HPDF_ResetError(doc_);
}

void HaruPdfDocument::BeginOperation() noexcept {
    ResetHaruError();
    lastError_ = HPDF_OK;
    lastDetail_ = HPDF_OK;
}

std::string HaruPdfDocument::ErrorText(std::string_view what) const {
    char code[48];
    // The 48 bytes hold the longest result: 18 fixed characters, up to 8 hex digits, 2 separators,
    // up to 10 decimal digits, a parenthesis and the terminator.
    std::snprintf(code, sizeof code, " (libharu error 0x%04X, %u)", static_cast<unsigned>(lastError_),
                  static_cast<unsigned>(lastDetail_));
    return std::string(what) + code;
}

// --- document ---------------------------------------------------------------

// clang-format off
void HaruPdfDocument::SetInformation(InfoEntry entry, std::string_view text) {
    BeginOperation();
    // The initial value covers an enumerator that the switch does not list.
    HPDF_InfoType type = HPDF_INFO_CREATOR;
    switch (entry) {
    case InfoEntry::Author: type = HPDF_INFO_AUTHOR; break;
    case InfoEntry::Title: type = HPDF_INFO_TITLE; break;
    case InfoEntry::Subject: type = HPDF_INFO_SUBJECT; break;
    case InfoEntry::Keywords: type = HPDF_INFO_KEYWORDS; break;
    case InfoEntry::Creator: type = HPDF_INFO_CREATOR; break;
    }
    // libharu takes the text as a C string, so it is first converted to PdfDocEncoding.
    HPDF_SetInfoAttr(doc_, type, ToPdfDocEncoding(text).c_str());
}
// clang-format on

void HaruPdfDocument::SetOrigin(Origin origin) {
    // Only later calls are affected; what is already drawn stays where it is.
    origin_ = origin;
}

void HaruPdfDocument::SetMeasurementUnits(Units units) {
    switch (units) {
    case Units::Points:
        unit_ = 1.0;
        break;
    case Units::Millimetres:
        // One millimetre is 72/25.4, about 2.835 points. A change of unit affects later lengths
        // only, since stored page sizes are already in points.
        unit_ = 72.0 / 25.4;
        break;
    case Units::Inches:
        unit_ = 72.0;
        break;
    }
}

void HaruPdfDocument::SetPageSize(double width, double height) {
    BeginOperation();
    // With millimetres, SetPageSize(210, 297) gives 595.28 by 841.89 points. The size applies to
    // the current page and to every page NewPage adds afterwards.
    pageWidth_ = PageSide(Length(width));
    pageHeight_ = PageSide(Length(height));
    HPDF_Page_SetWidth(page_, static_cast<HPDF_REAL>(pageWidth_));
    HPDF_Page_SetHeight(page_, static_cast<HPDF_REAL>(pageHeight_));
}

void HaruPdfDocument::NewPage() {
    BeginOperation();
    // The text object belongs to the page being left, so it is closed before another page is
    // added.
    CloseTextObject();
    HPDF_Page page = HPDF_AddPage(doc_);
    // If libharu cannot add a page, drawing continues on the current one.
    if (page == nullptr)
        return;
    page_ = page;
    HPDF_Page_SetWidth(page_, static_cast<HPDF_REAL>(pageWidth_));
    HPDF_Page_SetHeight(page_, static_cast<HPDF_REAL>(pageHeight_));
    drawn_.Start(page_);
    // A text at the current position on the new page starts from the origin rather than from where
    // the last page's text ended.
    textEnd_.reset();
}

void HaruPdfDocument::Encrypt(std::string_view ownerPassword, std::string_view userPassword,
                              std::int32_t permissions) {
    // Only stored here; SaveToFile encrypts the finished file bytes with it.
    encryption_ = Encryption{std::string(ownerPassword), std::string(userPassword), permissions};
}

void HaruPdfDocument::SaveToFile(std::string_view fileName) {
    BeginOperation();
    // An open text object would leave the content stream unterminated.
    CloseTextObject();
    if (HPDF_SaveToStream(doc_) != HPDF_OK)
        throw PdfError(ErrorText("PDF cannot be written"));
    // The whole file is read back into memory. chunk goes in as the most to read, at most 1 MiB,
    // and comes back as the count read; a zero count or an error stops the loop, and a short total
    // throws.
    std::string bytes(HPDF_GetStreamSize(doc_), '\0');
    HPDF_ResetStream(doc_);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        auto chunk = static_cast<HPDF_UINT32>(std::min<std::size_t>(bytes.size() - filled, 1 << 20));
        const auto status =
            HPDF_ReadFromStream(doc_, reinterpret_cast<HPDF_BYTE*>(bytes.data() + filled), &chunk);
        filled += chunk;
        if (chunk == 0 || (status != HPDF_OK && status != HPDF_STREAM_EOF))
            break;
    }
    if (filled != bytes.size())
        throw PdfError(ErrorText("PDF cannot be written"));
    if (encryption_)
        bytes = EncryptAes256(bytes, encryption_->Owner, encryption_->User, encryption_->Permissions);
    try {
        core::WriteFileAtomically(platform::system::NameToDisk(fileName), bytes);
    } catch (const core::Exception& error) {
        throw PdfError(error.Message());
    }
}

// --- coordinates and drawing state ----------------------------------------------

HaruPdfDocument::Point HaruPdfDocument::ToPdf(double x, double y) const {
    // Example: top-left origin, millimetres, page height 841.89 points; (10, 20) maps to (28.35,
    // 841.89 − 56.69 = 785.20).
    const bool fromRight = origin_ == Origin::TopRight || origin_ == Origin::BottomRight;
    const bool fromTop = origin_ == Origin::TopLeft || origin_ == Origin::TopRight;
    return {fromRight ? pageWidth_ - Length(x) : Length(x), fromTop ? pageHeight_ - Length(y) : Length(y)};
}

// One extended graphics state per percentage, created once and reused; 25 percent gives an alpha
// of 0.75 for both fill and stroke. A null result means the drawing goes on opaque.
HPDF_ExtGState HaruPdfDocument::TransparencyState(int percent) {
    if (auto found = transparencyStates_.find(percent); found != transparencyStates_.end())
        return found->second;
    HPDF_ExtGState state = HPDF_CreateExtGState(doc_);
    if (state == nullptr)
        return nullptr;
    const auto alpha = static_cast<HPDF_REAL>(1.0 - percent / 100.0);
    HPDF_ExtGState_SetAlphaFill(state, alpha);
    HPDF_ExtGState_SetAlphaStroke(state, alpha);
    transparencyStates_.emplace(percent, state);
    return state;
}

bool HaruPdfDocument::BeginDrawing(bool restore, bool text) {
    BeginOperation();
    // Nothing is saved for an opaque drawing that changes no lasting state, which keeps q and Q
    // out of most of the page.
    const bool save = transparency_ != 0 || restore;
    // Only a text goes on inside the text object of the text before it; a
    // saved state never does.
    if (!text || save)
        CloseTextObject();
    if (!save)
        return false;
    drawn_.Save();
    if (transparency_ != 0)
        if (auto state = TransparencyState(transparency_))
            HPDF_Page_SetExtGState(page_, state);
    // The answer must reach EndDrawing, so that each saved state is restored exactly once.
    return true;
}

void HaruPdfDocument::EndDrawing(bool saved) {
    // A failure inside leaves libharu refusing calls; restore regardless.
    ResetHaruError();
    if (saved) {
        // A text object has to be closed before the graphics state is restored, since PDF allows
        // no Q inside one.
        CloseTextObject();
        drawn_.Restore();
    }
}

bool HaruPdfDocument::OpenTextObject() {
    if (textObjectOpen_)
        return false;
    HPDF_Page_BeginText(page_);
    textObjectOpen_ = true;
    // A new text object starts with the identity matrix, so its line start is the origin.
    lineStart_ = Point{0, 0};
    return true;
}

void HaruPdfDocument::CloseTextObject() {
    if (!textObjectOpen_)
        return;
    HPDF_Page_EndText(page_);
    textObjectOpen_ = false;
}

void HaruPdfDocument::ApplyShapeStyle(BoxMode mode) {
    // An outline sets no fill colour and a fill sets no line colour or width; the width is stored
    // in caller units and converted here.
    if (mode != BoxMode::Outline)
        drawn_.Fill(fillColour_);
    if (mode != BoxMode::Fill) {
        drawn_.Stroke(lineColour_);
        drawn_.LineWidth(Length(lineWidth_));
    }
}

void HaruPdfDocument::PaintPath(BoxMode mode) {
    switch (mode) {
    case BoxMode::Outline:
        HPDF_Page_Stroke(page_);
        break;
    case BoxMode::Fill:
        HPDF_Page_Fill(page_);
        break;
    case BoxMode::FillAndOutline:
        HPDF_Page_FillStroke(page_);
        break;
    }
}

// --- shapes -------------------------------------------------------------------

void HaruPdfDocument::SetFillColour(double red, double green, double blue) {
    // RGB is stored with the CMYK flag false and an unused fourth channel of 0.
    fillColour_ = {false, {Fraction(red), Fraction(green), Fraction(blue), 0}};
}

void HaruPdfDocument::SetFillColourCmyk(double cyan, double magenta, double yellow, double black) {
    fillColour_ = {true, {Fraction(cyan), Fraction(magenta), Fraction(yellow), Fraction(black)}};
}

void HaruPdfDocument::SetLineColour(double red, double green, double blue) {
    lineColour_ = {false, {Fraction(red), Fraction(green), Fraction(blue), 0}};
}

void HaruPdfDocument::SetLineWidth(double width) {
    // A width that is no number falls back to 1; others are clamped to 0 to 10000.
    lineWidth_ = std::isfinite(width) ? std::clamp(width, 0.0, 10000.0) : 1.0;
}

void HaruPdfDocument::DrawLine(double x1, double y1, double x2, double y2) {
    // Non-finite coordinates draw nothing and record no error.
    if (!Finite({x1, y1, x2, y2}))
        return;
    const bool saved = BeginDrawing();
    ApplyShapeStyle(BoxMode::Outline);
    const auto from = ToPdf(x1, y1);
    const auto to = ToPdf(x2, y2);
    HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(from.X), static_cast<HPDF_REAL>(from.Y));
    HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(to.X), static_cast<HPDF_REAL>(to.Y));
    HPDF_Page_Stroke(page_);
    EndDrawing(saved);
}

void HaruPdfDocument::DrawBox(BoxMode mode, double left, double top, double width, double height) {
    // A radius of 0 makes DrawRoundedBox write a plain rectangle.
    DrawRoundedBox(mode, 0, left, top, width, height);
}

void HaruPdfDocument::DrawRoundedBox(BoxMode mode, double radius, double left, double top, double width,
                                     double height) {
    if (!Finite({radius, left, top, width, height}))
        return;
    const bool saved = BeginDrawing();
    ApplyShapeStyle(mode);
    // (left, top) is the box's upper corner, and the box extends down by height in PDF space
    // whatever the origin; negative widths or heights are allowed.
    const auto corner = ToPdf(left, top);
    const double x0 = corner.X;
    const double y1 = corner.Y;
    const double w = Length(width);
    const double h = Length(height);
    const double x1 = x0 + w;
    const double y0 = y1 - h;
    // The radius is capped at half the shorter side; for width 100, height 40 and radius 30, r is
    // 20 and the short sides become half circles.
    const double r = std::min({Length(std::max(radius, 0.0)), std::abs(w) / 2, std::abs(h) / 2});
    const auto f = [](double v) { return static_cast<HPDF_REAL>(v); };
    if (r <= 0) {
        HPDF_Page_Rectangle(page_, f(x0), f(y0), f(w), f(h));
    } else {
        // Edges are sorted so that a negative width or height still traces a closed outline.
        const double l = std::min(x0, x1), rt = std::max(x0, x1), b = std::min(y0, y1), t = std::max(y0, y1);
        const double k = r * kQuarterArc;
        // The outline starts on the bottom edge after the corner and runs counter-clockwise, each
        // corner a Bezier quarter arc with handles r × kQuarterArc long.
        HPDF_Page_MoveTo(page_, f(l + r), f(b));
        HPDF_Page_LineTo(page_, f(rt - r), f(b));
        HPDF_Page_CurveTo(page_, f(rt - r + k), f(b), f(rt), f(b + r - k), f(rt), f(b + r));
        HPDF_Page_LineTo(page_, f(rt), f(t - r));
        HPDF_Page_CurveTo(page_, f(rt), f(t - r + k), f(rt - r + k), f(t), f(rt - r), f(t));
        HPDF_Page_LineTo(page_, f(l + r), f(t));
        HPDF_Page_CurveTo(page_, f(l + r - k), f(t), f(l), f(t - r + k), f(l), f(t - r));
        HPDF_Page_LineTo(page_, f(l), f(b + r));
        HPDF_Page_CurveTo(page_, f(l), f(b + r - k), f(l + r - k), f(b), f(l + r), f(b));
        HPDF_Page_ClosePath(page_);
    }
    PaintPath(mode);
    EndDrawing(saved);
}

void HaruPdfDocument::DrawEllipse(BoxMode mode, double centreX, double centreY, double width, double height) {
    // A zero width or height draws nothing; negative sizes count by their magnitude.
    if (!Finite({centreX, centreY, width, height}) || width == 0 || height == 0)
        return;
    const bool saved = BeginDrawing();
    ApplyShapeStyle(mode);
    const auto centre = ToPdf(centreX, centreY);
    HPDF_Page_Ellipse(page_, static_cast<HPDF_REAL>(centre.X), static_cast<HPDF_REAL>(centre.Y),
                      static_cast<HPDF_REAL>(std::abs(Length(width)) / 2),
                      static_cast<HPDF_REAL>(std::abs(Length(height)) / 2));
    PaintPath(mode);
    EndDrawing(saved);
}

// --- images -------------------------------------------------------------------

int HaruPdfDocument::AddImageFromMemory(std::span<const std::uint8_t> data) {
    BeginOperation();
    const auto picture = ReadPictureFile(data);
    // Data that cannot be read as a picture gives id 0.
    return picture ? AddPicture(*picture) : 0;
}

int HaruPdfDocument::AddPicture(const canvas::TGraphic& picture) {
    BeginOperation();
    try {
        if (const auto* deferred = dynamic_cast<const picture::TDeferredPicture*>(&picture)) {
            // A sound JPEG passed through as it came, without libharu's
            // copies of it, where PDF readers take its frame; otherwise
            // written as libjpeg decodes it, as a damaged one is, so that the
            // PDF shows what every other output shows.
            const auto streams = TPictureStreams::Process().Streams(deferred->Source());
            return streams ? AdoptImage(AddEncodedImage(doc_, streams)) : 0;
        }
        const auto pixels = picture::PixelsOf(picture);
        if (pixels == nullptr || !EncodableSurface(pixels->Surface()))
            return 0;
        return AdoptImage(AddEncodedImage(doc_, TPdfImageCache::Process().Streams(pixels->Surface())));
    } catch (const core::Exception&) {
        return 0; // the pixels could not be decoded or compressed
    }
}

int HaruPdfDocument::AdoptImage(HPDF_Image image) {
    // A handle with a recorded libharu error is not kept, so the id space only holds usable
    // images.
    if (image == nullptr || Failed())
        return 0;
    images_.push_back(image);
    // Ids are indexes into images_ counted from 1; the newest image becomes the selected one.
    image_ = static_cast<int>(images_.size());
    return image_;
}

bool HaruPdfDocument::SelectImage(int imageId) {
    // An unknown id leaves the selection as it was.
    if (imageId < 1 || imageId > static_cast<int>(images_.size()))
        return false;
    image_ = imageId;
    return true;
}

bool HaruPdfDocument::DrawImage(double left, double top, double width, double height) {
    if (!Finite({left, top, width, height}))
        return false;
    const auto topLeft = ToPdf(left, top);
    // The image's bottom-left corner is height below the converted top-left.
    return DrawImageAt({topLeft.X, topLeft.Y - Length(height)}, 0, Length(width), Length(height));
}

bool HaruPdfDocument::DrawRotatedImage(double angle, double left, double top, double width, double height) {
    if (!Finite({angle, left, top, width, height}))
        return false;
    // The converted (left, top) point is passed as the corner the image turns around.
    return DrawImageAt(ToPdf(left, top), angle, Length(width), Length(height));
}

bool HaruPdfDocument::DrawImageAt(Point corner, double angle, double w, double h) {
    if (image_ == 0)
        return false;
    // The matrix maps the unit square to a w by h image turned by a; at 90 degrees it is (0, w,
    // −h, 0, x, y), so the width runs upward.
    const double a = angle * std::numbers::pi / 180;
    // The state is always saved, since the matrix must not outlast the image.
    const bool saved = BeginDrawing(true);
    HPDF_Page_Concat(page_, static_cast<HPDF_REAL>(w * std::cos(a)), static_cast<HPDF_REAL>(w * std::sin(a)),
                     static_cast<HPDF_REAL>(-h * std::sin(a)), static_cast<HPDF_REAL>(h * std::cos(a)),
                     static_cast<HPDF_REAL>(corner.X), static_cast<HPDF_REAL>(corner.Y));
    HPDF_Page_ExecuteXObject(page_, images_[image_ - 1]);
    // Read before EndDrawing, which resets libharu's error state.
    const bool done = !Failed();
    EndDrawing(saved);
    return done;
}

bool HaruPdfDocument::SetTransparency(int percent) {
    // A value out of range keeps the previous transparency.
    if (percent < 0 || percent > 100)
        return false;
    // Takes effect at the next BeginDrawing.
    transparency_ = percent;
    return true;
}

// --- barcodes -----------------------------------------------------------------

void HaruPdfDocument::SetLinearBarcodeEncoder(LinearBarcodeEncoder encoder) {
    barcodeEncoder_ = std::move(encoder);
}

bool HaruPdfDocument::DrawLinearBarcode(std::string_view text, LinearBarcodeKind kind, int, double left,
                                        double top, double width, double height) {
    if (!barcodeEncoder_ || !Finite({left, top, width, height}))
        return false;
    // Quarter turns counter-clockwise of the symbol within the box.
    int quarters = 0;
    // A trailing "/RA", "/RU" or "/RC" turns the symbol one, two or three quarters and is dropped
    // from the text; "12345/RU" encodes "12345" upside down. Other suffixes stay part of the text.
    if (text.size() >= 3 && text[text.size() - 3] == '/') {
        const std::string_view suffix = text.substr(text.size() - 2);
        quarters = suffix == "RA" ? 1 : suffix == "RU" ? 2 : suffix == "RC" ? 3 : -1;
        if (quarters >= 0)
            text.remove_suffix(3);
        else
            quarters = 0;
    }
    // Each bar comes as fractions of the box; an empty result draws nothing and fails.
    const std::vector<LinearBar> bars = barcodeEncoder_(text, kind);
    if (bars.empty())
        return false;
    const bool saved = BeginDrawing();
    // Bars are filled only, in the fill colour.
    drawn_.Fill(fillColour_);
    for (const LinearBar& bar : bars) {
        // The bar in the unturned symbol, u across and v down, both 0 to 1.
        double u0 = bar.Left, u1 = bar.Left + bar.Width, v0 = bar.Top, v1 = bar.Top + bar.Height;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0; // fractions of the box, y down
        switch (quarters) {
        case 1: // the symbol's left edge at the bottom, its top at the left
            // Example: a bar with u from 0.1 to 0.2 and v from 0 to 1 becomes x from 0 to 1 and y
            // from 0.8 to 0.9, a horizontal band near the bottom.
            x0 = v0, x1 = v1, y0 = 1 - u1, y1 = 1 - u0;
            break;
        case 2:
            x0 = 1 - u1, x1 = 1 - u0, y0 = 1 - v1, y1 = 1 - v0;
            break;
        case 3: // the symbol's left edge at the top, its top at the right
            x0 = 1 - v1, x1 = 1 - v0, y0 = u0, y1 = u1;
            break;
        default:
            x0 = u0, x1 = u1, y0 = v0, y1 = v1;
            break;
        }
        const Point a = ToPdf(left + x0 * width, top + y0 * height);
        const Point b = ToPdf(left + x1 * width, top + y1 * height);
        // The origin may swap the converted corners, so min and abs give a rectangle with positive
        // sides.
        const auto x = static_cast<HPDF_REAL>(std::min(a.X, b.X));
        const auto y = static_cast<HPDF_REAL>(std::min(a.Y, b.Y));
        const auto w = static_cast<HPDF_REAL>(std::abs(b.X - a.X));
        const auto h = static_cast<HPDF_REAL>(std::abs(b.Y - a.Y));
        // libharu begins the path with the first bar; the others are added.
        if (!WriteRectangle(page_, x, y, w, h))
            HPDF_Page_Rectangle(page_, x, y, w, h);
    }
    // A single fill paints all the bars added to the one path.
    HPDF_Page_Fill(page_);
    const bool done = !Failed();
    EndDrawing(saved);
    return done;
}

} // namespace platform::pdf
