/*
 * Computes PDF417 Reed-Solomon check codewords modulo 929. The generator polynomial of each level
 * is built once and cached. The codewords are then divided by it, and the negated remainder forms
 * the checks.
 */
#include "fbarcode/pdf417/Pdf417ErrorCorrection.h"

#include <array>

namespace fbarcode {
namespace {

constexpr int Modulus = 929;

// Multiplies out (x − 3^i) one factor at a time. Level 0 gives (x − 3)(x − 9) = x² − 12x + 27,
// stored as 27, 917 once the leading 1 is dropped.
std::vector<int> MakeCoefficients(int level) {
    const int count = Pdf417CheckCount(level);
    std::vector<int> coefficients{1}; // from x^0 up
    int root = 1;
    for (int i = 1; i <= count; ++i) {
        root = root * 3 % Modulus;
        std::vector<int> next(coefficients.size() + 1, 0);
        for (std::size_t k = 0; k < coefficients.size(); ++k) {
            next[k + 1] = (next[k + 1] + coefficients[k]) % Modulus;
            next[k] = (next[k] + Modulus - coefficients[k] * root % Modulus) % Modulus;
        }
        coefficients = std::move(next);
    }
    coefficients.pop_back();
    return coefficients;
}

} // namespace

int Pdf417CheckCount(int level) {
    // Level 0 gives 2 checks and level 8 gives 512.
    return 2 << level;
}

const std::vector<int>& Pdf417Coefficients(int level) {
    // Built on the first call for all nine levels; level must lie in 0 to 8.
    static const std::array<std::vector<int>, 9> tables = [] {
        std::array<std::vector<int>, 9> result;
        for (int level = 0; level < 9; ++level) {
            result[static_cast<std::size_t>(level)] = MakeCoefficients(level);
        }
        return result;
    }();
    return tables[static_cast<std::size_t>(level)];
}

std::vector<int> Pdf417CheckCodewords(const std::vector<int>& codewords, int level) {
    const std::vector<int>& a = Pdf417Coefficients(level);
    const std::size_t k = a.size();
    std::vector<int> e(k, 0);
    for (int codeword : codewords) {
        // e holds the running remainder of a shift-register division by the generator, and t1 is
        // the feedback term.
        const int t1 = (codeword + e[k - 1]) % Modulus;
        for (std::size_t j = k - 1; j >= 1; --j) {
            e[j] = (e[j - 1] + Modulus - t1 * a[j] % Modulus) % Modulus;
        }
        e[0] = (Modulus - t1 * a[0] % Modulus) % Modulus;
    }
    std::vector<int> checks;
    checks.reserve(k);
    for (std::size_t j = k; j-- > 0;) {
        checks.push_back(e[j] != 0 ? Modulus - e[j] : 0);
    }
    return checks;
}

} // namespace fbarcode
