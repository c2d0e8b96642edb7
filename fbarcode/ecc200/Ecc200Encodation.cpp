/*
 * Turns tilde-processed ECC200 data into data codewords in one chosen encodation. EncodeEcc200Data
 * makes a single-use TEncoder, and Run either encodes all the text in one mode or hands it to
 * EncodeAutomatic. EncodeAutomatic asks LookAheadMode which mode to continue in and calls the step
 * methods. The steps share position_, the next byte to encode, and result_, which holds the
 * codewords, the mode they end in and the C40 values left over. Each step moves position_ past
 * what it wrote, so every loop ends when position_ reaches length_.
 */
#include "fbarcode/ecc200/Ecc200Encodation.h"

#include "fbarcode/common/C40Values.h"
#include "fbarcode/common/EccCodewords.h"
#include "fbarcode/common/EccPadding.h"
#include "fbarcode/ecc200/Ecc200LookAhead.h"

namespace fbarcode {
namespace {

using namespace ecc;

class TEncoder {
public:
    explicit TEncoder(const TEcc200Data& data) : data_(data), length_(data.Text.size()) {}

    TEcc200Codewords Run(TEncoding encoding);

private:
    // Returns the byte as unsigned so that values 128 to 255 stay positive for the comparisons
    // with 233, 241 and the digit tests.
    unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(data_.Text[i]); }
    void Put(int value) { result_.Codewords.push_back(value); }

    void AsciiByte(unsigned char c) {
        PutAsciiByte(c, [this](int value) { Put(value); });
    }
    void Triple(int first, int second, int third) {
        PutTriple(first, second, third, [this](int value) { Put(value); });
    }

    // One ASCII character at position_: a function character, a byte, or
    // (allowPair) a pair of digits.
    void AsciiStep(bool allowPair);
    // C40 or Text from position_, after the latch unless `continuing`; with
    // stopWhenClean the step ends after the first byte that leaves no value pending.
    void C40Step(bool textSet, bool continuing, bool stopWhenClean);
    void Base256Step(bool automatic);
    void EncodeAutomatic();

    const TEcc200Data& data_;
    std::size_t length_;
    std::size_t position_ = 0;
    TEcc200Codewords result_;
};

void TEncoder::AsciiStep(bool allowPair) {
    // A digit pair needs two bytes left and two ordinary digits; function characters never pair.
    if (allowPair && position_ + 1 < length_ && !data_.IsFunction(position_) &&
        !data_.IsFunction(position_ + 1) && IsDigit(Byte(position_)) && IsDigit(Byte(position_ + 1))) {
        Put(DigitPair(Byte(position_), Byte(position_ + 1)));
        position_ += 2;
        return;
    }
    // A function character goes out as its own value. Only 233 and 241 (structured append and ECI
    // in TildeProcessing) are followed by their argument bytes from Extras; the blank extra of the
    // other functions is never written.
    if (data_.IsFunction(position_)) {
        Put(Byte(position_));
        const unsigned char c = Byte(position_);
        if (c == 233 || c == 241) {
            for (char argument : data_.Extras[position_]) {
                Put(static_cast<unsigned char>(argument));
            }
        }
    } else {
        AsciiByte(Byte(position_));
    }
    ++position_;
}

void TEncoder::C40Step(bool textSet, bool continuing, bool stopWhenClean) {
    // latchAt is where the latch lands, so the end case can tell whether anything was written
    // after it.
    const std::size_t latchAt = result_.Codewords.size();
    if (!continuing) {
        Put(textSet ? LatchText : LatchC40);
    }
    // At most two values wait here, because a third is flushed at once as a triple.
    int pending[3];
    int count = 0;
    while (position_ < length_) {
        const TC40Values values = C40ValuesOf(Byte(position_++), textSet);
        for (int k = 0; k < values.Count; ++k) {
            pending[count++] = values.Values[static_cast<std::size_t>(k)];
            if (count == 3) {
                Triple(pending[0], pending[1], pending[2]);
                count = 0;
            }
        }
        // In automatic mode this hands control back at a triple boundary, so the next look-ahead
        // starts with nothing pending.
        if (stopWhenClean && count == 0) {
            break;
        }
    }
    // MakeEcc200Symbol and its format choice read this count to decide whether the final unlatch
    // may go.
    result_.PendingValues = count;
    // Stopping before the end happens only with stopWhenClean, so count is 0 and the mode stays
    // latched for the caller to continue or unlatch.
    if (position_ < length_) {
        return;
    }
    // The data ends in this step.
    if (count == 2) {
        // Two leftover values are completed with a zero to a full triple.
        Triple(pending[0], pending[1], 0);
        Put(Unlatch);
    } else if (count == 1) {
        // The pending value ends the last byte, which goes again in ASCII. A
        // latch with no triple behind it is left out: readers do not all take
        // an unlatch right after the latch.
        if (!continuing && result_.Codewords.size() == latchAt + 1) {
            result_.Codewords.pop_back();
        } else {
            Put(Unlatch);
        }
        AsciiByte(Byte(length_ - 1));
    } else {
        // Nothing is pending, so the unlatch alone closes the mode.
        Put(Unlatch);
    }
}

void TEncoder::Base256Step(bool automatic) {
    const std::size_t start = position_;
    std::size_t end = length_;
    // In automatic mode the run takes at least one byte and grows while the look-ahead from each
    // next position still picks Base 256; otherwise it runs to the end of the data.
    if (automatic) {
        end = start;
        do {
            ++end;
        } while (end < length_ && LookAheadMode(data_, end, TEcc200Mode::Base256) == TEcc200Mode::Base256);
    }
    Put(LatchBase256);
    auto putRandomised = [this](int value) {
        // Each codeword is randomised with its own 1-based position in the stream, which is the
        // size before the push plus one.
        Put(Randomise255(value, static_cast<int>(result_.Codewords.size()) + 1));
    };
    const int length = static_cast<int>(end - start);
    // Runs under 250 bytes take one length codeword; 300 bytes take two: 300 / 250 + 249 = 250 and
    // 300 % 250 = 50.
    if (length < 250) {
        putRandomised(length);
    } else {
        putRandomised(length / 250 + 249);
        putRandomised(length % 250);
    }
    for (; position_ < end; ++position_) {
        putRandomised(Byte(position_));
    }
}

// mode is the encodation to use next, previous the one the last codewords are in. An unlatch is
// written only when leaving C40 or Text, because Base 256 ends by its length field.
void TEncoder::EncodeAutomatic() {
    TEcc200Mode mode = TEcc200Mode::Ascii;
    TEcc200Mode previous = TEcc200Mode::Ascii;
    auto inC40OrText = [&previous] { return previous == TEcc200Mode::C40 || previous == TEcc200Mode::Text; };
    while (position_ < length_) {
        switch (mode) {
        case TEcc200Mode::Ascii:
            // When either of the next two bytes is a digit, ASCII is used without look-ahead. With
            // "1A", the first step cannot pair, encodes '1' and stops at second, so a second step
            // encodes 'A'.
            if (position_ + 1 < length_ && (IsDigit(Byte(position_)) || IsDigit(Byte(position_ + 1)))) {
                if (inC40OrText()) {
                    Put(Unlatch);
                }
                const std::size_t second = position_ + 1;
                AsciiStep(true);
                if (position_ == second) {
                    AsciiStep(false);
                }
                previous = TEcc200Mode::Ascii;
                result_.EndMode = TEncoding::E_ASCII;
                break;
            }
            // A new mode is only recorded here; the next pass of the loop encodes in it, and no
            // byte is used now.
            mode = LookAheadMode(data_, position_, TEcc200Mode::Ascii);
            if (mode == TEcc200Mode::Ascii) {
                if (inC40OrText()) {
                    Put(Unlatch);
                }
                AsciiStep(false);
                previous = TEcc200Mode::Ascii;
                result_.EndMode = TEncoding::E_ASCII;
            }
            break;
        case TEcc200Mode::C40:
        case TEcc200Mode::Text: {
            const TEcc200Mode other = mode == TEcc200Mode::C40 ? TEcc200Mode::Text : TEcc200Mode::C40;
            // Going straight between C40 and Text needs an unlatch first; C40Step then latches the
            // other set, since previous differs from mode.
            if (previous == other) {
                Put(Unlatch);
            }
            C40Step(mode == TEcc200Mode::Text, previous == mode, true);
            previous = mode;
            result_.EndMode = mode == TEcc200Mode::C40 ? TEncoding::E_C40 : TEncoding::E_TEXT;
            if (position_ < length_) {
                // The look-ahead counts the mode just used as free to stay in.
                mode = LookAheadMode(data_, position_, mode);
            }
            break;
        }
        case TEcc200Mode::Base256:
            if (inC40OrText()) {
                Put(Unlatch);
            }
            Base256Step(true);
            previous = TEcc200Mode::Base256;
            result_.EndMode = TEncoding::E_BASE256;
            if (position_ < length_) {
                mode = LookAheadMode(data_, position_, TEcc200Mode::Base256);
            }
            break;
        }
    }
}

TEcc200Codewords TEncoder::Run(TEncoding encoding) {
    // Every case but automatic ends in the mode asked for. Automatic starts as ASCII, so empty
    // data ends in ASCII, and its steps overwrite this.
    result_.EndMode = encoding;
    switch (encoding) {
    case TEncoding::E_ASCII:
        while (position_ < length_) {
            AsciiStep(true);
        }
        break;
    case TEncoding::E_C40:
    case TEncoding::E_TEXT:
        C40Step(encoding == TEncoding::E_TEXT, false, false);
        break;
    case TEncoding::E_BASE256:
        Base256Step(false);
        break;
    case TEncoding::E_NONE:
        // Raw encoding writes each byte as a codeword with no latch and ignores Extras.
        for (; position_ < length_; ++position_) {
            Put(Byte(position_));
        }
        break;
    case TEncoding::E_AUTO:
        result_.EndMode = TEncoding::E_ASCII;
        EncodeAutomatic();
        break;
    }
    // The result is moved out, so a TEncoder yields its codewords once.
    return std::move(result_);
}

} // namespace

TEcc200Codewords EncodeEcc200Data(const TEcc200Data& data, TEncoding encoding) {
    return TEncoder(data).Run(encoding);
}

} // namespace fbarcode
