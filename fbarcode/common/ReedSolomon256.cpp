/*
 * Computes Reed-Solomon check codewords by feeding each data codeword through a feedback shift
 * register. What remains in the register is the remainder of the data times x^n divided by the
 * generator, where n is the number of checks.
 */
#include "fbarcode/common/ReedSolomon256.h"

namespace fbarcode {

std::vector<int> ReedSolomonChecks(const TGaloisField256& field, const std::vector<int>& generator,
                                   const int* data, int dataCount) {
    const std::size_t checkCount = generator.empty() ? 0 : generator.size() - 1;
    std::vector<int> checks(checkCount, 0);
    if (checkCount == 0) {
        return checks;
    }
    for (int i = 0; i < dataCount; ++i) {
        // The feedback is the front register value XOR the next data byte masked to 8 bits. Each
        // stage then shifts one place toward index 0 and adds the feedback times the matching
        // generator coefficient.
        const int feedback = checks[0] ^ (data[i] & 255);
        for (std::size_t j = 0; j + 1 < checkCount; ++j) {
            checks[j] = checks[j + 1] ^ field.Multiply(feedback, generator[j + 1]);
        }
        checks[checkCount - 1] = field.Multiply(feedback, generator[checkCount]);
    }
    return checks;
}

} // namespace fbarcode
