/*
 * These helpers work on ASCII only. Blanks are bytes up to 32, and case folding touches only a to
 * z and A to Z, so bytes above 127 of Windows-1252 or UTF-8 text pass through unchanged.
 */
#include "core/Text.h"

namespace core {
namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string TrimLeft(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    return std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

// The right end is found first, so the left scan stops there and all-blank text gives empty text.
std::string Trim(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    std::size_t first = 0;
    while (first < end && IsBlank(text[first]))
        ++first;
    return std::string(text.substr(first, end - first));
}

// Empty text counts as blank.
bool IsBlank(std::string_view text) {
    for (const char c : text)
        if (!IsBlank(c))
            return false;
    return true;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Upper(c);
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// Bytes are compared exactly, case included, as unsigned values, so bytes above 127 sort after
// ASCII. On a shared prefix the shorter text sorts first: "ab" against "abc" gives -1.
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) {
    // Different lengths can never match, since folding maps each byte to one byte.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

} // namespace core
