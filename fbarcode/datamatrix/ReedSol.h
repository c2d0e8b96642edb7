#pragma once
// The Reed-Solomon coder of the IEC 16022 DataMatrix encoder: a field chosen
// by its polynomial, a generator of any degree and the encoding of one block.
#include "fbarcode/common/GaloisField256.h"

#include <vector>

namespace fbarcode {

class ReedSol {
public:
    void InitField(int polynomial);
    // A generator whose roots are α^firstRoot .. α^(firstRoot + checkCount − 1).
    void InitGenerator(int checkCount, int firstRoot);
    // The check symbols of data[0 .. count − 1], the highest power first.
    std::vector<int> Encode(int count, const int* data) const;

    int CheckCount() const { return checkCount_; }

private:
    TGaloisField256 field_;
    int checkCount_ = 0;
    std::vector<int> generator_{1};
};

} // namespace fbarcode
