/*
 * Builds element strings for three 2 of 5 variants from one shared table of five wide-or-narrow
 * flags per digit. Interleaved pairs the digits, so one digit's pattern gives the bars and the
 * next digit's pattern gives the spaces. Industrial gives each digit five bars, each followed by
 * Space(false). Matrix alternates bar and space within each digit and adds a Space(false) after
 * it. Every symbol is framed by fixed start and stop strings.
 */
#include "fbarcode/linear/TwoOfFive.h"

#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

constexpr bool kPatterns[10][5] = {
    {0, 0, 1, 1, 0}, // 0
    {1, 0, 0, 0, 1}, // 1
    {0, 1, 0, 0, 1}, // 2
    {1, 1, 0, 0, 0}, // 3
    {0, 0, 1, 0, 1}, // 4
    {1, 0, 1, 0, 0}, // 5
    {0, 1, 1, 0, 0}, // 6
    {0, 0, 0, 1, 1}, // 7
    {1, 0, 0, 1, 0}, // 8
    {0, 1, 0, 1, 0}, // 9
};

} // namespace

const bool* TwoOfFivePattern(char digit) {
    return kPatterns[DigitValue(digit)];
}

std::string Interleaved2of5Digits(std::string_view digits) {
    std::string padded;
    // An odd count gets a leading zero so the digits pair up: "123" becomes "0123", which is
    // encoded as the pairs 01 and 23.
    if (digits.size() % 2 != 0)
        padded = "0";
    padded += digits;
    return padded;
}

std::string EncodeInterleaved2of5(std::string_view digits) {
    const std::string padded = Interleaved2of5Digits(digits);
    std::string elements = "5050";
    for (std::size_t i = 0; i + 1 < padded.size(); i += 2) {
        const bool* first = TwoOfFivePattern(padded[i]);
        const bool* second = TwoOfFivePattern(padded[i + 1]);
        for (int k = 0; k < 5; ++k) {
            elements += Bar(first[k]);
            elements += Space(second[k]);
        }
    }
    elements += "605";
    return elements;
}

std::string EncodeIndustrial2of5(std::string_view digits) {
    std::string elements = "606050";
    for (const char digit : digits) {
        const bool* pattern = TwoOfFivePattern(digit);
        for (int k = 0; k < 5; ++k) {
            elements += Bar(pattern[k]);
            elements += Space(false);
        }
    }
    elements += "605060";
    return elements;
}

std::string EncodeMatrix2of5(std::string_view digits) {
    std::string elements = "705050";
    for (const char digit : digits) {
        const bool* pattern = TwoOfFivePattern(digit);
        for (int k = 0; k < 5; ++k)
            elements += (k % 2 == 0) ? Bar(pattern[k]) : Space(pattern[k]);
        elements += Space(false);
    }
    elements += "70505";
    return elements;
}

} // namespace fbarcode::linear
