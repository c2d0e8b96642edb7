#pragma once
// Where the elements of a linear symbol land: width classes, measuring and the
// turned quadrilateral of every element. Needs no canvas.
#include <array>
#include <string_view>
#include <vector>

namespace fbarcode {

// Pixel widths of the four element classes: class 0 = module, class 1 =
// module x ratio rounded, class 2 = class 1 x 3 div 2, class 3 = class 1 x 2.
struct TWidthClasses {
    std::array<int, 4> Width{};
};
TWidthClasses ComputeWidthClasses(int modul, double ratio);

enum class TElementKind { Space, Bar, ShortBar };

struct TElement {
    TElementKind Kind;
    int Width;
};

// The element a character of an element string stands for; any character
// outside the alphabet fails with "TVekBarcode: internal Error".
TElement DecodeElement(char element, const TWidthClasses& classes);

// The sum of the pixel widths of all elements (kept within the int range).
int MeasureElements(std::string_view elements, const TWidthClasses& classes);

struct TPixelPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

// The offset from (Left, Top) that puts the bounding box of a W x H symbol
// turned by angle degrees at (Left, Top).
TPixelPoint TurnedOrigin(int width, int height, double angleDegrees);

struct TElementQuad {
    TElementKind Kind;
    std::array<TPixelPoint, 4> Corners;
};

// Every element as its turned, moved quadrilateral, in drawing order. The
// symbol measures symbolWidth x barHeight; shortened bars are barHeight x 2
// div 5 high, standing on the bottom edge.
std::vector<TElementQuad> LayOutElements(std::string_view elements, const TWidthClasses& classes,
                                         int symbolWidth, int barHeight, double angleDegrees, int left,
                                         int top);

} // namespace fbarcode
