/*
 * Builds the texts fed to round-trip tests, and repeats an alphabet to any length.
 */
#include "fbarcode/support/SampleTexts.h"

namespace fbarcode::testing {

// Character i is alphabet[i % size], so Repeat("abc", 5) gives "abcab"; count is a character
// count, not a number of copies.
std::string Repeat(const std::string& alphabet, std::size_t count) {
    std::string text;
    text.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        text += alphabet[i % alphabet.size()];
    }
    return text;
}

std::vector<std::string> SampleTexts() {
    return {
        "0",
        "1234567890",
        "HELLO WORLD",
        "hello world",
        "Hello, World! (v1.2) #42 @home; a+b=c? [x] {y} ~z_ |q| 'it' \"so\"",
        "Prezzo: 12,50 \x80 - caff\xE8 e t\xE8 - \xC0\xC9\xD6\xFC\xDF",
        "\x01\x02\tTAB\r\nline\x1F\x7F",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ABCDEFGHIJ",
        "INV-2026/0001*ORD>77 REF 0042",
        "mixedCASE 123 with 4567890123456 digits and more TEXT here.",
        Repeat("Fattura n. 2026/0815 del 12.12.2026 - totale EUR 1.234,56\r\n", 160),
        Repeat("\xA0\xFF\x90\x81\xC3\xA9", 300),
    };
}

} // namespace fbarcode::testing
