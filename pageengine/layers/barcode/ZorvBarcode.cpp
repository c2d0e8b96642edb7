/*
 * Draws the barcode layer's symbol into its own 1-bit bitmap with the fbarcode painter, either at
 * once or put off. DrawBarcodeWhenWanted stores a snapshot of the fields in wanted_, and
 * DrawWantedBarcode, called from Paint and elsewhere, uses that snapshot up. Paint scales
 * two-dimensional symbols to square modules and draws only the 0, 90 and 180 degree turns. Copies
 * take their fields through CopyTo and draw their symbol at once.
 */
#include "pageengine/layers/barcode/ZorvBarcode.h"

#include "core/Exception.h"
#include "core/Rounding.h"
#include "fbarcode/Barcode.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerClone.h"
#include "pageengine/layers/LayerKinds.h"
#include "platform/canvas/Bitmap.h"

#include <algorithm>

namespace pageengine {

using platform::canvas::TBitmap;

TZorvBarcode::TZorvBarcode(TZorvPaintBox& owner, int pageIndex) : TZorvImage(owner, pageIndex) {}

TZorvBarcode::TSymbol TZorvBarcode::CurrentSymbol() {
    TSymbol symbol;
    symbol.Text = Text;
    symbol.BarType = BarType;
    // The bar height is the layer's height rounded to a whole pixel.
    symbol.Height = core::RoundToInt(Location.Bottom - Location.Top);
    symbol.ShowText = ShowText;
    symbol.Font.Assign(Font());
    return symbol;
}

void TZorvBarcode::DrawBarcode() {
    // Dropping a put-off snapshot first keeps a later paint from drawing older fields over this
    // symbol.
    wanted_.reset();
    DrawSymbol(CurrentSymbol());
}

void TZorvBarcode::DrawBarcodeWhenWanted() {
    // A two-dimensional symbol is drawn at once because only drawing sets MatrixWidth and
    // MatrixHeight, which Paint and PDF size the layer by.
    if (IsMatrix()) {
        DrawBarcode();
        return;
    }
    wanted_ = CurrentSymbol();
}

void TZorvBarcode::DrawWantedBarcode() {
    if (!wanted_)
        return;
    // The snapshot is taken out and cleared before drawing, so a text that throws is not tried
    // again on every paint.
    const TSymbol symbol = std::move(*wanted_);
    wanted_.reset();
    try {
        DrawSymbol(symbol);
    } catch (const core::Exception&) {
        // A text the painter cannot draw leaves the layer without a symbol.
    }
}

void TZorvBarcode::DrawSymbol(const TSymbol& symbol) {
    fbarcode::TVekBarcode painter;
    // Messages from the painter go to the document's error event.
    painter.OnMessage = [this](const std::string& message) { ZorvPaintBox->DoError(message); };
    auto* picture = OwnPicture();
    // Any own picture that does not hold a bitmap, such as a loaded image, is replaced by a fresh
    // empty bitmap.
    if (picture == nullptr || dynamic_cast<TBitmap*>(picture->Graphic()) == nullptr) {
        auto fresh = std::make_unique<platform::picture::TPicture>();
        fresh->SetGraphic(std::make_unique<TBitmap>());
        SetOwnPicture(std::move(fresh));
        picture = OwnPicture();
    }
    auto& bitmap = static_cast<TBitmap&>(*picture->Graphic());

    painter.SetTyp(static_cast<fbarcode::TBarcodeType>(symbol.BarType));
    painter.SetText(symbol.Text);
    painter.SetAngle(0);
    painter.SetHeight(symbol.Height);
    painter.SetTop(0);
    painter.SetLeft(0);
    const int width = painter.Width(); // measures, and may fail on the text
    bitmap.SetSize(width, painter.Height());
    if (symbol.ShowText) {
        painter.SetShowTextFont(symbol.Font);
        painter.SetShowText(fbarcode::bcoCode);
        painter.SetShowTextPosition(fbarcode::stpBottomCenter);
    }
    bitmap.SetPixelFormat(platform::canvas::TPixelFormat::pf1bit);
    auto& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(platform::canvas::clWhite);
    canvas.Brush().SetStyle(platform::canvas::TBrushStyle::bsSolid);
    // Filling the whole bitmap white first makes every pixel the painter leaves untouched white.
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
    painter.DrawBarcode(canvas);
    // Bring what was drawn back to black and white.
    bitmap.SetPixelFormat(platform::canvas::TPixelFormat::pf1bit);
    // For a two-dimensional symbol the bitmap is resized to its module count, and that count is
    // kept for scaling.
    if (IsMatrixType(symbol.BarType)) {
        bitmap.SetSize(painter.MatrixWidth, painter.MatrixHeight);
        MatrixHeight = painter.MatrixHeight;
        MatrixWidth = painter.MatrixWidth;
    }
}

double TZorvBarcode::MatrixScale(double width, double height) const {
    double s = 1;
    if (MatrixWidth != 0 && MatrixHeight != 0)
        s = std::min(width / MatrixWidth, height / MatrixHeight);
    // In a 10 x 10 box the factor 0.476 is raised to 1.
    return s < 1 ? 1 : s;
}

void TZorvBarcode::Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) {
    // A canvas that only measures shows nothing: a symbol put off stays so.
    if (!canvas.MeasuresOnly())
        DrawWantedBarcode();
    const auto* picture = OwnPicture();
    if (picture == nullptr || picture->Graphic() == nullptr)
        return;
    // Page coordinates become view coordinates: the scroll offsets are subtracted and the page's
    // top is added vertically.
    const double l = Location.Left - offsetX;
    const double t = Location.Top + pageTop - offsetY;
    double r = Location.Right - offsetX;
    double b = Location.Bottom + pageTop - offsetY;
    if (IsMatrix()) {
        const double s = MatrixScale(r - l, b - t);
        // With factor 3 and 21 modules, r = l + 63, so the drawn square can be smaller than the
        // layer.
        r = l + MatrixWidth * s;
        b = t + MatrixHeight * s;
    }
    // Any angle other than 0, 90 or 180 draws nothing.
    if (Angle == 0) {
        canvas.StretchDraw(
            {core::RoundToInt(l), core::RoundToInt(t), core::RoundToInt(r), core::RoundToInt(b)},
            *picture->Graphic());
    } else if (Angle == 90 || Angle == 180) {
        DrawTurnedPicture(canvas, *picture->Graphic(), l, t, r, b, Angle);
    }
}

// CopyTo copies the fields but no picture, so its callers draw the copy's symbol themselves.
TZorvBarcode& TZorvBarcode::CopyTo(TZorvPaintBox& owner, int pageIndex) {
    auto& copy = NewLayer<TZorvBarcode>(owner, pageIndex);
    CopyCloneFields(*this, copy);
    copy.Text = Text;
    copy.Angle = Angle;
    copy.Reserved = Reserved;
    copy.BarType = BarType;
    copy.ShowText = ShowText;
    copy.MatrixHeight = MatrixHeight;
    copy.MatrixWidth = MatrixWidth;
    return copy;
}

TCustomZorvGraphic* TZorvBarcode::Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) {
    auto& copy = CopyTo(owner, pageIndex);
    // An empty name keeps the source's name.
    copy.Name = name.empty() ? Name : name;
    // The symbol is drawn at once, not put off, so a painter failure reaches the caller after the
    // copy is already in the document.
    copy.DrawBarcode();
    return &copy;
}

TCustomZorvGraphic* TZorvBarcode::CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix,
                                                   int pageIndex, double dx, double dy, double angle) {
    auto& copy = CopyTo(owner, pageIndex);
    copy.Name = namePrefix + Name;
    // The transformed location replaces the one CopyCloneFields copied.
    copy.SetLocation(TransformedLocation(*this, dx, dy, angle));
    // The turns add up: a source at 90 turned by 90 gives 180.
    copy.Angle = static_cast<float>(Angle + angle);
    copy.DrawBarcode();
    return &copy;
}

std::optional<TLayerKind> TZorvBarcode::Kind() const {
    return TLayerKind::Barcode;
}

} // namespace pageengine
