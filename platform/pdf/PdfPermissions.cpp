/*
 * Converts between the Permissions flags and the signed 32-bit permission word of a PDF. Encoding
 * starts from the reserved bits and sets one bit for each allowed flag. Decoding reads the same
 * eight bits back and ignores the rest.
 */
#include "platform/pdf/PdfDocument.h"

namespace platform::pdf {
namespace {

// Bit numbers of the permission word, counted from 1.
constexpr int kPrint = 3;
constexpr int kChange = 4;
constexpr int kCopy = 5;
constexpr int kAnnotate = 6;
constexpr int kFillForms = 9;
constexpr int kAccessibility = 10;
constexpr int kAssemble = 11;
constexpr int kHighQualityPrint = 12;

// Bit(3) is 4 and Bit(12) is 2048.
constexpr std::uint32_t Bit(int n) {
    return std::uint32_t{1} << (n - 1);
}

// Bits 1, 2 must be 0; 7, 8 and 13 to 32 must be 1.
constexpr std::uint32_t kReservedOnes = 0xFFFFF0C0u;

} // namespace

std::int32_t EncodePermissions(const Permissions& p) {
    std::uint32_t word = kReservedOnes;
    const struct {
        bool allowed;
        int bit;
    } flags[] = {{p.Print, kPrint},         {p.Change, kChange},
                 {p.Copy, kCopy},           {p.Annotate, kAnnotate},
                 {p.FillForms, kFillForms}, {p.CopyForAccessibility, kAccessibility},
                 {p.Assemble, kAssemble},   {p.HighQualityPrint, kHighQualityPrint}};
    for (const auto& flag : flags)
        if (flag.allowed)
            word |= Bit(flag.bit);
    // The reserved high bits make the result negative: with nothing allowed it is 0xFFFFF0C0, that
    // is -3904.
    return static_cast<std::int32_t>(word);
}

Permissions DecodePermissions(std::int32_t code) {
    // Reserved bits are not checked, so any word decodes.
    const auto word = static_cast<std::uint32_t>(code);
    const auto has = [word](int bit) { return (word & Bit(bit)) != 0; };
    Permissions p;
    p.Print = has(kPrint);
    p.Change = has(kChange);
    p.Copy = has(kCopy);
    p.Annotate = has(kAnnotate);
    p.FillForms = has(kFillForms);
    p.CopyForAccessibility = has(kAccessibility);
    p.Assemble = has(kAssemble);
    p.HighQualityPrint = has(kHighQualityPrint);
    return p;
}

} // namespace platform::pdf
