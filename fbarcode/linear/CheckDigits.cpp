/*
 * Computes the check digits of linear symbologies: weighted modulo 10, MSI modulo 10 and the two-
 * and five-digit add-ons. Each function returns a digit from 0 to 9, and AppendCheckDigit adds the
 * modulo 10 digit only when that method is asked for.
 */
#include "fbarcode/linear/CheckDigits.h"

#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

// Weights alternate 3, 1 from the right. For "123": 3 x 3 = 9, then 9 + 2 = 11 → 1, then 1 + 3 =
// 4, so the digit is 10 - 4 = 6.
int Modulo10CheckDigit(std::string_view digits) {
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum = (sum + DigitValue(*it) * weight) % 10;
        weight = 4 - weight;
    }
    return sum == 0 ? 0 : 10 - sum;
}

std::string AppendModulo10(std::string_view data) {
    std::string result(data);
    result += static_cast<char>('0' + Modulo10CheckDigit(data));
    return result;
}

std::string AppendCheckDigit(std::string_view data, TCheckSumMethod method) {
    // Any other method returns the data unchanged.
    if (method == csmModulo10)
        return AppendModulo10(data);
    return std::string(data);
}

int MsiCheckDigit(std::string_view digits) {
    // The digits at odd positions from the right, in their order, form a number;
    // doubling it digit by digit gives the digits whose sum counts.
    std::string picked;
    int otherSum = 0;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int value = DigitValue(digits[i]);
        // The rightmost digit and every second one leftward are picked. For "1234", picked is "24"
        // and the others sum to 1 + 3 = 4.
        if ((n - 1 - i) % 2 == 0)
            picked += static_cast<char>('0' + value);
        else
            otherSum = (otherSum + value) % 10;
    }
    int sum = otherSum;
    int carry = 0;
    // Doubling from the right with a carry sums the digits of twice the picked number. 24 doubled
    // is 48, so 8 + 4 is added to 4, giving 16 → 6 and a check digit of 4.
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
        const int doubled = (*it - '0') * 2 + carry;
        sum = (sum + doubled % 10) % 10;
        carry = doubled / 10;
    }
    sum = (sum + carry) % 10;
    return sum == 0 ? 0 : 10 - sum;
}

// Positions 0, 2 and 4 weigh 3 and positions 1 and 3 weigh 9, and the result is the sum mod 10
// with no complement. "52495" gives 3 x 14 + 9 x 11 = 141 → 1. Digits past the fifth are ignored.
int AddOn5CheckDigit(std::string_view fiveDigits) {
    int odd = 0;
    int even = 0;
    for (std::size_t i = 0; i < fiveDigits.size() && i < 5; ++i) {
        if (i % 2 == 0)
            odd += DigitValue(fiveDigits[i]);
        else
            even += DigitValue(fiveDigits[i]);
    }
    return (3 * odd + 9 * even) % 10;
}

// A missing digit counts as 0; "34" gives 27 + 12 = 39 → 9.
int AddOn2CheckDigit(std::string_view twoDigits) {
    const int d1 = twoDigits.size() > 0 ? DigitValue(twoDigits[0]) : 0;
    const int d2 = twoDigits.size() > 1 ? DigitValue(twoDigits[1]) : 0;
    return (9 * d1 + 3 * d2) % 10;
}

} // namespace fbarcode::linear
