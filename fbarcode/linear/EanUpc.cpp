#include "fbarcode/linear/EanUpc.h"

#include "core/Exception.h"
#include "fbarcode/linear/CheckDigits.h"
#include "fbarcode/linear/Elements.h"

namespace fbarcode::linear {

namespace {

// L patterns in modules (space, bar, space, bar); G is L reversed, R is L
// beginning with a bar.
constexpr const char* kLWidths[10] = {"3211", "2221", "2122", "1411", "1132",
                                      "1231", "1114", "1312", "1213", "3112"};

// Left-half sets of EAN-13 by the first digit ('B' = G).
constexpr const char* kEan13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                          "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// UPC-E parities of number system 0 by the check digit ('E' = even = G).
constexpr const char* kUpcEParity[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                         "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

constexpr const char* kGuard = "505";
constexpr const char* kCentre = "05050";
constexpr const char* kUpcEEnd = "050505";
constexpr const char* kAddOnStart = "506";
constexpr const char* kAddOnSeparator = "05";

void AppendHalf(std::string& elements, std::string_view digits, TEanSet set) {
    for (const char digit : digits)
        elements += EanDigitElements(digit, set);
}

// Guard, left half in the given sets, centre, right half in R, guard.
std::string TwoHalves(std::string_view left, std::string_view leftSets, std::string_view right) {
    std::string elements = kGuard;
    for (std::size_t i = 0; i < left.size(); ++i)
        elements += EanDigitElements(left[i], leftSets[i] == 'B' ? TEanSet::G : TEanSet::L);
    elements += kCentre;
    AppendHalf(elements, right, TEanSet::R);
    elements += kGuard;
    return elements;
}

// An add-on: start, then the digits in G ('E') or L ('O') joined by separators.
std::string AddOn(std::string_view digits, std::string_view parity) {
    std::string elements = kAddOnStart;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0)
            elements += kAddOnSeparator;
        elements += EanDigitElements(digits[i], parity[i] == 'E' ? TEanSet::G : TEanSet::L);
    }
    return elements;
}

void CheckDigits(std::string_view text) {
    for (const char c : text)
        DigitValue(c);
}

} // namespace

std::string EanDigitElements(char digit, TEanSet set) {
    const std::string_view widths = kLWidths[DigitValue(digit)];
    switch (set) {
    case TEanSet::L:
        return WidthsToElements(widths, false);
    case TEanSet::G:
        return WidthsToElements(std::string(widths.rbegin(), widths.rend()), false);
    default:
        return WidthsToElements(widths, true);
    }
}

std::string ExpandUpcE(int numberSystem, std::string_view sixDigits) {
    const std::string d(sixDigits.substr(0, 6));
    const std::string ns(1, static_cast<char>('0' + numberSystem));
    switch (d[5]) {
    case '0':
    case '1':
    case '2':
        return ns + d.substr(0, 2) + d[5] + "0000" + d.substr(2, 3);
    case '3':
        return ns + d.substr(0, 3) + "00000" + d.substr(3, 2);
    case '4':
        return ns + d.substr(0, 4) + "00000" + d[4];
    default:
        return ns + d.substr(0, 5) + "0000" + d[5];
    }
}

std::string EncodeEan8(std::string_view text, bool checksum, TCheckSumMethod method) {
    std::string data;
    if (checksum) {
        const std::string padded = PadWithZeros(text, 7);
        data = AppendCheckDigit(std::string_view(padded).substr(padded.size() - 7), method);
    } else {
        data = PadWithZeros(text, 8);
    }
    if (data.size() != 8)
        throw core::Exception("Invalid Text len (EAN8)");
    CheckDigits(data);
    return TwoHalves(std::string_view(data).substr(0, 4), "AAAA", std::string_view(data).substr(4, 4));
}

std::string EncodeEan13(std::string_view text, bool checksum, TCheckSumMethod method) {
    const std::string data =
        checksum ? AppendCheckDigit(PadWithZeros(text, 12), method) : PadWithZeros(text, 13);
    if (data.size() != 13)
        throw core::Exception("Invalid Text len (EAN13)");
    CheckDigits(data);
    const std::string_view view(data);
    return TwoHalves(view.substr(1, 6), kEan13Parity[DigitValue(data[0])], view.substr(7, 6));
}

std::string EncodeUpcA(std::string& text, bool checksum, TCheckSumMethod method) {
    text = PadWithZeros(text, 12);
    // Without a check-digit routine there is no digit to put in place of the
    // twelfth, so the text keeps its own.
    if (checksum && method != csmNone)
        text = AppendCheckDigit(std::string_view(text).substr(0, 11), method);
    CheckDigits(std::string_view(text).substr(0, 12));
    const std::string_view view(text);
    return TwoHalves(view.substr(0, 6), "AAAAAA", view.substr(6, 6));
}

std::string EncodeUpcE(std::string& text, bool checksum, TCheckSumMethod method, int numberSystem) {
    text = PadWithZeros(text, 7);
    const std::string_view six = std::string_view(text).substr(0, 6);
    CheckDigits(six);
    // The parity digit is the check digit of the UPC-A number the symbol stands
    // for, as readers verify it; every UPC-E symbol needs it, whatever routine
    // is chosen for the optional check digits.
    const int parityDigit = Modulo10CheckDigit(ExpandUpcE(numberSystem, six));
    std::string parity = kUpcEParity[parityDigit];
    if (numberSystem == 1) {
        for (char& p : parity)
            p = p == 'E' ? 'O' : 'E';
    }
    std::string elements = kGuard;
    for (std::size_t i = 0; i < 6; ++i)
        elements += EanDigitElements(six[i], parity[i] == 'E' ? TEanSet::G : TEanSet::L);
    elements += kUpcEEnd;
    if (checksum && method != csmNone)
        text = std::string(six) + static_cast<char>('0' + parityDigit);
    return elements;
}

std::string EncodeUpcSupplement2(std::string& text, bool checksum) {
    text = PadWithZeros(text, 2);
    const std::string_view two = std::string_view(text).substr(0, 2);
    static constexpr const char* kParity[4] = {"OO", "OE", "EO", "EE"};
    const int number = DigitValue(two[0]) * 10 + DigitValue(two[1]);
    const std::string elements = AddOn(two, kParity[number % 4]);
    if (checksum)
        text = std::string(two) + static_cast<char>('0' + AddOn2CheckDigit(two));
    return elements;
}

std::string EncodeUpcSupplement5(std::string& text, bool checksum) {
    text = PadWithZeros(text, 5);
    const std::string_view five = std::string_view(text).substr(0, 5);
    CheckDigits(five);
    const int check = AddOn5CheckDigit(five);
    const std::string elements = AddOn(five, std::string_view(kUpcEParity[check]).substr(1));
    if (checksum)
        text = std::string(five) + static_cast<char>('0' + check);
    return elements;
}

} // namespace fbarcode::linear
