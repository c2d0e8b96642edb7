#pragma once
// A log sink that keeps the lines, and spool files built in memory.
#include "conversion/LogSink.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class RecordingLog : public conversion::TLogSink {
public:
    void WriteLog(int level, const std::string& message) override { Lines.emplace_back(level, message); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& line : Lines)
            out.push_back(line.second);
        return out;
    }
    std::vector<std::pair<int, std::string>> Lines;
};

inline std::string Int32(std::int32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return out;
}

// The binary layout: an unused word, then header and body with their lengths.
inline std::string BinarySpool(const std::string& header, const std::string& body) {
    return Int32(7) + Int32(static_cast<std::int32_t>(header.size())) + header +
           Int32(static_cast<std::int32_t>(body.size())) + body;
}

} // namespace testsupport
