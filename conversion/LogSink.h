#pragma once
// Where the conversion engine and its helpers write their messages: the
// service's day log. Level 0 is a general line, level 1 a detail line; debug
// lines are general lines the writer decides to send.
#include <string>

namespace conversion {

class TLogSink {
public:
    virtual ~TLogSink() = default;
    // Appends one line when the level is enabled; never fails.
    virtual void WriteLog(int level, const std::string& message) = 0;
};

} // namespace conversion
