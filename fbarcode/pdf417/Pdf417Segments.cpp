/*
 * Cuts a text into numeric, text and byte segments for PDF417 compaction. Digit runs longer than
 * LongestDigitRunInText become numeric segments, and the stretches between them are split into
 * maximal runs of text bytes and of other bytes. Merging passes then repeat until nothing changes.
 * Single bytes between texts join the text, texts of five bytes or more take in text and
 * single-byte neighbours, and byte segments take in bytes and texts shorter than five. A text made
 * only of digits that ends as one text segment of eight bytes or more becomes numeric.
 */
#include "fbarcode/pdf417/Pdf417Segments.h"

namespace fbarcode {
namespace {

constexpr int LongestDigitRunInText = 12;

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Bytes between numeric segments: maximal runs of text bytes and of others.
void CutTextAndBytes(const std::string& text, int start, int end, std::vector<TPdf417Segment>& segments) {
    int p = start;
    while (p < end) {
        const bool textRun = IsPdf417TextByte(static_cast<unsigned char>(text[static_cast<std::size_t>(p)]));
        int q = p + 1;
        while (q < end &&
               IsPdf417TextByte(static_cast<unsigned char>(text[static_cast<std::size_t>(q)])) == textRun) {
            ++q;
        }
        // Segments are appended contiguous and in order, which Join relies on.
        segments.push_back({textRun ? 'T' : 'B', p, q - p});
        p = q;
    }
}

// Joins the segments from `first` to `last` into one of `kind`.
void Join(std::vector<TPdf417Segment>& segments, std::size_t first, std::size_t last, char kind) {
    TPdf417Segment& joined = segments[first];
    const TPdf417Segment& end = segments[last];
    joined.Kind = kind;
    // Because segments are contiguous, the joined length runs from the first segment's start to
    // the end of the last.
    joined.Length = end.Start + end.Length - joined.Start;
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(first + 1),
                   segments.begin() + static_cast<std::ptrdiff_t>(last + 1));
}

// A single byte between two texts that together have three bytes or more.
bool JoinShortBytes(std::vector<TPdf417Segment>& segments) {
    for (std::size_t i = 1; i + 1 < segments.size(); ++i) {
        const TPdf417Segment& before = segments[i - 1];
        const TPdf417Segment& after = segments[i + 1];
        if (segments[i].Kind == 'B' && segments[i].Length == 1 && before.Kind == 'T' && after.Kind == 'T' &&
            before.Length + after.Length >= 3) {
            Join(segments, i - 1, i + 1, 'T');
            return true;
        }
    }
    return false;
}

// A segment of `kind` that takes in the neighbours `absorbs` accepts, both
// judged before either is taken in.
template <typename Absorbs> bool Grow(std::vector<TPdf417Segment>& segments, char kind, Absorbs absorbs) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].Kind != kind || (kind == 'T' && segments[i].Length < 5)) {
            continue;
        }
        // Both neighbours are judged before the join, so taking one neighbour cannot make the
        // other acceptable in the same step.
        const bool takePrevious = i > 0 && absorbs(segments[i - 1]);
        const bool takeNext = i + 1 < segments.size() && absorbs(segments[i + 1]);
        if (takePrevious || takeNext) {
            Join(segments, takePrevious ? i - 1 : i, takeNext ? i + 1 : i, kind);
            return true;
        }
    }
    return false;
}

} // namespace

bool IsPdf417TextByte(unsigned char byte) {
    return (byte >= 32 && byte <= 126) || byte == 13 || byte == 10 || byte == 9;
}

std::vector<TPdf417Segment> CutPdf417Segments(const std::string& text) {
    const int length = static_cast<int>(text.size());
    std::vector<TPdf417Segment> segments;
    int cutFrom = 0;
    for (int p = 0; p < length;) {
        if (!IsDigit(static_cast<unsigned char>(text[static_cast<std::size_t>(p)]))) {
            ++p;
            continue;
        }
        int q = p;
        while (q < length && IsDigit(static_cast<unsigned char>(text[static_cast<std::size_t>(q)]))) {
            ++q;
        }
        // Shorter digit runs stay inside the text between numeric segments. "AB" followed by 13
        // digits gives T at 0 of length 2 and N at 2 of length 13.
        if (q - p > LongestDigitRunInText) {
            CutTextAndBytes(text, cutFrom, p, segments);
            segments.push_back({'N', p, q - p});
            cutFrom = q;
        }
        p = q;
    }
    CutTextAndBytes(text, cutFrom, length, segments);

    // Each pass restarts its scan after a single join and loops until no join is left.
    while (JoinShortBytes(segments)) {
    }
    while (Grow(segments, 'T',
                [](const TPdf417Segment& s) { return s.Kind == 'T' || (s.Kind == 'B' && s.Length == 1); })) {
    }
    while (Grow(segments, 'B',
                [](const TPdf417Segment& s) { return s.Kind == 'B' || (s.Kind == 'T' && s.Length < 5); })) {
    }

    if (segments.size() == 1 && segments[0].Kind == 'T' && segments[0].Length >= 8) {
        bool digits = true;
        for (char c : text) {
            digits = digits && IsDigit(static_cast<unsigned char>(c));
        }
        if (digits) {
            segments[0].Kind = 'N';
        }
    }
    return segments;
}

} // namespace fbarcode
