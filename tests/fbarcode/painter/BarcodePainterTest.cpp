/*
 * Exercises TVekBarcode's properties without drawing: start values, which writes raise OnChange,
 * and the work Width() does as it prepares a symbol. Width() clamps Ratio per type, trims and
 * checks digits-only text, and appends or pads the text once. It also passes the type's failures
 * to the caller as core::Exception. SetWidth rescales the module from the current width, and
 * Assign copies properties, the OnChange handler among them, without firing events.
 */
#include "core/Exception.h"
#include "fbarcode/Barcode.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace fbarcode;

// Counts OnChange calls and checks the sender.
struct ChangeCounter {
    int count = 0;
    void Watch(TVekBarcode& painter) {
        // The handler keeps pointers to this counter and the painter, so both must outlive any
        // later write to the painter.
        painter.OnChange = [this, &painter](core::TObject& sender) {
            EXPECT_EQ(&sender, &painter);
            ++count;
        };
    }
};

// Returns the message of the core::Exception the action throws, or "no failure", so one EXPECT_EQ
// shows either outcome.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const core::Exception& e) {
        return e.Message();
    }
    return "no failure";
}

TEST(BarcodePainter, StartValues) {
    TVekBarcode painter;
    EXPECT_EQ(painter.Typ(), bcCodeEAN13);
    EXPECT_EQ(painter.Modul(), 1);
    EXPECT_EQ(painter.Ratio(), 2.0);
    EXPECT_EQ(painter.Height(), 0);
    EXPECT_EQ(painter.Text(), "");
    EXPECT_EQ(painter.ShowText(), bcoNone);
    EXPECT_EQ(painter.ShowTextPosition(), stpTopLeft);
    EXPECT_EQ(painter.CheckSumMethod, csmModulo10);
    EXPECT_EQ(painter.Color, 0xFFFFFFu);
    EXPECT_EQ(painter.ColorBar, 0u);
    EXPECT_FALSE(painter.Checksum());
    // an EAN-13 of a fresh painter: classes 1, 2, 3, 4 pixels, 95 modules
    painter.SetText("5901234123457");
    // 95 modules at module 1 is 95 pixels; the width classes are 1 to 4 modules.
    EXPECT_EQ(painter.Width(), 95);
    EXPECT_EQ(painter.WidthClasses().Width, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(BarcodePainter, WritesFireOnlyOnChange) {
    TVekBarcode painter;
    ChangeCounter changes;
    changes.Watch(painter);
    // 0 and 50 are ignored and fire nothing, so Modul stays 1.
    painter.SetModul(0);
    painter.SetModul(50);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(painter.Modul(), 1);
    painter.SetModul(49);
    painter.SetModul(49); // Modul fires on every valid write
    EXPECT_EQ(changes.count, 2);
    // Each of these writes the value the painter already holds, so none fires.
    painter.SetTyp(bcCodeEAN13);
    painter.SetText("");
    painter.SetHeight(0);
    painter.SetAngle(0);
    painter.SetRatio(2.0);
    painter.SetShowText(bcoNone);
    EXPECT_EQ(changes.count, 2);
    painter.SetShowTextFont(painter.ShowTextFont()); // always fires
    EXPECT_EQ(changes.count, 3);
    // Five writes that each change a value, so the count goes from 3 to 8.
    painter.SetText("1");
    painter.SetLeft(4);
    painter.SetTop(5);
    painter.SetChecksum(true);
    painter.SetShowTextPosition(stpBottomCenter);
    EXPECT_EQ(changes.count, 8);
    // plain fields fire nothing
    painter.Color = 0x123456;
    painter.MatrixWidth = 9;
    EXPECT_EQ(changes.count, 8);
}

// The watch starts after SetRatio, so the only change counted is the clamp Width makes: Code 39
// takes 3.5 down to 3.0, and a second Width finds 3.0 in range and fires nothing.
TEST(BarcodePainter, RatioIsClampedPerTypeWhenPrepared) {
    TVekBarcode painter;
    ChangeCounter changes;
    painter.SetTyp(bcCode39);
    painter.SetText("AB");
    painter.SetRatio(3.5);
    changes.Watch(painter);
    painter.Width();
    EXPECT_EQ(painter.Ratio(), 3.0);
    EXPECT_EQ(changes.count, 1);
    painter.Width();
    EXPECT_EQ(changes.count, 1);

    // 2 of 5 matrix raises 1.0 to 2.25 while Code 128B keeps 7.5, so the bounds differ per type.
    painter.SetTyp(bcCode_2_5_matrix);
    painter.SetText("1");
    painter.SetRatio(1.0);
    painter.Width();
    EXPECT_EQ(painter.Ratio(), 2.25);

    painter.SetTyp(bcCode128B);
    painter.SetRatio(7.5);
    painter.Width();
    EXPECT_EQ(painter.Ratio(), 7.5);
}

TEST(BarcodePainter, WidthWriteRescalesTheModule) {
    TVekBarcode painter;
    painter.SetTyp(bcCode128B);
    painter.SetText("Hello");
    const int width = painter.Width();
    // Width grows in step with the module, so doubling it gives module 2.
    painter.SetWidth(2 * width);
    EXPECT_EQ(painter.Modul(), 2);
    EXPECT_EQ(painter.Width(), 2 * width);
    painter.SetWidth(1000 * width); // 2000 is no module width: ignored
    EXPECT_EQ(painter.Modul(), 2);

    TVekBarcode matrix;
    matrix.SetTyp(bcMatrixECC200Ascii);
    matrix.SetText("x");
    matrix.SetWidth(500);
    EXPECT_EQ(matrix.Modul(), 1);
}

TEST(BarcodePainter, DigitsOnlyTypesTrimAndCheckTheirText) {
    TVekBarcode painter;
    painter.SetTyp(bcCode_2_5_industrial);
    // Blanks and tabs around the digits are cut when Width prepares the text.
    painter.SetText(" 123\t");
    painter.Width();
    EXPECT_EQ(painter.Text(), "123");
    painter.SetText("12a");
    EXPECT_EQ(FailureOf([&] { painter.Width(); }), "Barcode must be numeric");
    painter.SetText("  ");
    EXPECT_NO_THROW(painter.Width());
    // not a digits-only type: blanks stay
    painter.SetTyp(bcCode39);
    painter.SetText(" A ");
    painter.Width();
    EXPECT_EQ(painter.Text(), " A ");
}

TEST(BarcodePainter, PreparationNormalisesTheTextOnce) {
    TVekBarcode painter;
    painter.SetTyp(bcCodeEAN128C);
    painter.SetChecksum(true);
    // The check digit 3 of 12 is appended once; a second Width does not turn 123 into 1236.
    painter.SetText("12");
    painter.Width();
    EXPECT_EQ(painter.Text(), "123");
    painter.Width();
    EXPECT_EQ(painter.Text(), "123");

    painter.SetTyp(bcCodeUPC_A);
    painter.SetChecksum(false);
    // With checksum off, UPC-A pads 123 with leading zeros to 12 digits.
    painter.SetText("123");
    painter.Width();
    EXPECT_EQ(painter.Text(), "000000000123");
}

TEST(BarcodePainter, FailuresReachTheCaller) {
    TVekBarcode painter;
    // The first value past the table.
    painter.SetTyp(static_cast<TBarcodeType>(kBarcodeTypeCount));
    // Failures surface from Width itself, before any drawing.
    EXPECT_EQ(FailureOf([&] { painter.Width(); }), "TVekBarcode: wrong BarcodeType");
    painter.SetTyp(bcCode93);
    painter.SetText("abc");
    EXPECT_EQ(FailureOf([&] { painter.Width(); }), "TVekBarcode:Code93 bad Data <abc>");
    painter.SetTyp(bcCodeEAN13);
    painter.SetText("12345678901234");
    EXPECT_EQ(FailureOf([&] { painter.Width(); }), "Invalid Text len (EAN13)");
}

TEST(BarcodePainter, AssignCopiesPropertiesWithoutFiring) {
    TVekBarcode source;
    source.SetTyp(bcCode39);
    source.SetText("AB");
    source.SetHeight(40);
    source.SetTop(3);
    source.SetLeft(4);
    source.SetModul(2);
    source.SetRatio(2.5);
    source.SetChecksum(true);
    source.SetShowText(bcoBoth);
    source.SetShowTextPosition(stpTopRight);
    source.SetAngle(90);
    source.Color = 0x00FF00;
    source.ColorBar = 0x0000FF;
    source.CheckSumMethod = csmNone;
    source.MatrixWidth = 7;
    platform::canvas::TFont font;
    font.SetName("Liberation Serif");
    source.SetShowTextFont(font);

    TVekBarcode copy;
    ChangeCounter changes;
    changes.Watch(copy);
    int sourceEvents = 0;
    source.OnChange = [&](core::TObject&) { ++sourceEvents; };
    // Assign fires nothing on the copy and replaces its OnChange with the source's handler, which
    // is why the copy's counter stays 0 and later writes reach sourceEvents.
    copy.Assign(source);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(copy.Typ(), bcCode39);
    EXPECT_EQ(copy.Text(), "AB");
    EXPECT_EQ(copy.Height(), 40);
    EXPECT_EQ(copy.Top(), 3);
    EXPECT_EQ(copy.Left(), 4);
    EXPECT_EQ(copy.Modul(), 2);
    EXPECT_EQ(copy.Ratio(), 2.5);
    EXPECT_TRUE(copy.Checksum());
    EXPECT_EQ(copy.ShowText(), bcoBoth);
    EXPECT_EQ(copy.ShowTextPosition(), stpTopRight);
    EXPECT_EQ(copy.Angle(), 90);
    EXPECT_EQ(copy.Color, 0x00FF00u);
    EXPECT_EQ(copy.ColorBar, 0x0000FFu);
    EXPECT_EQ(copy.CheckSumMethod, csmNone);
    // MatrixWidth and the text font are not taken over: the copy keeps 0 and its own font name.
    EXPECT_EQ(copy.MatrixWidth, 0);
    EXPECT_NE(copy.ShowTextFont().Name(), "Liberation Serif");
    copy.SetTop(9); // the copied handler now fires
    EXPECT_EQ(sourceEvents, 1);
}

} // namespace
