#include "platform/sql/ConnectionString.h"

#include "platform/sql/SqlError.h"

namespace platform::sql {

namespace {

bool HasControl(const std::string& text) {
    for (unsigned char c : text)
        if (c < 32 || c == 127)
            return true;
    return false;
}

void CheckKeyword(const std::string& keyword) {
    if (keyword.empty() || keyword.find_first_of("=;{}[](),?*!@") != std::string::npos ||
        keyword.front() == ' ' || keyword.back() == ' ' || HasControl(keyword))
        throw SqlError("Invalid connection keyword \"" + keyword + "\"");
}

// Some drivers take a braced value literally, so only a value that would
// otherwise run into the next keyword is braced.
bool NeedsBraces(const std::string& value) {
    return value.find_first_of(";{}") != std::string::npos ||
           (!value.empty() && (value.front() == ' ' || value.back() == ' '));
}

} // namespace

std::string BuildConnectionString(const TConnectionAttributes& attributes) {
    std::string result;
    for (const auto& [keyword, value] : attributes) {
        CheckKeyword(keyword);
        // The value is not quoted in the message: it may be a password.
        if (HasControl(value))
            throw SqlError("Invalid value for connection keyword \"" + keyword + "\"");
        result += keyword;
        result += '=';
        if (!NeedsBraces(value)) {
            result += value + ';';
            continue;
        }
        result += '{';
        for (char c : value) {
            result += c;
            if (c == '}')
                result += '}';
        }
        result += "};";
    }
    return result;
}

} // namespace platform::sql
