#pragma once
// The randomising rules of DataMatrix: the 253-state pad codewords and the
// 255-state scrambling of Base 256 codewords.
namespace fbarcode {

// A pad codeword after the first (which is 129), at position (from 1).
int Pad253(int position);

// A Base 256 codeword value at position (from 1), randomised.
int Randomise255(int value, int position);

} // namespace fbarcode
