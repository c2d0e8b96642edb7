/*
 * InitField must come before InitGenerator, which builds the generator in field_; Encode uses
 * both, and a negative check count counts as 0.
 */
#include "fbarcode/datamatrix/ReedSol.h"

#include "fbarcode/common/ReedSolomon256.h"

namespace fbarcode {

void ReedSol::InitField(int polynomial) {
    field_ = TGaloisField256(polynomial);
}

void ReedSol::InitGenerator(int checkCount, int firstRoot) {
    checkCount_ = checkCount > 0 ? checkCount : 0;
    generator_ = field_.Generator(checkCount_, firstRoot);
}

std::vector<int> ReedSol::Encode(int count, const int* data) const {
    return ReedSolomonChecks(field_, generator_, data, count);
}

} // namespace fbarcode
