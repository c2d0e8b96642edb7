#pragma once
// The operators a page writes most (text and rectangles) written straight
// into the content stream of a libharu page, in the very bytes libharu
// writes for them, without the scratch buffer it clears for every call. Each answers false, writing nothing,
// where libharu would refuse the call or write something else: the caller then asks libharu itself.
#include <hpdf.h>

#include <string_view>

namespace platform::pdf {

// Two numbers as a reader reads them back from what was written.
struct WrittenPair {
    double X = 0;
    double Y = 0;
};

// "a b c d e f Tm" inside a text object; a matrix that libharu refuses
// (no inverse along both diagonals) is not written. Where place is given, it
// receives e and f as written.
bool WriteTextMatrix(HPDF_Page page, HPDF_REAL a, HPDF_REAL b, HPDF_REAL c, HPDF_REAL d, HPDF_REAL e,
                     HPDF_REAL f, WrittenPair* place = nullptr);

// "x y Td" inside a text object. Where move is given, it receives x and y as
// written.
bool WriteTextPosition(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, WrittenPair* move = nullptr);

// "percent Tz" on the page or inside a text object, for a scaling libharu
// takes.
bool WriteHorizontalScaling(HPDF_Page page, HPDF_REAL percent);

// The number a reader finds where libharu, or the operators here, write
// value: rounded to five decimals, clamped to libharu's limits.
double WrittenReal(HPDF_REAL value);

// "(text) Tj" inside a text object, escaped as libharu escapes; text holds
// no NUL and no more than libharu takes in one string.
bool WriteShowText(HPDF_Page page, std::string_view text);

// A line of text in one write: "percent Tz" where percent is given, then
// "x y Td" and "(text) Tj" inside a text object, the very bytes of the
// operators written one after another. Nothing is written where any of them
// would not be; where move is given, it receives x and y as written.
bool WriteTextLine(HPDF_Page page, const HPDF_REAL* percent, HPDF_REAL x, HPDF_REAL y, std::string_view text,
                   WrittenPair* move = nullptr);

// "x y w h re" added to a path already begun (libharu begins it).
bool WriteRectangle(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, HPDF_REAL width, HPDF_REAL height);

} // namespace platform::pdf
