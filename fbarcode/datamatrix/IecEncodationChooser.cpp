/*
 * Chooses a scheme for each data byte with a table. For each position and scheme, a cell holds the
 * cheapest codeword cost of encoding from there to the end when starting in that scheme, and how
 * many bytes its first segment covers. Run fills the positions from the last to the first, and
 * each Fill reads only later cells through Best. It then walks forward from ASCII, picks at each
 * position the cheapest cell plus its switch cost, and copies that cell's run of letters. A cost
 * of 0 means the scheme cannot start at that position.
 */
#include "fbarcode/datamatrix/IecEncodationChooser.h"

#include "fbarcode/common/C40Values.h"

#include <array>
#include <vector>

namespace fbarcode {
namespace {

enum Scheme { Ascii, C40, Text, X12, Edifact, Base256, SchemeCount };

constexpr std::array<char, SchemeCount> Letters{'A', 'C', 'T', 'X', 'E', 'B'};

// Codewords charged for going from the scheme of the row to that of the column.
constexpr int SwitchCost[SchemeCount][SchemeCount] = {
    {0, 1, 1, 1, 1, 2}, {1, 0, 2, 2, 2, 3}, {1, 2, 0, 2, 2, 3},
    {1, 2, 2, 0, 2, 3}, {1, 2, 2, 2, 0, 3}, {0, 1, 1, 1, 1, 0},
};

struct TCell {
    int Run = 0;
    int Cost = 0; // 0: the scheme cannot start here
};

struct TContinuation {
    int Value = 0;
    int Scheme = -1; // -1: the data ends here
};

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsX12(unsigned char c) {
    return c == 13 || c == '*' || c == '>' || c == ' ' || IsDigit(c) || (c >= 'A' && c <= 'Z');
}
bool IsEdifact(unsigned char c) {
    return c >= 32 && c <= 94;
}

class TChooser {
public:
    TChooser(std::span<const unsigned char> data, bool exact)
        : data_(data), exact_(exact), length_(static_cast<int>(data.size())), table_(data.size() + 1) {}

    TIecEncodationChoice Run();

private:
    TCell& At(int position, int scheme) { return table_[static_cast<std::size_t>(position)][scheme]; }

    // The cheapest scheme to go on with at position, charged with the switch
    // from the scheme `from`; the earlier scheme wins a tie.
    TContinuation Best(int position, int from, bool withoutEdifact = false) {
        // Past the data the result is value 0 and scheme -1, so the end adds nothing to a cost;
        // the cells at length_ also stay empty.
        TContinuation best;
        if (position >= length_) {
            return best;
        }
        for (int scheme = 0; scheme < SchemeCount; ++scheme) {
            if (withoutEdifact && scheme == Edifact) {
                continue;
            }
            const int cost = At(position, scheme).Cost;
            if (cost == 0) {
                continue;
            }
            int total = cost + SwitchCost[from][scheme];
            if (from == Base256 && scheme == Base256 && cost == 249) {
                ++total; // the length grows to two codewords
            }
            // A strict comparison, so on a tie the earlier scheme in enum order is kept.
            if (best.Scheme < 0 || total < best.Value) {
                best = {total, scheme};
            }
        }
        return best;
    }

    // Segments merge only when the continuation stays in the same scheme; otherwise this segment
    // ends at position.
    int ContinuedRun(int position, int scheme, const TContinuation& next) {
        return next.Scheme == scheme ? At(position, scheme).Run : 0;
    }

    // With an exact end, one last ASCII codeword needs no unlatch.
    TContinuation ExactAsciiEnd(int position, TContinuation next) {
        // Cost 1 in ASCII means the rest fits one ASCII codeword; it replaces the continuation
        // only when that is dearer.
        if (exact_ && position < length_ && At(position, Ascii).Cost == 1 && next.Value > 1) {
            return {1, Ascii};
        }
        return next;
    }

    void FillAscii(int p);
    void FillC40Text(int p, int scheme);
    void FillX12(int p);
    void FillEdifact(int p);
    void FillBase256(int p);

    std::span<const unsigned char> data_;
    bool exact_;
    int length_;
    std::vector<std::array<TCell, SchemeCount>> table_;
};

void TChooser::FillAscii(int p) {
    // For example, '4' and '2' take one codeword over two bytes, and a single byte of 128 or above
    // takes two codewords.
    const int step = (p + 1 < length_ && IsDigit(data_[p]) && IsDigit(data_[p + 1])) ? 2 : 1;
    const int size = (step == 1 && data_[p] >= 128) ? 2 : 1;
    const TContinuation next = Best(p + step, Ascii);
    At(p, Ascii) = {step + ContinuedRun(p + step, Ascii, next), size + next.Value};
}

void TChooser::FillC40Text(int p, int scheme) {
    const bool textSet = scheme == Text;
    int q = p;
    int values = 0;
    int codewords = 0;
    do {
        const unsigned char c = data_[q++];
        int count = 1;
        // A byte outside the basic set needs a shift value, and a byte of 128 or above needs two
        // more values.
        if (!IsC40Basic(static_cast<unsigned char>(c & 127), textSet)) {
            ++count;
        }
        if (c >= 128) {
            count += 2;
        }
        values += count;
        // Every three values make two codewords and leftover values carry to the next byte, so the
        // loop stops at the first triple boundary or at the end of the data.
        codewords += values / 3 * 2;
        values %= 3;
    } while (values != 0 && q < length_);
    // With an exact end, two leftover values at the end of the data still make a final pair of
    // codewords, as the encoder completes that triple with 0.
    if (exact_ && values == 2 && q == length_) {
        codewords += 2;
        values = 0;
    }
    if (values != 0) {
        return;
    }
    const TContinuation next = ExactAsciiEnd(q, Best(q, scheme));
    At(p, scheme) = {q - p + ContinuedRun(q, scheme, next), codewords + next.Value};
}

void TChooser::FillX12(int p) {
    int q = p;
    int values = 0;
    int codewords = 0;
    do {
        // A byte outside X12 before a triple boundary leaves the cell empty.
        if (!IsX12(data_[q])) {
            return;
        }
        ++q;
        if (++values == 3) {
            codewords += 2;
            values = 0;
        }
    } while (values != 0 && q < length_);
    if (values != 0) {
        return;
    }
    const TContinuation next = ExactAsciiEnd(q, Best(q, X12));
    At(p, X12) = {q - p + ContinuedRun(q, X12, next), codewords + next.Value};
}

void TChooser::FillEdifact(int p) {
    if (!IsEdifact(data_[p])) {
        return;
    }
    // A single byte is charged 2 plus the cheapest non-EDIFACT continuation, since the segment has
    // unlatched.
    int bestCost = p == length_ - 1 ? 2 : 2 + Best(p + 1, Ascii, true).Value;
    int bestRun = 1;
    // Groups of two and three bytes end the segment with their unlatch.
    for (int group = 2; group <= 3; ++group) {
        if (!(p + group < length_ && IsEdifact(data_[p + group - 1]))) {
            break;
        }
        // Groups of two or three bytes are charged 3 plus the continuation after them.
        const int cost = 3 + Best(p + group, Ascii, true).Value;
        if (cost < bestCost) {
            bestCost = cost;
            bestRun = group;
        }
    }
    // A full group of four needs a byte after it; it is charged 3 and may go on in EDIFACT without
    // an unlatch.
    if (p + 4 < length_ && IsEdifact(data_[p + 1]) && IsEdifact(data_[p + 2]) && IsEdifact(data_[p + 3])) {
        TContinuation next = Best(p + 4, Edifact);
        const int asciiCost = At(p + 4, Ascii).Cost;
        // With an exact end, an ASCII tail of one or two codewords after the group is taken if it
        // is cheaper.
        if (exact_ && (asciiCost == 1 || asciiCost == 2) && asciiCost < next.Value) {
            next = {asciiCost, Ascii};
        }
        if (3 + next.Value < bestCost) {
            bestCost = 3 + next.Value;
            bestRun = 4 + ContinuedRun(p + 4, Edifact, next);
        }
    }
    At(p, Edifact) = {bestRun, bestCost};
}

void TChooser::FillBase256(int p) {
    const TContinuation next = Best(p + 1, Base256);
    At(p, Base256) = {1 + ContinuedRun(p + 1, Base256, next), 1 + next.Value};
}

TIecEncodationChoice TChooser::Run() {
    // Going backwards makes sure every later cell that Best reads is already filled.
    for (int p = length_ - 1; p >= 0; --p) {
        FillAscii(p);
        FillC40Text(p, C40);
        FillC40Text(p, Text);
        FillX12(p);
        FillEdifact(p);
        FillBase256(p);
    }
    TIecEncodationChoice choice;
    choice.Letters.reserve(data_.size());
    int current = Ascii;
    for (int p = 0; p < length_;) {
        int chosen = -1;
        int chosenTotal = 0;
        for (int scheme = 0; scheme < SchemeCount; ++scheme) {
            const int cost = At(p, scheme).Cost;
            if (cost == 0) {
                continue;
            }
            const int total = cost + SwitchCost[current][scheme];
            // On equal totals the current scheme wins, and otherwise the earlier scheme in enum
            // order.
            if (chosen < 0 || total < chosenTotal || (total == chosenTotal && scheme == current)) {
                chosen = scheme;
                chosenTotal = total;
            }
        }
        if (p == 0) {
            // The count is the cell's cost alone, without the switch charge from ASCII.
            choice.CodewordCount = At(0, chosen).Cost;
        }
        const int run = At(p, chosen).Run;
        // Base 256 always has a cell, so a scheme is always chosen, and every cell's run is at
        // least one byte, so p always advances.
        choice.Letters.append(static_cast<std::size_t>(run), Letters[static_cast<std::size_t>(chosen)]);
        p += run;
        current = chosen;
    }
    return choice;
}

} // namespace

std::optional<TIecEncodationChoice> ChooseEncodation(std::span<const unsigned char> data, bool exact) {
    if (data.size() > static_cast<std::size_t>(IecLongestChoosableData)) {
        return std::nullopt;
    }
    return TChooser(data, exact).Run();
}

} // namespace fbarcode
