/*
 * Computes the 253-state pad codewords and the 255-state Base 256 scrambling, both from a position
 * counted from 1.
 */
#include "fbarcode/common/EccPadding.h"

namespace fbarcode {

int Pad253(int position) {
    // Example: position 2 gives 129 + 45 + 1 = 175.
    const int pad = 129 + ((149 * position) % 253) + 1;
    return pad > 254 ? pad - 254 : pad;
}

int Randomise255(int value, int position) {
    return (value + ((149 * position) % 255) + 1) % 256;
}

} // namespace fbarcode
