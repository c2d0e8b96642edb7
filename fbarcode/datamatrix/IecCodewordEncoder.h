#pragma once
// The data codewords of the IEC 16022 encoder for one symbol capacity, written
// in the schemes an encodation list names for every data byte.
#include <span>
#include <string>
#include <vector>

namespace fbarcode {

struct TIecEncodeResult {
    bool Ok = false;
    std::vector<int> Codewords; // exactly the capacity when Ok
    std::string ErrorMessage;   // set when the list is unusable
};

// letters: one of "A", "C", "T", "X", "E", "B" per data byte, case ignored.
TIecEncodeResult EncodeData(int capacity, const std::string& letters, std::span<const unsigned char> data);

} // namespace fbarcode
