#pragma once
// Arithmetic in GF(256) for a given field polynomial, with the logarithm and
// antilogarithm tables every DataMatrix Reed-Solomon coder works from.
#include <array>
#include <vector>

namespace fbarcode {

class TGaloisField256 {
public:
    // The DataMatrix field: x^8 + x^5 + x^3 + x^2 + 1.
    static constexpr int DataMatrixPolynomial = 301;

    explicit TGaloisField256(int polynomial = DataMatrixPolynomial);

    // α^power, power taken modulo 255.
    int Exp(int power) const { return antilog_[static_cast<std::size_t>(((power % 255) + 255) % 255)]; }
    // The logarithm of a non-zero element.
    int Log(int value) const { return log_[static_cast<std::size_t>(value & 255)]; }
    int Multiply(int a, int b) const;

    // The coefficients of ∏(x − α^i) for i = firstRoot .. firstRoot + degree − 1,
    // from the highest power down; the leading 1 is included.
    std::vector<int> Generator(int degree, int firstRoot) const;

    // The process-wide DataMatrix field, built once.
    static const TGaloisField256& DataMatrix();

private:
    std::array<int, 256> log_{};
    std::array<int, 255> antilog_{};
};

} // namespace fbarcode
