#include "core/LogText.h"

#include "core/Win1252.h"

namespace core {
namespace {

// Shift out and shift in: a span in another character set. Both are control
// characters, which ShownDiskName never leaves inside a span.
constexpr char kSpanStart = '\x0E';
constexpr char kSpanEnd = '\x0F';

bool IsControl(unsigned char c) {
    return c < 32 || c == 127;
}

// A C1 control (U+0080 to U+009F) in UTF-8: some viewers take U+0085 for a
// line break.
bool IsC1Control(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0xF];
}

// The length of the well-formed UTF-8 sequence of more than one byte that
// starts at text[i] (no overlong forms, no surrogates, nothing above
// U+10FFFF); 0 when there is none.
std::size_t MultiByteSequence(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// Bytes where they are UTF-8; control characters (C1 ones too) and any other
// byte as \xNN, and the backslash as \\, so that every name has a text of
// its own.
std::string SafeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if (IsControl(c))
                AppendEscaped(out, c);
            else if (c == '\\')
                out += "\\\\";
            else
                out += static_cast<char>(c);
            ++i;
        } else if (IsC1Control(bytes, i)) {
            AppendEscaped(out, c);
            AppendEscaped(out, static_cast<unsigned char>(bytes[i + 1]));
            i += 2;
        } else if (const std::size_t length = MultiByteSequence(bytes, i); length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            AppendEscaped(out, c);
            ++i;
        }
    }
    return out;
}

// Whether SafeUtf8 can have written the text: UTF-8 without controls, each
// backslash starting \\ or \xNN.
bool IsSafeUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\\')
                i += 2;
            else if (i + 3 < text.size() && text[i + 1] == 'x' && IsUpperHex(text[i + 2]) &&
                     IsUpperHex(text[i + 3]))
                i += 4;
            else
                return false;
        } else if (c < 0x80) {
            if (IsControl(c))
                return false;
            ++i;
        } else if (const std::size_t length = MultiByteSequence(text, i);
                   length > 0 && !IsC1Control(text, i)) {
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

// The span that starts at message[start] (a start mark) when it is one
// ShownDiskName can have made: its content, else nothing.
bool SpanAt(std::string_view message, std::size_t start, std::string_view& content) {
    const std::size_t end = message.find(kSpanEnd, start + 1);
    if (end == std::string_view::npos)
        return false;
    content = message.substr(start + 1, end - start - 1);
    return IsSafeUtf8(content);
}

} // namespace

std::string ShownDiskName(std::string_view diskName) {
    const std::string inside = Utf8ToWin1252(diskName);
    // A name with a backslash or a C1 control goes as a span, which escapes
    // them: a name that holds the text "\xE8" and one that holds the byte
    // 0xE8 give different lines.
    const bool plain = diskName.find('\\') == std::string_view::npos &&
                       inside.find_first_of("\x81\x8D\x8F\x90\x9D") == std::string::npos;
    if (plain && Win1252ToUtf8(inside) == diskName)
        return inside;
    return kSpanStart + SafeUtf8(diskName) + kSpanEnd;
}

std::string LogLineText(std::string_view message) {
    std::string out;
    out.reserve(message.size() + message.size() / 4);
    std::size_t i = 0;
    while (i < message.size()) {
        const auto c = static_cast<unsigned char>(message[i]);
        std::string_view span;
        if (message[i] == kSpanStart && SpanAt(message, i, span)) {
            out.append(span);
            i += span.size() + 2;
            continue;
        }
        // The five codes Windows-1252 leaves undefined are C1 controls.
        if (IsControl(c) || (c >= 0x80 && Win1252ToUnicode(c) < 0xA0))
            AppendEscaped(out, c);
        else
            out += Win1252ToUtf8(message.substr(i, 1));
        ++i;
    }
    return out;
}

} // namespace core
