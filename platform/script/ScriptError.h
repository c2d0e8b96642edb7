#pragma once
// Failures of a script: what the interpreter raises while it reads or runs a
// program. The message carries the line; Text() is the failure alone.
#include "core/Exception.h"

#include <string>

namespace platform::script {

class TScriptError : public core::Exception {
public:
    TScriptError(std::string text, int line, std::string className = "Exception")
        : core::Exception(line > 0 ? "Line " + std::to_string(line) + ": " + text : text),
          text_(std::move(text)), className_(std::move(className)), line_(line) {}

    const std::string& Text() const noexcept { return text_; }
    // The script-visible class of the failure ("Exception", "EConvertError"...).
    const std::string& ClassName() const noexcept { return className_; }
    int Line() const noexcept { return line_; }

private:
    std::string text_;
    std::string className_;
    int line_;
};

// A failure raised inside the interpreter before its line is known; the
// evaluator turns it into a TScriptError at the statement that ran.
class TScriptFailure : public core::Exception {
public:
    explicit TScriptFailure(std::string text, std::string className = "EScriptError")
        : core::Exception(std::move(text)), className_(std::move(className)) {}
    const std::string& ClassName() const noexcept { return className_; }

private:
    std::string className_;
};

} // namespace platform::script
