#pragma once
// What the harnesses share: a scratch folder of the process, files written
// into it, and the guard that tells an answer from a find.
#include "conversion/LogSink.h"
#include "core/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The process's own scratch folder, with its trailing "/"; removed at exit.
const std::string& ScratchFolder();
// Writes bytes as a file of the scratch folder; its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The engine's log, dropped.
struct TNullLog : conversion::TLogSink {
    void WriteLog(int, const std::string&) override {}
};

// Runs a reader; its own failures are answers.
template <typename Body> int Guarded(Body body) {
    try {
        body();
    } catch (const core::Exception&) {
    }
    return 0;
}

} // namespace fuzz
