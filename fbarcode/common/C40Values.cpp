/*
 * Converts one byte into the values the C40 and Text encodations of DataMatrix use. A basic
 * character gives one value. Any other character gives a shift value followed by its value in that
 * shift set. Bytes of 128 or more are first preceded by Shift 2 and the Upper Shift value, so a
 * byte never needs more than the four values the array holds.
 */
#include "fbarcode/common/C40Values.h"

namespace fbarcode {
namespace {

constexpr int Shift1 = 0;
constexpr int Shift2 = 1;
constexpr int Shift3 = 2;
// The value that follows Shift 2 to announce an Upper Shift.
constexpr int UpperShift = 30;

void Add(TC40Values& values, int value) {
    // Count grows by one on each call and indexes the next free slot.
    values.Values[static_cast<std::size_t>(values.Count++)] = value;
}

void AddSeven(TC40Values& values, unsigned char c, bool textSet) {
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    if (c == ' ') {
        Add(values, 3);
    } else if (c >= '0' && c <= '9') {
        // Basic set: space is 3, digits are 4 to 13 and letters are 14 to 39. Example: 'C' in C40
        // gives 2 + 14 = 16.
        Add(values, c - '0' + 4);
    } else if ((upper && !textSet) || (lower && textSet)) {
        Add(values, (textSet ? c - 'a' : c - 'A') + 14);
    } else if (c < 32) {
        Add(values, Shift1);
        Add(values, c);
    } else if (c <= 47) {
        Add(values, Shift2);
        // Shift 2 maps the byte ranges 33–47, 58–64 and 91–95 onto the values 0–14, 15–21 and
        // 22–26; for example '!' gives 0.
        Add(values, c - 33);
    } else if (c <= 64) {
        Add(values, Shift2);
        Add(values, c - 58 + 15);
    } else if (c <= 95 && !upper) {
        Add(values, Shift2);
        Add(values, c - 91 + 22);
    } else if (textSet && upper) {
        Add(values, Shift3);
        Add(values, c - 'A' + 1);
    } else if (!textSet && lower) {
        Add(values, Shift3);
        Add(values, c - 'a' + 1);
    } else {
        // "`" and "{" to DEL
        Add(values, Shift3);
        // '`' gives 0, and '{' to DEL (123 to 127) give 27 to 31.
        Add(values, c == '`' ? 0 : c - 123 + 27);
    }
}

} // namespace

TC40Values C40ValuesOf(unsigned char byte, bool textSet) {
    TC40Values values;
    // Example: byte 200 gives Shift 2, then 30, then the values of byte 72, which is 'H'.
    if (byte >= 128) {
        Add(values, Shift2);
        Add(values, UpperShift);
        AddSeven(values, static_cast<unsigned char>(byte - 128), textSet);
    } else {
        AddSeven(values, byte, textSet);
    }
    return values;
}

// True exactly when C40ValuesOf returns a single value.
bool IsC40Basic(unsigned char byte, bool textSet) {
    if (byte == ' ' || (byte >= '0' && byte <= '9')) {
        return true;
    }
    return textSet ? (byte >= 'a' && byte <= 'z') : (byte >= 'A' && byte <= 'Z');
}

} // namespace fbarcode
