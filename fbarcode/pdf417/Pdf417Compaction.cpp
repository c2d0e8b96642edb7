/*
 * Turns a text into PDF417 data codewords. CutPdf417Segments splits the text, and each segment
 * gets its latch and is packed by text, numeric or byte compaction. The list starts with a
 * placeholder for the length descriptor. Each segment's size is worked out and checked against
 * Pdf417MaxDataCodewords before the segment is appended, so a text that is too long returns
 * nothing rather than a partial list.
 */
#include "fbarcode/pdf417/Pdf417Compaction.h"

#include "fbarcode/pdf417/Pdf417Segments.h"
#include "fbarcode/pdf417/Pdf417TextCompaction.h"

#include <algorithm>
#include <cstdint>

namespace fbarcode {
namespace {

constexpr int LatchText = 900;
constexpr int LatchByte = 901;
constexpr int LatchNumeric = 902;
constexpr int LatchByteSixes = 924;
constexpr std::size_t DigitsPerGroup = 44;

// Numeric compaction takes 15 codewords per full group of 44 digits, and rest / 3 + 1 for a
// shorter last group; 50 digits give 15 + 6 / 3 + 1 = 18.
std::size_t NumericSize(std::size_t digits) {
    const std::size_t rest = digits % DigitsPerGroup;
    return digits / DigitsPerGroup * 15 + (rest != 0 ? rest / 3 + 1 : 0);
}

// Six bytes form a 48-bit number, written as five base-900 digits with the most significant first;
// a tail of fewer than six bytes takes one codeword per byte.
std::vector<int> CompactBytes(std::string_view bytes) {
    std::vector<int> codewords;
    std::size_t i = 0;
    for (; i + 6 <= bytes.size(); i += 6) {
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < 6; ++k) {
            value = value << 8 | static_cast<unsigned char>(bytes[i + k]);
        }
        int group[5];
        for (int k = 4; k >= 0; --k) {
            group[k] = static_cast<int>(value % 900);
            value /= 900;
        }
        codewords.insert(codewords.end(), group, group + 5);
    }
    for (; i < bytes.size(); ++i) {
        codewords.push_back(static_cast<unsigned char>(bytes[i]));
    }
    return codewords;
}

} // namespace

std::vector<int> CompactPdf417Digits(std::string_view digits) {
    std::vector<int> codewords;
    for (std::size_t start = 0; start < digits.size(); start += DigitsPerGroup) {
        // The number "1" followed by the group's digits, in base 900 by long division.
        std::string number = "1";
        number.append(digits.substr(start, DigitsPerGroup));
        std::vector<int> group;
        // Divides by 900 until the number is zero, collecting remainders least significant first;
        // the leading 1 keeps the group's leading zeros. For "000", 1000 gives remainder 100 and
        // quotient 1, then remainder 1, so the group is 1, 100.
        while (!(number.size() == 1 && number[0] == '0')) {
            std::string quotient;
            int remainder = 0;
            for (char digit : number) {
                remainder = remainder * 10 + (digit - '0');
                // Leading zeros are kept out of the quotient, so a quotient of zero stays empty
                // and becomes "0".
                if (!quotient.empty() || remainder / 900 != 0) {
                    quotient += static_cast<char>('0' + remainder / 900);
                }
                remainder %= 900;
            }
            group.push_back(remainder);
            number = quotient.empty() ? "0" : quotient;
        }
        codewords.insert(codewords.end(), group.rbegin(), group.rend());
    }
    return codewords;
}

std::optional<std::vector<int>> CompactPdf417(const std::string& text) {
    // Position 0 holds the length descriptor, which the caller fills in.
    std::vector<int> codewords{0};
    bool first = true;
    for (const TPdf417Segment& segment : CutPdf417Segments(text)) {
        const std::string_view bytes = std::string_view(text).substr(
            static_cast<std::size_t>(segment.Start), static_cast<std::size_t>(segment.Length));
        std::vector<int> compacted;
        std::size_t expected = 0;
        int latch = -1;
        switch (segment.Kind) {
        case 'T':
            // Only a text segment that opens the symbol goes without a latch.
            latch = first ? -1 : LatchText;
            compacted = CompactPdf417Text(bytes);
            expected = compacted.size();
            break;
        case 'N':
            latch = LatchNumeric;
            expected = NumericSize(bytes.size());
            break;
        default:
            // Latch 924 marks a byte count that is a multiple of six and 901 any other count,
            // which matches how CompactBytes packs the tail.
            latch = bytes.size() % 6 == 0 ? LatchByteSixes : LatchByte;
            expected = bytes.size() / 6 * 5 + bytes.size() % 6;
            break;
        }
        // Test the size before anything of the segment is written.
        if (codewords.size() + (latch >= 0 ? 1 : 0) + expected >
            static_cast<std::size_t>(Pdf417MaxDataCodewords)) {
            return std::nullopt;
        }
        if (segment.Kind == 'N') {
            compacted = CompactPdf417Digits(bytes);
        } else if (segment.Kind == 'B') {
            compacted = CompactBytes(bytes);
        }
        if (latch >= 0) {
            codewords.push_back(latch);
        }
        codewords.insert(codewords.end(), compacted.begin(), compacted.end());
        first = false;
    }
    return codewords;
}

} // namespace fbarcode
