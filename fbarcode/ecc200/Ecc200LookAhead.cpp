/*
 * Estimates, from a position onward, the codewords that ASCII, C40, Text and Base 256 would cost,
 * and picks the mode to continue in. Costs start with the latch of every mode but the current one.
 * They grow byte by byte, and after five bytes a mode is chosen once it leads the others by a
 * codeword. Otherwise the rounded totals at the end of the data decide.
 */
#include "fbarcode/ecc200/Ecc200LookAhead.h"

#include "fbarcode/common/C40Values.h"

#include <cmath>

namespace fbarcode {
namespace {

double RoundHalfUp(double value) {
    return std::floor(value + 0.5);
}

// A byte with one C40 value costs two thirds of a codeword. Bytes with more values cost four
// thirds, or eight thirds when 128 or above.
double C40Count(unsigned char c, bool textSet) {
    if (C40ValuesOf(c, textSet).Count == 1) {
        return 0.66;
    }
    return c >= 128 ? 2.66 : 1.33;
}

} // namespace

TEcc200Mode LookAheadMode(const TEcc200Data& data, std::size_t position, TEcc200Mode current) {
    double ascii = 0;
    double c40 = 1;
    double text = 1;
    double base256 = 1.25;
    // Leaving a mode other than ASCII costs one more codeword, the unlatch, for every other mode;
    // the current mode starts free.
    if (current != TEcc200Mode::Ascii) {
        ascii = 1;
        c40 = 2;
        text = 2;
        base256 = 2.25;
        (current == TEcc200Mode::C40 ? c40 : current == TEcc200Mode::Text ? text : base256) = 0;
    }
    for (std::size_t i = position; i < data.Text.size(); ++i) {
        if (data.IsFunction(i)) {
            // Any function character ends the look-ahead in ASCII.
            return TEcc200Mode::Ascii;
        }
        const unsigned char c = static_cast<unsigned char>(data.Text[i]);
        if (c >= '0' && c <= '9') {
            ascii += 0.5;
        } else {
            // A pending half codeword of digits is rounded up before a non-digit. ASCII at 1.5
            // then a letter gives 2 + 1 = 3.
            ascii = RoundHalfUp(ascii) + (c >= 128 ? 2 : 1);
        }
        c40 += C40Count(c, false);
        text += C40Count(c, true);
        base256 += 1;
        // Choosing early needs at least five bytes, i - position from 0 to 4, and a lead of one
        // codeword.
        if (i - position >= 4) {
            if (ascii + 1 <= c40 && ascii + 1 <= text && ascii + 1 <= base256) {
                return TEcc200Mode::Ascii;
            }
            if (base256 + 1 <= ascii || (base256 + 1 < c40 && base256 + 1 < text)) {
                return TEcc200Mode::Base256;
            }
            if (text + 1 < ascii && text + 1 < c40 && text + 1 < base256) {
                return TEcc200Mode::Text;
            }
            if (c40 + 1 < ascii && c40 + 1 < text && c40 + 1 < base256) {
                return TEcc200Mode::C40;
            }
        }
    }
    ascii = RoundHalfUp(ascii);
    c40 = RoundHalfUp(c40);
    text = RoundHalfUp(text);
    base256 = RoundHalfUp(base256);
    // Ties favour ASCII; when no mode is strictly cheapest, C40 is returned.
    if (ascii <= c40 && ascii <= text && ascii <= base256) {
        return TEcc200Mode::Ascii;
    }
    if (text < ascii && text < c40 && text < base256) {
        return TEcc200Mode::Text;
    }
    if (base256 < ascii && base256 < c40 && base256 < text) {
        return TEcc200Mode::Base256;
    }
    return TEcc200Mode::C40;
}

} // namespace fbarcode
