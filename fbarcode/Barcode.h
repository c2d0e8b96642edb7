#pragma once
// The barcode painter: turns a text into a symbol of one of 36 types, measures
// it and draws it on a canvas, optionally turned and with its text.
#include "core/Object.h"
#include "fbarcode/BarcodeTypes.h"
#include "fbarcode/SymbolGeometry.h"
#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"

#include <string>

namespace platform::canvas {
class TCanvas;
}

namespace fbarcode {

struct TTwoDimensionalSymbol;

class TVekBarcode : public core::TObject {
public:
    TVekBarcode();

    // Plain fields: writing them fires nothing.
    int MatrixHeight = 0; // rows of the last two-dimensional symbol drawn (PDF417: twice)
    int MatrixWidth = 0;  // its columns (PDF417: twice the module columns)
    platform::canvas::TColor Color = platform::canvas::clWhite;    // spaces
    platform::canvas::TColor ColorBar = platform::canvas::clBlack; // bars
    TCheckSumMethod CheckSumMethod = csmModulo10;
    core::TNotifyEvent OnChange;
    // What a two-dimensional encoder reports about a symbol it cannot make.
    core::TMessageEvent OnMessage;

    // Properties: a write that changes the value fires Changed.
    int Height() const { return height_; }
    void SetHeight(int value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    int Top() const { return top_; }
    void SetTop(int value);
    int Left() const { return left_; }
    void SetLeft(int value);
    // A write outside 1..49 is ignored; any other write fires Changed.
    int Modul() const { return modul_; }
    void SetModul(int value);
    double Ratio() const { return ratio_; }
    void SetRatio(double value);
    TBarcodeType Typ() const { return typ_; }
    void SetTyp(TBarcodeType value);
    bool Checksum() const { return checksum_; }
    void SetChecksum(bool value);
    double Angle() const { return angle_; }
    void SetAngle(double value);
    TBarcodeOption ShowText() const { return showText_; }
    void SetShowText(TBarcodeOption value);
    // The painter's own font; a write copies the given one and always fires.
    const platform::canvas::TFont& ShowTextFont() const { return showTextFont_; }
    void SetShowTextFont(const platform::canvas::TFont& value);
    TShowTextPosition ShowTextPosition() const { return showTextPosition_; }
    void SetShowTextPosition(TShowTextPosition value);

    // The measured width: pixels of a linear symbol, the reported columns of a
    // two-dimensional one (whose rows then replace Height). Prepares the
    // symbol, so Text and Ratio may be normalised; failures are exceptions.
    int Width();
    // Rescales Modul so that a linear symbol gets about the given width.
    void SetWidth(int value);

    // Fires OnChange with this painter as sender.
    virtual void Changed();

    // Copies the properties of another painter (not the font, not the matrix
    // size) without firing Changed.
    void Assign(const TVekBarcode& source);

    // Draws the symbol and, unless ShowText is bcoNone, its text; the canvas
    // gets its font, pen and brush back afterwards.
    void DrawBarcode(platform::canvas::TCanvas& canvas);

    // The width classes of the last preparation.
    const TWidthClasses& WidthClasses() const { return classes_; }

private:
    // Clamps the ratio, computes the width classes, checks and normalises the
    // text; answers the element string of a linear type (empty otherwise).
    std::string PrepareElements();
    void DrawElements(platform::canvas::TCanvas& canvas, const std::string& elements);
    void DrawTwoDimensional(platform::canvas::TCanvas& canvas);
    void DrawShownText(platform::canvas::TCanvas& canvas);

    template <typename T> void Store(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        Changed();
    }

    int height_ = 0;
    std::string text_;
    // The text as the caller last wrote it: EAN-128 with its check digit is
    // built from it, so preparing again does not append a second digit.
    std::string callerText_;
    int top_ = 0;
    int left_ = 0;
    int modul_ = 1;
    double ratio_ = 2.0;
    TBarcodeType typ_ = bcCodeEAN13;
    bool checksum_ = false;
    double angle_ = 0.0;
    TBarcodeOption showText_ = bcoNone;
    platform::canvas::TFont showTextFont_;
    TShowTextPosition showTextPosition_ = stpTopLeft;
    TWidthClasses classes_ = ComputeWidthClasses(1, 2.0);
};

} // namespace fbarcode
