/*
 * Encodes digits as MSI elements: a start pair, four bits per digit with the most significant
 * first, the MSI check digit, and a stop. A non-digit throws through DigitValue.
 */
#include "fbarcode/linear/Msi.h"

#include "fbarcode/linear/CheckDigits.h"
#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

void AppendDigit(std::string& elements, int value) {
    for (int bit = 3; bit >= 0; --bit)
        elements += ((value >> bit) & 1) ? "60" : "51";
}

} // namespace

std::string EncodeMsi(std::string_view digits) {
    std::string elements = "60";
    elements.reserve(digits.size() * 8 + 13);
    for (const char digit : digits)
        AppendDigit(elements, DigitValue(digit));
    AppendDigit(elements, MsiCheckDigit(digits));
    elements += "515";
    return elements;
}

} // namespace fbarcode::linear
