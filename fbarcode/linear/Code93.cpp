/*
 * Encodes text as Code 93 elements after checking every character against the 47-character list,
 * so a bad character throws before anything is built. Each value's nine-module pattern is turned
 * into bar/space run widths by AppendWidths. The two check values from Code93CheckValues go before
 * the stop. The whole width string is then converted to elements in one pass, alternating from a
 * bar.
 */
#include "fbarcode/linear/Code93.h"

#include "core/Exception.h"
#include "fbarcode/BarcodeTypes.h"
#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";

// Nine modules per character, the first in the highest bit; 1 = bar.
constexpr unsigned short kPatterns[47] = {
    0x114, 0x148, 0x144, 0x142, 0x128, 0x124, 0x122, 0x150, 0x112, 0x10A, // 0-9
    0x1A8, 0x1A4, 0x1A2, 0x194, 0x192, 0x18A, 0x168, 0x164, 0x162, 0x134, // A-J
    0x11A, 0x158, 0x14C, 0x146, 0x12C, 0x116, 0x1B4, 0x1B2, 0x1AC, 0x1A6, // K-T
    0x196, 0x19A, 0x16C, 0x166, 0x136, 0x13A,                             // U-Z
    0x12E, 0x1D4, 0x1D2, 0x1CA, 0x16E, 0x176, 0x1AE,                      // - . space $ / + %
    0x126, 0x1DA, 0x1D6, 0x132,                                           // ($) (%) (/) (+)
};

constexpr const char* kStart = "111141";
constexpr const char* kStop = "1111411";

// The module pattern as element widths in modules, bar first.
void AppendWidths(std::string& widths, int value) {
    const unsigned pattern = kPatterns[value];
    int run = 0;
    // Because previous starts as a bar, the first run counts as a bar. Each change of module
    // flushes the finished run as a width digit, and the last run is flushed after the loop.
    bool previous = true;
    for (int k = 8; k >= 0; --k) {
        const bool bar = (pattern >> k) & 1U;
        if (bar != previous && run > 0) {
            widths += static_cast<char>('0' + run);
            run = 0;
        }
        previous = bar;
        ++run;
    }
    widths += static_cast<char>('0' + run);
}

int WeightedSum(const std::vector<int>& values, int extra, bool withExtra, int maxWeight) {
    int sum = 0;
    int weight = 1;
    // For K, the extra value C is the rightmost symbol at weight 1, so the data starts at weight
    // 2. Example: values {1, 2} give C = 2*1 + 1*2 = 4 and K = 4*1 + 2*2 + 1*3 = 11.
    if (withExtra) {
        sum = extra;
        weight = 2;
    }
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum = (sum + *it * weight) % 47;
        // Weights run from 1 to maxWeight, then start again at 1.
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

} // namespace

int Code93Value(char c) {
    return IndexInAlphabet(kAlphabet, c);
}

std::pair<int, int> Code93CheckValues(const std::vector<int>& values) {
    const int c = WeightedSum(values, 0, false, 20);
    const int k = WeightedSum(values, c, true, 15);
    return {c, k};
}

std::string EncodeCode93(std::string_view text) {
    std::vector<int> values;
    values.reserve(text.size());
    for (const char c : text) {
        const int value = Code93Value(c);
        if (value < 0)
            throw core::Exception(std::string(kPainterClassName) + ":Code93 bad Data <" + std::string(text) +
                                  ">");
        values.push_back(value);
    }
    const auto [checkC, checkK] = Code93CheckValues(values);
    std::string widths = kStart;
    for (const int value : values)
        AppendWidths(widths, value);
    AppendWidths(widths, checkC);
    AppendWidths(widths, checkK);
    widths += kStop;
    return WidthsToElements(widths, true);
}

} // namespace fbarcode::linear
