/*
 * Turns an element string of a linear symbol into pixel geometry. ComputeWidthClasses fixes four
 * pixel widths from the module and the ratio, and DecodeElement maps each character to a kind and
 * one of those widths. MeasureElements adds the widths up to the symbol width. LayOutElements
 * walks the string left to right, rotates each element's rectangle and moves it by the
 * TurnedOrigin offset so the turned bounding box starts at (left, top). Sums that leave the int
 * range are clamped instead of wrapping.
 */
#include "fbarcode/SymbolGeometry.h"

#include "core/Exception.h"
#include "core/Rounding.h"
#include "fbarcode/BarcodeTypes.h"

#include <climits>
#include <cmath>
#include <numbers>

namespace fbarcode {

namespace {

int ClampToInt(long long value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

TWidthClasses ComputeWidthClasses(int modul, double ratio) {
    TWidthClasses classes;
    // Example: module 2 and ratio 2.5 give wide 5, so the classes are 2, 5, 7 (15 div 2) and 10.
    const int wide = core::RoundToInt(static_cast<double>(modul) * ratio);
    classes.Width[0] = modul;
    classes.Width[1] = wide;
    // The product is taken in long long, so a very large wide width saturates at INT_MAX instead
    // of overflowing.
    classes.Width[2] = ClampToInt(static_cast<long long>(wide) * 3 / 2);
    classes.Width[3] = ClampToInt(static_cast<long long>(wide) * 2);
    return classes;
}

// The offset from the first character of each range picks width class 0 to 3; '4', '9' and every
// other character throw.
TElement DecodeElement(char element, const TWidthClasses& classes) {
    if (element >= '0' && element <= '3')
        return {TElementKind::Space, classes.Width[element - '0']};
    if (element >= '5' && element <= '8')
        return {TElementKind::Bar, classes.Width[element - '5']};
    if (element >= 'A' && element <= 'D')
        return {TElementKind::ShortBar, classes.Width[element - 'A']};
    throw core::Exception(std::string(kPainterClassName) + ": internal Error");
}

int MeasureElements(std::string_view elements, const TWidthClasses& classes) {
    long long sum = 0;
    for (const char element : elements) {
        // The range is checked after each addition, so the first sum past the int range returns
        // the clamped bound straight away.
        sum += DecodeElement(element, classes).Width;
        if (sum > INT_MAX || sum < INT_MIN)
            return ClampToInt(sum);
    }
    return static_cast<int>(sum);
}

TPixelPoint TurnedOrigin(int width, int height, double angleDegrees) {
    const double radians = angleDegrees / 180.0 * std::numbers::pi;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const double w = width;
    const double h = height;
    // The branches are the four quadrants of the angle. Example: at 180 degrees s is a tiny
    // positive value and c is −1, so the second branch gives (w, h), which maps the turned points
    // (−x, −y) back into 0..w and 0..h.
    if (s >= 0 && c >= 0)
        return {0, core::RoundToInt(w * s)};
    if (s >= 0)
        return {-core::RoundToInt(w * c), core::RoundToInt(w * s - h * c)};
    if (c >= 0)
        return {-core::RoundToInt(h * s), 0};
    return {-core::RoundToInt(w * c) - core::RoundToInt(h * s), -core::RoundToInt(h * c)};
}

std::vector<TElementQuad> LayOutElements(std::string_view elements, const TWidthClasses& classes,
                                         int symbolWidth, int barHeight, double angleDegrees, int left,
                                         int top) {
    const double radians = angleDegrees / 180.0 * std::numbers::pi;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const TPixelPoint offset = TurnedOrigin(symbolWidth, barHeight, angleDegrees);
    const long long originX = static_cast<long long>(left) + offset.X;
    const long long originY = static_cast<long long>(top) + offset.Y;

    // Rotates a symbol point by the angle, rounds it, adds the origin in long long and only then
    // clamps to int.
    auto turn = [&](double x, double y) {
        return TPixelPoint{ClampToInt(core::RoundToInt(x * c + y * s) + originX),
                           ClampToInt(core::RoundToInt(-x * s + y * c) + originY)};
    };

    std::vector<TElementQuad> quads;
    quads.reserve(elements.size());
    double x = 0;
    for (const char character : elements) {
        const TElement element = DecodeElement(character, classes);
        // A shortened bar stands on the bottom edge like the tall ones, as
        // POSTNET readers expect.
        const int top = element.Kind == TElementKind::ShortBar ? barHeight - barHeight * 2 / 5 : 0;
        // The right edge is inclusive: an element of width 3 starting at x 10 covers columns 10 to
        // 12.
        const double right = x + element.Width - 1;
        quads.push_back(
            {element.Kind, {turn(x, top), turn(x, barHeight), turn(right, barHeight), turn(right, top)}});
        x += element.Width;
    }
    return quads;
}

} // namespace fbarcode
