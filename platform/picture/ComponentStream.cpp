/*
 * Converts a streamed component that holds only binary properties between its binary form and its
 * text form. Writing builds the bytes straight from a TStreamedComponent, and reading walks them
 * with a core::ByteReader built with the "Invalid stream format" message. Text is parsed by
 * TextParser into a TStreamedComponent and then written out by WriteComponentBinary, while binary
 * is read into the same struct before it is printed, so both directions pass through it.
 */
#include "platform/picture/ComponentStream.h"

#include "core/ByteReader.h"
#include "core/Exception.h"

namespace platform::picture {

namespace {

// Written without its terminating zero, since std::string takes it as a C string; the reader
// compares the first four bytes against it.
constexpr char signature[] = "TPF0";
// The value tag of a binary property, the only kind of value this code reads or writes.
constexpr std::uint8_t vaBinary = 10;
const char* const invalidStream = "Invalid stream format";

void PutShortString(std::string& out, const std::string& s) {
    // A name's length goes in one byte, so 255 is the longest name that can be written.
    if (s.size() > 255)
        throw core::Exception("Name too long for a component stream");
    out.push_back(static_cast<char>(s.size()));
    out += s;
}

std::string ShortString(core::ByteReader& in) {
    // A count byte and then that many bytes; a zero count gives the empty string that ends the
    // property list.
    return std::string(in.Bytes(in.U8()));
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
int HexValue(char c) {
    // Called only on hex digits; OR-ing with 0x20 lowers a letter, so 'B' and 'b' both give 'b' -
    // 'a' + 10 = 11.
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}
bool IsBreak(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

class TextParser {
public:
    explicit TextParser(std::string_view text) : text_(text) {}

    void SkipSpace() {
        // Every byte up to and including space counts as blank, so tabs and control characters are
        // skipped too.
        while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ')
            ++pos_;
    }
    std::string Name() {
        SkipSpace();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_]))
            ++pos_;
        if (start == pos_)
            throw core::ReadError("Identifier expected");
        return std::string(text_.substr(start, pos_ - start));
    }
    void Expect(char c) {
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != c)
            throw core::ReadError(std::string("'") + c + "' expected");
        ++pos_;
    }
    bool AtEnd() {
        SkipSpace();
        return pos_ >= text_.size();
    }
    // Hex digit pairs up to the closing brace.
    std::string Binary() {
        Expect('{');
        std::string bytes;
        for (;;) {
            // Inside the braces only spaces and line breaks may separate runs of digits; a tab is
            // neither a digit nor a break, so it fails the check below.
            while (pos_ < text_.size() && IsBreak(text_[pos_]))
                ++pos_;
            if (pos_ >= text_.size())
                throw core::ReadError("Invalid binary value");
            if (text_[pos_] == '}') {
                ++pos_;
                return bytes;
            }
            const std::size_t start = pos_;
            while (pos_ < text_.size() && IsHex(text_[pos_]))
                ++pos_;
            const std::size_t run = pos_ - start;
            // Digits pair up only within a run, so "AB CD" gives two bytes but "ABC D" fails.
            if (run == 0 || run % 2 != 0)
                throw core::ReadError("Invalid binary value");
            for (std::size_t i = start; i < pos_; i += 2)
                bytes.push_back(static_cast<char>(HexValue(text_[i]) * 16 + HexValue(text_[i + 1])));
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

void AppendHexLines(std::string& out, std::string_view bytes, const std::string& indent) {
    static const char digits[] = "0123456789ABCDEF";
    // 32 bytes make 64 hex digits, one line's worth. A shorter value stays on the brace's line
    // with no break, and a longer one starts each line with a break and the indent; for example,
    // 40 bytes give a line of 64 digits and a line of 16.
    const bool multiLine = bytes.size() >= 32;
    for (std::size_t i = 0; i < bytes.size(); i += 32) {
        if (multiLine)
            out += "\r\n" + indent;
        const std::size_t end = std::min(bytes.size(), i + 32);
        for (std::size_t j = i; j < end; ++j) {
            const auto b = static_cast<unsigned char>(bytes[j]);
            out.push_back(digits[b >> 4]);
            out.push_back(digits[b & 0xF]);
        }
    }
}

} // namespace

std::string WriteComponentBinary(const TStreamedComponent& component) {
    std::string out = signature;
    PutShortString(out, component.ClassName);
    PutShortString(out, component.Name);
    for (const auto& [name, bytes] : component.Properties) {
        PutShortString(out, name);
        out.push_back(static_cast<char>(vaBinary));
        // The count is written little-endian, so a value of 300 bytes gets the count bytes 2C 01
        // 00 00.
        const auto size = static_cast<std::uint32_t>(bytes.size());
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
        out += bytes;
    }
    // The first zero is an empty name that ends the properties; the second ends the list of
    // children, which is always empty here.
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

TStreamedComponent ReadComponentBinary(std::string_view binary) {
    core::ByteReader in(binary, invalidStream);
    // Anything other than "TPF0" fails with the stream's message.
    if (in.Bytes(4) != signature)
        in.Fail();
    TStreamedComponent component;
    component.ClassName = ShortString(in);
    component.Name = ShortString(in);
    for (;;) {
        std::string name = ShortString(in);
        if (name.empty())
            break;
        // Each value must carry tag 10, because no other tag is understood.
        if (in.U8() != vaBinary)
            throw core::ReadError("Property " + name + " holds no binary value");
        const std::uint32_t size = in.U32();
        component.Properties.emplace_back(std::move(name), std::string(in.Bytes(size)));
    }
    // A non-zero byte here would start a child component, which this reader cannot hold.
    if (in.U8() != 0)
        throw core::ReadError("Unexpected child component");
    return component;
}

std::string ObjectBinaryToText(std::string_view binary) {
    const TStreamedComponent component = ReadComponentBinary(binary);
    // An empty object name leaves out "Name: ", which gives "object Class".
    std::string text =
        "object " + (component.Name.empty() ? "" : component.Name + ": ") + component.ClassName + "\r\n";
    for (const auto& [name, bytes] : component.Properties) {
        text += "  " + name + " = {";
        AppendHexLines(text, bytes, "    ");
        text += "}\r\n";
    }
    text += "end\r\n";
    return text;
}

std::string ObjectTextToBinary(std::string_view text) {
    TextParser parser(text);
    if (parser.Name() != "object")
        throw core::ReadError("'object' expected");
    TStreamedComponent component;
    // The text must give both an object name and a class, with a colon between them; Name throws
    // when an identifier is missing.
    component.Name = parser.Name();
    parser.Expect(':');
    component.ClassName = parser.Name();
    for (;;) {
        std::string name = parser.Name();
        // "end" is read as an ordinary name, so a property called end would close the object
        // instead.
        if (name == "end")
            break;
        parser.Expect('=');
        component.Properties.emplace_back(std::move(name), parser.Binary());
    }
    // Only blanks may follow "end".
    if (!parser.AtEnd())
        throw core::ReadError("Text after 'end'");
    return WriteComponentBinary(component);
}

} // namespace platform::picture
