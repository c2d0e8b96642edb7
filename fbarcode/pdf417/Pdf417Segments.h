#pragma once
// How the PDF417 encoder cuts a text into numeric, text and byte segments.
#include <string>
#include <vector>

namespace fbarcode {

struct TPdf417Segment {
    char Kind; // 'N' numeric, 'T' text, 'B' byte
    int Start;
    int Length;

    bool operator==(const TPdf417Segment&) const = default;
};

// Whether text compaction holds the byte without a byte shift.
bool IsPdf417TextByte(unsigned char byte);

std::vector<TPdf417Segment> CutPdf417Segments(const std::string& text);

} // namespace fbarcode
