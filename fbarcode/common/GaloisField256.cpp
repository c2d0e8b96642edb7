/*
 * Builds the GF(256) logarithm and antilogarithm tables by doubling repeatedly modulo a field
 * polynomial. Multiplication and Reed-Solomon generator polynomials are computed from these
 * tables, and DataMatrix returns one field shared across the process.
 */
#include "fbarcode/common/GaloisField256.h"

namespace fbarcode {

TGaloisField256::TGaloisField256(int polynomial) {
    int value = 1;
    for (int power = 0; power < 255; ++power) {
        antilog_[static_cast<std::size_t>(power)] = value;
        log_[static_cast<std::size_t>(value)] = power;
        // Multiplying by α is a left shift; when bit 8 becomes set, the XOR with the polynomial,
        // which includes bit 8, brings the value back below 256.
        value <<= 1;
        if (value & 256) {
            value ^= polynomial;
        }
    }
}

int TGaloisField256::Multiply(int a, int b) const {
    if (a == 0 || b == 0) {
        return 0;
    }
    // The sum of the logarithms can reach 508; Exp reduces it modulo 255.
    return Exp(Log(a) + Log(b));
}

std::vector<int> TGaloisField256::Generator(int degree, int firstRoot) const {
    // Start from the polynomial 1 and multiply by (x − α^i) once per root;
    // subtraction is addition in a field of characteristic 2.
    std::vector<int> coefficients{1};
    for (int i = 0; i < degree; ++i) {
        const int root = Exp(firstRoot + i);
        std::vector<int> next(coefficients.size() + 1, 0);
        for (std::size_t k = 0; k < coefficients.size(); ++k) {
            next[k] ^= coefficients[k];
            // Moving coefficient k to position k + 1 multiplies by x. Example: degree 1 with
            // firstRoot 1 gives {1, 2}.
            next[k + 1] ^= Multiply(coefficients[k], root);
        }
        coefficients = std::move(next);
    }
    return coefficients;
}

const TGaloisField256& TGaloisField256::DataMatrix() {
    // A function-local static, built on first use; C++ makes that initialisation thread-safe.
    static const TGaloisField256 field(DataMatrixPolynomial);
    return field;
}

} // namespace fbarcode
