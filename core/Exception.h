#pragma once
// The one base of every failure the system raises. Guards catch `Exception`
// and log `Message()`; the text is 8-bit Windows-1252 like all text inside.
#include <exception>
#include <string>

namespace core {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A value that cannot be converted (the class library's EConvertError).
class ConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file or stream that is damaged, truncated or claims more than it holds.
class ReadError : public Exception {
public:
    using Exception::Exception;
};

// An operating-system call that failed; the message carries the call's reason.
class OsError : public Exception {
public:
    using Exception::Exception;
};

} // namespace core
