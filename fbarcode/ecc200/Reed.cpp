/*
 * Computes ECC200 Reed-Solomon check codewords in place over the Data Matrix GF(256) field, using
 * generators built once for each block check count in CheckCounts.
 */
#include "fbarcode/ecc200/Reed.h"

#include "fbarcode/common/GaloisField256.h"
#include "fbarcode/common/ReedSolomon256.h"

#include <algorithm>
#include <array>
#include <map>

namespace fbarcode {
namespace {

constexpr std::array<int, 16> CheckCounts{5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68};

const std::vector<int>& GeneratorFor(int checkCount) {
    // The table is built on the first call, as a function-local static, and reused by every later
    // call.
    static const std::map<int, std::vector<int>> generators = [] {
        std::map<int, std::vector<int>> result;
        for (int count : CheckCounts) {
            result[count] = TGaloisField256::DataMatrix().Generator(count, 1);
        }
        return result;
    }();
    const auto found = generators.find(checkCount);
    // A count outside CheckCounts falls back to the generator of 68.
    return found != generators.end() ? found->second : generators.at(68);
}

} // namespace

void ReedSolomonEncode(std::vector<int>& codewords, int dataCount, int checkCount) {
    // Negative data counts and zero or negative check counts leave the codewords untouched.
    if (dataCount < 0 || checkCount <= 0) {
        return;
    }
    if (codewords.size() < static_cast<std::size_t>(dataCount + checkCount)) {
        // Missing check slots are added as zeros before the checks overwrite them; longer vectors
        // are kept as they are.
        codewords.resize(static_cast<std::size_t>(dataCount + checkCount), 0);
    }
    const std::vector<int> checks = ReedSolomonChecks(TGaloisField256::DataMatrix(), GeneratorFor(checkCount),
                                                      codewords.data(), dataCount);
    const std::size_t count = std::min(checks.size(), static_cast<std::size_t>(checkCount));
    // At most checkCount checks are copied, starting at index dataCount.
    std::copy_n(checks.begin(), count, codewords.begin() + dataCount);
}

} // namespace fbarcode
