/*
 * Implements the painter's properties and its measuring. Setters go through Store, which fires
 * Changed only when the value differs. PrepareElements runs first in Width, SetWidth and drawing,
 * because it clamps the ratio, fixes the width classes and normalises text_, which the measuring
 * then reads.
 */
#include "fbarcode/Barcode.h"

#include "core/Exception.h"
#include "core/Text.h"
#include "fbarcode/TwoDimensionalDispatch.h"
#include "fbarcode/linear/LinearEncoder.h"

#include <algorithm>
#include <climits>

namespace fbarcode {

TVekBarcode::TVekBarcode() = default;

void TVekBarcode::SetHeight(int value) {
    Store(height_, value);
}

void TVekBarcode::SetText(const std::string& value) {
    callerText_ = value;
    Store(text_, value);
}

void TVekBarcode::SetTop(int value) {
    Store(top_, value);
}
void TVekBarcode::SetLeft(int value) {
    Store(left_, value);
}

void TVekBarcode::SetModul(int value) {
    if (value < 1 || value > 49)
        return;
    modul_ = value;
    Changed();
}

void TVekBarcode::SetRatio(double value) {
    Store(ratio_, value);
}
void TVekBarcode::SetTyp(TBarcodeType value) {
    Store(typ_, value);
}
void TVekBarcode::SetChecksum(bool value) {
    Store(checksum_, value);
}
void TVekBarcode::SetAngle(double value) {
    Store(angle_, value);
}
void TVekBarcode::SetShowText(TBarcodeOption value) {
    Store(showText_, value);
}

void TVekBarcode::SetShowTextFont(const platform::canvas::TFont& value) {
    showTextFont_.Assign(value);
    Changed();
}

void TVekBarcode::SetShowTextPosition(TShowTextPosition value) {
    Store(showTextPosition_, value);
}

void TVekBarcode::Changed() {
    if (OnChange)
        OnChange(*this);
}

// OnChange is copied as well, so from then on this painter notifies the source's handler.
void TVekBarcode::Assign(const TVekBarcode& source) {
    if (&source == this)
        return;
    height_ = source.height_;
    text_ = source.text_;
    callerText_ = source.callerText_;
    top_ = source.top_;
    left_ = source.left_;
    modul_ = source.modul_;
    ratio_ = source.ratio_;
    typ_ = source.typ_;
    checksum_ = source.checksum_;
    showText_ = source.showText_;
    showTextPosition_ = source.showTextPosition_;
    angle_ = source.angle_;
    Color = source.Color;
    ColorBar = source.ColorBar;
    CheckSumMethod = source.CheckSumMethod;
    OnChange = source.OnChange;
}

std::string TVekBarcode::PrepareElements() {
    if (!IsValidBarcodeType(typ_))
        throw core::Exception(std::string(kPainterClassName) + ": wrong BarcodeType");
    const TBarcodeTypeInfo& info = BarcodeTypeInfo(typ_);

    // Example: for 2_5_matrix (RatioMin 2.25) a ratio of 2.0 becomes 2.25 and 3.5 becomes 3.0;
    // both go through SetRatio, so Changed fires during preparation.
    if (info.ClampsRatio) {
        if (ratio_ < info.RatioMin)
            SetRatio(info.RatioMin);
        else if (ratio_ > 3.0)
            SetRatio(3.0);
    }
    classes_ = ComputeWidthClasses(modul_, ratio_);

    // The trimmed text stays in text_, so Text() afterwards answers it; an empty text passes the
    // digit check.
    if (info.DigitsOnly) {
        text_ = core::Trim(text_);
        if (!std::all_of(text_.begin(), text_.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw core::Exception("Barcode must be numeric");
    }

    if (!IsLinearBarcodeType(typ_))
        return {};
    // The working text is handed to the encoder and then moved into text_, so any change the
    // encoder makes to it becomes Text().
    const bool ean128 = typ_ >= bcCodeEAN128A && typ_ <= bcCodeEAN128C;
    std::string text = ean128 ? callerText_ : text_;
    std::string elements = linear::EncodeLinearSymbol(typ_, text, checksum_, CheckSumMethod);
    text_ = std::move(text);
    return elements;
}

int TVekBarcode::Width() {
    const std::string elements = PrepareElements();
    if (IsLinearBarcodeType(typ_))
        return MeasureElements(elements, classes_);
    // An empty matrix answers 0 and leaves Height alone; otherwise the symbol's rows overwrite
    // height_ without firing Changed.
    const TTwoDimensionalSymbol symbol = EncodeTwoDimensional(typ_, text_, OnMessage);
    if (symbol.Matrix.Empty())
        return 0;
    height_ = symbol.Height;
    return symbol.Width;
}

void TVekBarcode::SetWidth(int value) {
    const std::string elements = PrepareElements();
    if (!IsLinearBarcodeType(typ_))
        return;
    const int sum = MeasureElements(elements, classes_);
    if (sum <= 0)
        return;
    // Scales modul by wanted over measured width in 64 bits, truncating: modul 2, sum 200, value
    // 350 gives 700 / 200 = 3. SetModul then ignores any result outside 1..49.
    const long long modul = static_cast<long long>(modul_) * value / sum;
    if (modul >= INT_MIN && modul <= INT_MAX)
        SetModul(static_cast<int>(modul));
}

} // namespace fbarcode
