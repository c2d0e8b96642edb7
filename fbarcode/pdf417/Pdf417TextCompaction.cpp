/*
 * Packs a text segment into PDF417 text-compaction codewords. TTextCompactor walks the bytes once
 * and emits values 0 to 29 in the current sub-mode, along with the latches and shifts needed to
 * reach other sub-modes. Any byte that no sub-mode holds gets a byte shift followed by the raw
 * byte. Run then pairs the values into codewords of 30 × first + second, passing byte shifts
 * through unchanged.
 */
#include "fbarcode/pdf417/Pdf417TextCompaction.h"

namespace fbarcode {
namespace {

enum SubMode { Alpha, Lower, Mixed, Punctuation };

constexpr int LatchLower = 27; // also the Alpha shift from Lower
constexpr int LatchMixed = 28; // also the Alpha latch from Mixed
constexpr int LatchPunctuation = 25;
constexpr int ShiftPunctuation = 29; // also the Alpha latch from Punctuation
constexpr int ByteShift = 913;

constexpr std::string_view MixedTable = "0123456789&\r\t,:#-.$/+%*=^";
constexpr std::string_view PunctuationTable = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

// The value of the byte in the sub-mode, or −1.
int ValueIn(SubMode mode, unsigned char c) {
    // Space is 26 in Alpha, Lower and Mixed, but Punctuation does not hold it.
    switch (mode) {
    case Alpha:
        return c >= 'A' && c <= 'Z' ? c - 'A' : c == ' ' ? 26 : -1;
    case Lower:
        return c >= 'a' && c <= 'z' ? c - 'a' : c == ' ' ? 26 : -1;
    case Mixed: {
        if (c == ' ') {
            return 26;
        }
        const std::size_t index = MixedTable.find(static_cast<char>(c));
        return index == std::string_view::npos ? -1 : static_cast<int>(index);
    }
    case Punctuation: {
        const std::size_t index = PunctuationTable.find(static_cast<char>(c));
        return index == std::string_view::npos ? -1 : static_cast<int>(index);
    }
    }
    return -1;
}

bool In(SubMode mode, unsigned char c) {
    return ValueIn(mode, c) >= 0;
}

class TTextCompactor {
public:
    explicit TTextCompactor(std::string_view segment) : segment_(segment) {}

    std::vector<int> Run();

private:
    // The next two bytes after position both belong to the sub-mode.
    bool Lookahead(std::size_t position, SubMode mode) const {
        return position + 2 < segment_.size() && In(mode, Byte(position + 1)) && In(mode, Byte(position + 2));
    }
    unsigned char Byte(std::size_t position) const { return static_cast<unsigned char>(segment_[position]); }

    void Add(int value) { values_.push_back(value); }
    void Encode(std::size_t position);
    void EncodePunctuationOnly(std::size_t position, bool throughMixed);

    std::string_view segment_;
    std::vector<int> values_;
    SubMode mode_ = Alpha;
};

void TTextCompactor::Encode(std::size_t position) {
    const unsigned char c = Byte(position);
    if (In(mode_, c)) {
        Add(ValueIn(mode_, c));
        return;
    }
    if (!In(Alpha, c) && !In(Lower, c) && !In(Mixed, c) && !In(Punctuation, c)) {
        // A byte shift must land on an even value position so that Run emits it unpaired. An odd
        // count is therefore padded with 29, which from Punctuation returns to Alpha.
        if (values_.size() % 2 != 0) {
            Add(ShiftPunctuation);
            if (mode_ == Punctuation) {
                mode_ = Alpha;
            }
        }
        Add(ByteShift);
        Add(c);
        return;
    }
    switch (mode_) {
    case Alpha:
    case Lower:
        if (mode_ == Alpha && In(Lower, c)) {
            Add(LatchLower);
            mode_ = Lower;
        } else if (mode_ == Lower && In(Alpha, c)) {
            // Three Alpha bytes in a row justify latching through Mixed to Alpha; a lone Alpha
            // byte takes the one-byte shift instead.
            if (Lookahead(position, Alpha)) {
                Add(LatchMixed);
                Add(LatchMixed);
                mode_ = Alpha;
            } else {
                Add(LatchLower); // shift: one Alpha byte
                Add(ValueIn(Alpha, c));
                return;
            }
        } else if (In(Mixed, c)) {
            Add(LatchMixed);
            mode_ = Mixed;
        } else {
            EncodePunctuationOnly(position, true);
            return;
        }
        break;
    case Mixed:
        if (In(Lower, c)) {
            Add(LatchLower);
            mode_ = Lower;
        } else if (In(Alpha, c)) {
            Add(LatchMixed);
            mode_ = Alpha;
        } else {
            EncodePunctuationOnly(position, false);
            return;
        }
        break;
    // Punctuation does not hold this byte, so the code latches back to Alpha and encodes it from
    // there. Alpha handles every remaining case, so this recurses only once.
    case Punctuation:
        Add(ShiftPunctuation);
        mode_ = Alpha;
        Encode(position);
        return;
    }
    Add(ValueIn(mode_, c));
}

// A byte only Punctuation holds: a latch when the next two bytes are
// punctuation too, else a shift for this byte alone.
void TTextCompactor::EncodePunctuationOnly(std::size_t position, bool throughMixed) {
    if (Lookahead(position, Punctuation)) {
        // From Alpha or Lower the latch passes through Mixed; from Mixed the Punctuation latch is
        // direct.
        if (throughMixed) {
            Add(LatchMixed);
        }
        Add(LatchPunctuation);
        mode_ = Punctuation;
    } else {
        Add(ShiftPunctuation);
    }
    Add(ValueIn(Punctuation, Byte(position)));
}

std::vector<int> TTextCompactor::Run() {
    for (std::size_t position = 0; position < segment_.size(); ++position) {
        Encode(position);
    }
    // An odd count is padded with 29 so the values pair up. "Ab" gives 0, 27, 1, 29, which become
    // the codewords 27 and 59.
    if (values_.size() % 2 != 0) {
        Add(ShiftPunctuation);
    }
    std::vector<int> codewords;
    codewords.reserve(values_.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < values_.size(); i += 2) {
        // Byte shifts sit only at even positions, so a pair that starts with 913 is the shift
        // followed by its raw byte.
        if (values_[i] == ByteShift) {
            codewords.push_back(ByteShift);
            codewords.push_back(values_[i + 1]);
        } else {
            codewords.push_back(30 * values_[i] + values_[i + 1]);
        }
    }
    return codewords;
}

} // namespace

std::vector<int> CompactPdf417Text(std::string_view segment) {
    return TTextCompactor(segment).Run();
}

} // namespace fbarcode
