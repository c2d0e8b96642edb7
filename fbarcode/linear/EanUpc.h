#pragma once
// EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons. Digits only.
// The encoders that normalise their text rewrite it in place.
#include "fbarcode/BarcodeTypes.h"

#include <string>
#include <string_view>

namespace fbarcode::linear {

// The digit's pattern as module widths: L and G begin with a space, R (the
// widths of L) with a bar.
enum class TEanSet { L, G, R };
std::string EanDigitElements(char digit, TEanSet set);

// The UPC-A number a UPC-E symbol stands for (11 digits, without check digit),
// from its number system and six digits.
std::string ExpandUpcE(int numberSystem, std::string_view sixDigits);

// Fails with "Invalid Text len (EAN8)" when the data is not 8 digits long.
std::string EncodeEan8(std::string_view text, bool checksum, TCheckSumMethod method);
// Fails with "Invalid Text len (EAN13)" when the data is not 13 digits long.
std::string EncodeEan13(std::string_view text, bool checksum, TCheckSumMethod method);
std::string EncodeUpcA(std::string& text, bool checksum, TCheckSumMethod method);
std::string EncodeUpcE(std::string& text, bool checksum, TCheckSumMethod method, int numberSystem);
std::string EncodeUpcSupplement2(std::string& text, bool checksum);
std::string EncodeUpcSupplement5(std::string& text, bool checksum);

} // namespace fbarcode::linear
