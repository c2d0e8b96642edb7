/*
 * Encodes text as a Code 128 element string. EncodeCode128 picks the start value and may emit
 * FNC1. It then feeds values to a TSymbolWriter, either one character at a time in set A or B, or
 * through EncodeAutomatic when starting in set C. The writer collects pattern widths and the
 * weighted check sum, then finishes with the check and stop patterns converted to elements, bar
 * first.
 */
#include "fbarcode/linear/Code128.h"

#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

constexpr const char* kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213", // 0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132", // 10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211", // 20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313", // 30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331", // 40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111", // 50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214", // 60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111", // 70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141", // 80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141", // 90
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112", // 100
};

constexpr int kCodeC = 99;
constexpr int kCodeB = 100;
constexpr int kCodeA = 101;
constexpr int kFnc1 = 102;
// EncodeCode128 adds the TCode128Start value to this, so set A, B and C starts are 103, 104 and
// 105.
constexpr int kStartA = 103;
constexpr int kStop = 106;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Collects the module patterns and the weighted check sum.
class TSymbolWriter {
public:
    // The start value enters the sum once, with weight 1, and later values get weights 1, 2, 3 and
    // so on. Example: start B (104) then "A" (value 33) gives (104 + 33) mod 103 = 34, so Finish
    // appends the pattern of value 34 as the check character.
    explicit TSymbolWriter(int startValue) : sum_(startValue) { widths_ = kPatterns[startValue]; }

    void Emit(int value) {
        widths_ += kPatterns[value];
        // The long long product keeps value times a growing weight from overflowing on long data;
        // the sum itself always stays below 103.
        sum_ = static_cast<int>((sum_ + static_cast<long long>(value) * weight_) % 103);
        ++weight_;
    }

    std::string Finish() {
        widths_ += kPatterns[sum_];
        widths_ += kPatterns[kStop];
        return WidthsToElements(widths_, true);
    }

private:
    std::string widths_;
    int sum_;
    long long weight_ = 1;
};

void EncodeAutomatic(TSymbolWriter& writer, std::string_view data) {
    // The state starts at set C because this is called only after a set C start, so leading digit
    // pairs need no switch.
    enum { SetA, SetB, SetC } current = SetC;
    std::size_t i = 0;
    while (i < data.size()) {
        const auto c = static_cast<unsigned char>(data[i]);
        // Two consecutive digits become one set C value from 0 to 99, e.g. "42" gives 42. A lone
        // digit falls through to set B.
        if (i + 1 < data.size() && IsDigit(data[i]) && IsDigit(data[i + 1])) {
            if (current != SetC) {
                writer.Emit(kCodeC);
                current = SetC;
            }
            writer.Emit((data[i] - '0') * 10 + (data[i + 1] - '0'));
            i += 2;
            continue;
        }
        // Set B is tried before set A, so only codes below 32 go through set A. A code of 128 or
        // above fits neither set; it is sent as value 0 after leaving set C.
        if (const int b = Code128ValueB(c); b >= 0) {
            if (current != SetB) {
                writer.Emit(kCodeB);
                current = SetB;
            }
            writer.Emit(b);
        } else if (const int a = Code128ValueA(c); a >= 0) {
            if (current != SetA) {
                writer.Emit(kCodeA);
                current = SetA;
            }
            writer.Emit(a);
        } else {
            if (current == SetC) {
                writer.Emit(kCodeB);
                current = SetB;
            }
            writer.Emit(0);
        }
        ++i;
    }
}

} // namespace

const char* Code128Pattern(int value) {
    return kPatterns[value];
}

int Code128ValueA(unsigned char c) {
    if (c < 32)
        return c + 64;
    if (c < 96)
        return c - 32;
    return -1;
}

int Code128ValueB(unsigned char c) {
    if (c >= 32 && c <= 126)
        return c - 32;
    return -1;
}

std::string EncodeCode128(std::string_view data, TCode128Start start, bool ean128) {
    TSymbolWriter writer(kStartA + static_cast<int>(start));
    if (ean128)
        writer.Emit(kFnc1);
    if (start == TCode128Start::SetC) {
        EncodeAutomatic(writer, data);
    } else {
        for (const char ch : data) {
            const auto c = static_cast<unsigned char>(ch);
            const int value = start == TCode128Start::SetA ? Code128ValueA(c) : Code128ValueB(c);
            writer.Emit(value >= 0 ? value : 0);
        }
    }
    return writer.Finish();
}

} // namespace fbarcode::linear
