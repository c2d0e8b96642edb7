#include "platform/pdf/HaruContentOperators.h"

#include "platform/pdf/HaruContentStream.h"

#include <hpdf_error.h>
#include <hpdf_pages.h>
#include <hpdf_utils.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace platform::pdf {
namespace {

// The content stream of a page that is in one of the modes (inside a text
// object, a path) and has no pending error; null otherwise.
HPDF_Stream StreamIn(HPDF_Page page, HPDF_UINT16 modes) {
    if (page == nullptr || page->header.obj_class != (HPDF_OSUBCLASS_PAGE | HPDF_OCLASS_DICT))
        return nullptr;
    const auto* attr = static_cast<const HPDF_PageAttr_Rec*>(page->attr);
    if ((attr->gmode & modes) == 0 || page->error == nullptr || page->error->error_no != HPDF_OK)
        return nullptr;
    return attr->stream;
}

// A real number as libharu takes it apart to write it: clamped to its
// limits, its whole part and five decimals. The arithmetic is libharu's own,
// float for float, so the digits come out the same.
struct RealParts {
    bool Negative = false;
    std::int32_t Whole = 0;
    std::int32_t Fraction = 0; // a carry into the whole part is dropped, as libharu drops it

    // The number a reader finds in the text.
    double Read() const {
        const double read = Whole + Fraction / 100000.0;
        return Negative ? -read : read;
    }
};

RealParts Parts(HPDF_REAL value) {
    if (value > HPDF_LIMIT_MAX_REAL)
        value = HPDF_LIMIT_MAX_REAL;
    else if (value < HPDF_LIMIT_MIN_REAL)
        value = HPDF_LIMIT_MIN_REAL;
    RealParts parts;
    if (value < 0) {
        parts.Negative = true;
        value = -value;
    }
    // A whole number keeps no decimals: its fraction, 0.000005 times
    // 100000, stays below one.
    const auto whole = static_cast<std::int32_t>(value);
    if (static_cast<HPDF_REAL>(whole) == value) {
        parts.Whole = whole;
        return parts;
    }
    parts.Whole = static_cast<std::int32_t>(value + 0.000005);
    parts.Fraction =
        static_cast<std::int32_t>(static_cast<HPDF_REAL>(value - parts.Whole + 0.000005) * 100000) % 100000;
    return parts;
}

constexpr std::array<char, 200> kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (int i = 0; i < 100; ++i) {
        digits[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        digits[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

char* TwoDigits(char* out, std::uint32_t value) {
    std::memcpy(out, kTwoDigits.data() + 2 * value, 2);
    return out + 2;
}

// The whole part of a number; up to five digits after the clamping.
char* WholeText(char* out, std::int32_t value) {
    if (value < 0 || value >= 100000) {
        // Not the result of the clamping; written as libharu would all the same.
        char digits[16];
        char* at = digits + sizeof digits;
        do {
            *--at = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        const auto count = static_cast<std::size_t>(digits + sizeof digits - at);
        std::memcpy(out, at, count);
        return out + count;
    }
    const auto v = static_cast<std::uint32_t>(value);
    if (v < 10) {
        *out = static_cast<char>('0' + v);
        return out + 1;
    }
    if (v < 100)
        return TwoDigits(out, v);
    if (v < 1000) {
        *out = static_cast<char>('0' + v / 100);
        return TwoDigits(out + 1, v % 100);
    }
    if (v < 10000)
        return TwoDigits(TwoDigits(out, v / 100), v % 100);
    *out = static_cast<char>('0' + v / 10000);
    return TwoDigits(TwoDigits(out + 1, v / 100 % 100), v % 100);
}

// The number written: trailing zeros of the decimals and a bare point left
// out.
char* RealText(char* out, const RealParts& parts) {
    if (parts.Negative)
        *out++ = '-';
    out = WholeText(out, parts.Whole);
    // Five decimals without their trailing zeros; none, and no point, for
    // a whole number.
    if (parts.Fraction > 0) {
        const auto fraction = static_cast<std::uint32_t>(parts.Fraction);
        *out++ = '.';
        out = TwoDigits(TwoDigits(out, fraction / 1000), fraction / 10 % 100);
        *out++ = static_cast<char>('0' + fraction % 10);
        while (out[-1] == '0')
            --out;
    }
    return out;
}

// Which bytes libharu writes as an octal escape inside a string.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (unsigned c = 0; c < escaped.size(); ++c)
        escaped[c] = HPDF_NEEDS_ESCAPE(c);
    return escaped;
}();

// A character of a string as libharu writes it, escaped or not; null for a
// NUL, which ends a string for libharu.
char* EscapedCharacter(char* out, unsigned char c) {
    if (!kEscaped[c]) {
        *out = static_cast<char>(c);
        return out + 1;
    }
    if (c == 0)
        return nullptr;
    out[0] = '\\';
    out[1] = static_cast<char>('0' + (c >> 6));
    out[2] = static_cast<char>('0' + ((c >> 3) & 7));
    out[3] = static_cast<char>('0' + (c & 7));
    return out + 4;
}

// At most the bytes that NumbersText writes for N numbers: a sign, the ten
// digits an int32 can have (five once clamped), a point and five decimals,
// and a space each, then the operator.
constexpr std::size_t NumbersRoom(std::size_t n) {
    return n * 18 + 3;
}

// Numbers separated by spaces, then the two letters of the operator, as
// libharu writes them; written receives the parts of each number.
template <std::size_t N>
char* NumbersText(char* at, const std::array<HPDF_REAL, N>& numbers, const char (&op)[3],
                  std::array<RealParts, N>& written) {
    for (std::size_t i = 0; i < N; ++i) {
        written[i] = Parts(numbers[i]);
        at = RealText(at, written[i]);
        *at++ = ' ';
    }
    at[0] = op[0];
    at[1] = op[1];
    at[2] = '\n';
    return at + 3;
}

template <std::size_t N>
bool WriteNumbers(HPDF_Page page, HPDF_UINT16 mode, const std::array<HPDF_REAL, N>& numbers,
                  const char (&op)[3], std::array<RealParts, N>& written) {
    HPDF_Stream stream = StreamIn(page, mode);
    if (stream == nullptr)
        return false;
    ContentRun run(stream, NumbersRoom(N));
    return run.Finish(NumbersText(run.Begin(), numbers, op, written));
}

// Whether libharu writes the string: not empty, not too long (a NUL is found
// while it is written).
bool ShowableText(std::string_view text) {
    return !text.empty() && text.size() <= HPDF_LIMIT_MAX_STRING_LEN;
}

// At most the bytes that ShowText writes: four a character, six around.
std::size_t ShowTextRoom(std::string_view text) {
    return text.size() * 4 + 6;
}

// "(text) Tj" with the string escaped as libharu escapes it; null where the
// text holds a NUL.
char* ShowText(char* at, std::string_view text) {
    *at++ = '(';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    // Eight characters at a time, copied as they are where none of them is
    // escaped.
    for (; end - p >= 8; p += 8) {
        if (!(kEscaped[p[0]] | kEscaped[p[1]] | kEscaped[p[2]] | kEscaped[p[3]] | kEscaped[p[4]] |
              kEscaped[p[5]] | kEscaped[p[6]] | kEscaped[p[7]])) {
            std::memcpy(at, p, 8);
            at += 8;
            continue;
        }
        for (int i = 0; i < 8; ++i)
            if ((at = EscapedCharacter(at, p[i])) == nullptr)
                return nullptr;
    }
    for (; p != end; ++p)
        if ((at = EscapedCharacter(at, *p)) == nullptr)
            return nullptr;
    std::memcpy(at, ") Tj\n", 5);
    return at + 5;
}

bool TakesHorizontalScaling(HPDF_REAL percent) {
    return percent >= HPDF_MIN_HORIZONTALSCALING && percent <= HPDF_MAX_HORIZONTALSCALING;
}

} // namespace

double WrittenReal(HPDF_REAL value) {
    return Parts(value).Read();
}

bool WriteTextMatrix(HPDF_Page page, HPDF_REAL a, HPDF_REAL b, HPDF_REAL c, HPDF_REAL d, HPDF_REAL e,
                     HPDF_REAL f, WrittenPair* place) {
    if ((a == 0 || d == 0) && (b == 0 || c == 0))
        return false;
    std::array<RealParts, 6> parts;
    if (!WriteNumbers<6>(page, HPDF_GMODE_TEXT_OBJECT, {a, b, c, d, e, f}, "Tm", parts))
        return false;
    if (place != nullptr)
        *place = {parts[4].Read(), parts[5].Read()};
    return true;
}

bool WriteTextPosition(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, WrittenPair* move) {
    std::array<RealParts, 2> parts;
    if (!WriteNumbers<2>(page, HPDF_GMODE_TEXT_OBJECT, {x, y}, "Td", parts))
        return false;
    if (move != nullptr)
        *move = {parts[0].Read(), parts[1].Read()};
    return true;
}

bool WriteHorizontalScaling(HPDF_Page page, HPDF_REAL percent) {
    if (!TakesHorizontalScaling(percent))
        return false;
    std::array<RealParts, 1> parts;
    return WriteNumbers<1>(page, HPDF_GMODE_PAGE_DESCRIPTION | HPDF_GMODE_TEXT_OBJECT, {percent}, "Tz",
                           parts);
}

bool WriteShowText(HPDF_Page page, std::string_view text) {
    HPDF_Stream stream = StreamIn(page, HPDF_GMODE_TEXT_OBJECT);
    if (stream == nullptr || !ShowableText(text))
        return false;
    ContentRun run(stream, ShowTextRoom(text));
    char* const end = ShowText(run.Begin(), text);
    return end != nullptr && run.Finish(end);
}

bool WriteTextLine(HPDF_Page page, const HPDF_REAL* percent, HPDF_REAL x, HPDF_REAL y, std::string_view text,
                   WrittenPair* move) {
    if ((percent != nullptr && !TakesHorizontalScaling(*percent)) || !ShowableText(text))
        return false;
    HPDF_Stream stream = StreamIn(page, HPDF_GMODE_TEXT_OBJECT);
    if (stream == nullptr)
        return false;
    ContentRun run(stream, NumbersRoom(1) + NumbersRoom(2) + ShowTextRoom(text));
    char* at = run.Begin();
    if (percent != nullptr) {
        std::array<RealParts, 1> scaling;
        at = NumbersText<1>(at, {*percent}, "Tz", scaling);
    }
    std::array<RealParts, 2> parts;
    at = ShowText(NumbersText<2>(at, {x, y}, "Td", parts), text);
    if (at == nullptr || !run.Finish(at))
        return false;
    if (move != nullptr)
        *move = {parts[0].Read(), parts[1].Read()};
    return true;
}

bool WriteRectangle(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, HPDF_REAL width, HPDF_REAL height) {
    std::array<RealParts, 4> parts;
    return WriteNumbers<4>(page, HPDF_GMODE_PATH_OBJECT, {x, y, width, height}, "re", parts);
}

} // namespace platform::pdf
