/*
 * Turns data bytes into exactly `capacity` data codewords, following a scheme letter per byte.
 * EncodeData checks that the list covers the data, then TEncoder::Run walks the data and hands
 * each position to the ASCII, triple (C40, Text, X12), EDIFACT or Base 256 writer, each of which
 * advances position_. scheme_ records whether the reader is latched into a triple scheme, so an
 * unlatch is written before ASCII or another scheme. Put is the only writer of codewords_; at
 * capacity it sets overflow_, which makes Run fail. After the data, Run unlatches if room remains
 * and pads up to capacity.
 */
#include "fbarcode/datamatrix/IecCodewordEncoder.h"

#include "fbarcode/common/C40Values.h"
#include "fbarcode/common/EccCodewords.h"
#include "fbarcode/common/EccPadding.h"

namespace fbarcode {
namespace {

using namespace ecc;

constexpr int EdifactUnlatch = 31;

// EDIFACT holds only bytes 32 to 94; pack keeps the low six bits of each value.
bool IsEdifact(unsigned char c) {
    return c >= 32 && c <= 94;
}
bool IsTripleScheme(char scheme) {
    return scheme == 'C' || scheme == 'T' || scheme == 'X';
}

// The X12 value of a byte, or -1 when X12 cannot hold it: '7' gives 11 and 'C' gives 16.
int X12Value(unsigned char c) {
    if (c == 13) {
        return 0;
    }
    if (c == '*') {
        return 1;
    }
    if (c == '>') {
        return 2;
    }
    if (c == ' ') {
        return 3;
    }
    if (IsDigit(c)) {
        return c - '0' + 4;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 14;
    }
    return -1;
}

// Upper-cases the letter so 'c' and 'C' pick the same scheme; index stays below letters.size()
// because EncodeData requires the list to be at least as long as the data.
char LetterAt(const std::string& letters, std::size_t index) {
    const char letter = letters[index];
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

class TEncoder {
public:
    TEncoder(int capacity, const std::string& letters, std::span<const unsigned char> data)
        : capacity_(capacity), letters_(letters), data_(data), length_(data.size()) {
        codewords_.reserve(static_cast<std::size_t>(capacity));
    }

    bool Run();
    std::vector<int> Take() { return std::move(codewords_); }

private:
    int Remaining() const { return capacity_ - static_cast<int>(codewords_.size()); }

    // At capacity the value is dropped and overflow_ is set; the writers' loops stop on it and Run
    // reports failure.
    void Put(int value) {
        if (Remaining() <= 0) {
            overflow_ = true;
            return;
        }
        codewords_.push_back(value);
    }

    // Back to ASCII from C40, Text or X12.
    void LeaveTriples() {
        if (IsTripleScheme(scheme_)) {
            Put(Unlatch);
            scheme_ = 'A';
        }
    }

    void AsciiByte(unsigned char c) {
        PutAsciiByte(c, [this](int value) { Put(value); });
    }
    void Triple(int first, int second, int third) {
        PutTriple(first, second, third, [this](int value) { Put(value); });
    }

    // One ASCII step from position_: a digit pair or one byte, up to `end`.
    void AsciiStep(std::size_t end) {
        // A digit pair takes one codeword and advances two bytes, but only when both lie before
        // `end`, so a step never leaves the range being written.
        if (position_ + 1 < end && IsDigit(data_[position_]) && IsDigit(data_[position_ + 1])) {
            Put(DigitPair(data_[position_], data_[position_ + 1]));
            position_ += 2;
        } else {
            AsciiByte(data_[position_]);
            ++position_;
        }
    }

    void EncodeAscii() {
        LeaveTriples();
        AsciiStep(length_);
    }

    void EncodeTriples(char scheme);
    void EncodeEdifact();
    void EncodeBase256();

    int capacity_;
    // Held by reference: the string given to EncodeData must outlive the encoder.
    const std::string& letters_;
    std::span<const unsigned char> data_;
    std::size_t length_;
    std::vector<int> codewords_;
    std::size_t position_ = 0;
    // 'A', 'C', 'T' or 'X'; EDIFACT and Base 256 set it back to 'A' because their segments end by
    // themselves.
    char scheme_ = 'A';
    bool overflow_ = false;
};

void TEncoder::EncodeTriples(char scheme) {
    const bool x12 = scheme == 'X';
    const bool textSet = scheme == 'T';
    // The bytes marked with this scheme from position_ on; in X12 the run also stops at the first
    // byte outside its set.
    std::size_t runEnd = position_;
    while (runEnd < length_ && LetterAt(letters_, runEnd) == scheme &&
           (!x12 || X12Value(data_[runEnd]) >= 0)) {
        ++runEnd;
    }
    if (runEnd == position_) {
        // A byte the forced X12 set does not hold goes in ASCII.
        EncodeAscii();
        return;
    }
    // Take the run, and further bytes while a triple is incomplete.
    std::vector<int> values;
    // The byte position and value count where the values last formed whole triples; only that
    // prefix is written in the scheme.
    std::size_t cutEnd = position_;
    std::size_t cutValues = 0;
    std::size_t q = position_;
    // Goes past runEnd while a triple is incomplete, taking bytes marked for other schemes: a run
    // of four bytes of one value each needs two more bytes to reach six values.
    while (q < length_ && (q < runEnd || values.size() % 3 != 0)) {
        if (x12) {
            const int value = X12Value(data_[q]);
            if (value < 0) {
                break;
            }
            values.push_back(value);
        } else {
            const TC40Values byteValues = C40ValuesOf(data_[q], textSet);
            values.insert(values.end(), byteValues.Values.begin(),
                          byteValues.Values.begin() + byteValues.Count);
        }
        ++q;
        if (values.size() % 3 == 0) {
            cutEnd = q;
            cutValues = values.size();
        }
    }
    if (cutValues > 0) {
        // Latches only when not already in this scheme; LeaveTriples first returns a C40 reader to
        // ASCII before a Text latch, for example.
        if (scheme_ != scheme) {
            LeaveTriples();
            Put(scheme == 'C' ? LatchC40 : textSet ? LatchText : LatchX12);
            scheme_ = scheme;
        }
        for (std::size_t i = 0; i < cutValues; i += 3) {
            Triple(values[i], values[i + 1], values[i + 2]);
        }
    }
    position_ = cutEnd;
    // Everything taken ended on a triple boundary, so nothing is left over.
    if (cutEnd == q) {
        return;
    }
    // Bytes left over an incomplete triple: the data ended or X12 met a byte
    // outside its set.
    const std::size_t tailValues = values.size() - cutValues;
    // The two shortcuts apply only while latched in this scheme and at the end of the data.
    if (scheme_ == scheme && q == length_) {
        if (!x12 && tailValues == 2 && Remaining() == 2) {
            // The value 0 completes the last pair and fills the symbol.
            Triple(values[cutValues], values[cutValues + 1], 0);
            position_ = q;
            return;
        }
        if (q - cutEnd == 1 && tailValues == 1 && Remaining() == 1 && data_[cutEnd] < 128) {
            // One last codeword: read as ASCII without an unlatch.
            Put(data_[cutEnd] + 1);
            scheme_ = 'A';
            position_ = q;
            return;
        }
    }
    // Otherwise the leftover bytes from cutEnd to q, borrowed bytes included, go out in ASCII
    // after an unlatch.
    LeaveTriples();
    while (position_ < q && !overflow_) {
        AsciiStep(q);
    }
}

void TEncoder::EncodeEdifact() {
    LeaveTriples();
    std::size_t runEnd = position_;
    while (runEnd < length_ && LetterAt(letters_, runEnd) == 'E' && IsEdifact(data_[runEnd])) {
        ++runEnd;
    }
    if (runEnd == position_) {
        // A byte outside the EDIFACT set goes in ASCII.
        EncodeAscii();
        return;
    }
    Put(LatchEdifact);
    // Packs six-bit values big-endian and pads them on the right to whole bytes: four values make
    // 24 bits and three codewords, while two values make 12 bits, shifted left by 4, in two
    // codewords.
    auto pack = [this](const int* values, int count) {
        unsigned bits = 0;
        int bitCount = 0;
        for (int i = 0; i < count; ++i) {
            bits = (bits << 6) | static_cast<unsigned>(values[i] & 63);
            bitCount += 6;
        }
        const int codewords = (bitCount + 7) / 8;
        bits <<= codewords * 8 - bitCount;
        for (int i = codewords - 1; i >= 0; --i) {
            Put(static_cast<int>((bits >> (8 * i)) & 255));
        }
    };
    // Full groups of four while at least four run bytes remain.
    while (runEnd - position_ >= 4 && !overflow_) {
        const int group[4] = {data_[position_], data_[position_ + 1], data_[position_ + 2],
                              data_[position_ + 3]};
        pack(group, 4);
        position_ += 4;
    }
    // With two codewords or fewer left at a group boundary the reader is back
    // in ASCII by itself; otherwise the segment ends with its unlatch value.
    const std::size_t rest = runEnd - position_;
    if (Remaining() <= 2) {
        scheme_ = 'A';
        while (position_ < runEnd && !overflow_) {
            AsciiStep(runEnd);
        }
        return;
    }
    // rest is at most 3 here, so the unlatch value fits the group; with rest 0 the unlatch alone
    // packs into one codeword.
    int group[4] = {};
    for (std::size_t i = 0; i < rest; ++i) {
        group[i] = data_[position_ + i];
    }
    group[rest] = EdifactUnlatch;
    pack(group, static_cast<int>(rest) + 1);
    position_ = runEnd;
    scheme_ = 'A';
}

void TEncoder::EncodeBase256() {
    LeaveTriples();
    std::size_t runEnd = position_;
    while (runEnd < length_ && LetterAt(letters_, runEnd) == 'B') {
        ++runEnd;
    }
    // The length covers the whole run marked 'B', which is never split.
    const int length = static_cast<int>(runEnd - position_);
    Put(LatchBase256);
    auto putRandomised = [this](int value) {
        // Each codeword is randomised with its 1-based position, which is the size of codewords_
        // plus one at the moment it is written.
        Put(Randomise255(value, static_cast<int>(codewords_.size()) + 1));
    };
    // Lengths below 250 take one codeword, longer ones two: 300 gives 250 and then 50.
    if (length < 250) {
        putRandomised(length);
    } else {
        putRandomised(length / 250 + 249);
        putRandomised(length % 250);
    }
    for (; position_ < runEnd && !overflow_; ++position_) {
        putRandomised(data_[position_]);
    }
    scheme_ = 'A';
}

bool TEncoder::Run() {
    while (position_ < length_ && !overflow_) {
        // Any letter other than C, T, X, E or B, 'A' included, is written as ASCII.
        switch (LetterAt(letters_, position_)) {
        case 'C':
        case 'T':
        case 'X':
            EncodeTriples(LetterAt(letters_, position_));
            break;
        case 'E':
            EncodeEdifact();
            break;
        case 'B':
            EncodeBase256();
            break;
        default:
            EncodeAscii();
            break;
        }
    }
    // Fails when the capacity ran out or bytes remain.
    if (overflow_ || position_ < length_) {
        return false;
    }
    // No unlatch when the codewords already fill the symbol while latched.
    if (Remaining() > 0) {
        LeaveTriples();
    }
    if (Remaining() > 0) {
        // The first pad is plain; each further pad is computed from its 1-based position.
        Put(PadCodeword);
    }
    while (Remaining() > 0) {
        Put(Pad253(static_cast<int>(codewords_.size()) + 1));
    }
    return true;
}

} // namespace

TIecEncodeResult EncodeData(int capacity, const std::string& letters, std::span<const unsigned char> data) {
    TIecEncodeResult result;
    // A longer list is accepted and its surplus ignored; a failing Run leaves Ok false without a
    // message.
    if (letters.size() < data.size()) {
        result.ErrorMessage = "Encoding string too short";
        return result;
    }
    TEncoder encoder(capacity, letters, data);
    result.Ok = encoder.Run();
    if (result.Ok) {
        result.Codewords = encoder.Take();
    }
    return result;
}

} // namespace fbarcode
