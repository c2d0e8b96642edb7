/*
 * Turns a digit string into a POSTNET element string: a leading frame bar, five bars per digit
 * taken from kTall, then a final bar.
 */
#include "fbarcode/linear/PostNet.h"

#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

// Bars of weights 7, 4, 2, 1, 0; 1 = tall.
constexpr bool kTall[10][5] = {
    {1, 1, 0, 0, 0}, {0, 0, 0, 1, 1}, {0, 0, 1, 0, 1}, {0, 0, 1, 1, 0}, {0, 1, 0, 0, 1},
    {0, 1, 0, 1, 0}, {0, 1, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 0, 0, 1, 0}, {1, 0, 1, 0, 0},
};

} // namespace

std::string EncodePostNet(std::string_view digits) {
    std::string elements = "51";
    // Each digit adds five two-character bars, ten characters in all, and the frame and final bars
    // add three more.
    elements.reserve(digits.size() * 10 + 3);
    for (const char digit : digits) {
        for (const bool tall : kTall[DigitValue(digit)])
            elements += tall ? "51" : "A1";
    }
    elements += "5";
    return elements;
}

} // namespace fbarcode::linear
