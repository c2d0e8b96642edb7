#include "platform/pdf/HaruContentOperators.h"

#include <hpdf_error.h>
#include <hpdf_pages.h>
#include <hpdf_utils.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace platform::pdf {
namespace {

// The content stream of a page that is in one of the modes (inside a text
// object, a path) and has no pending error; null otherwise.
HPDF_Stream StreamIn(HPDF_Page page, HPDF_UINT16 modes) {
    if (page == nullptr || page->header.obj_class != (HPDF_OSUBCLASS_PAGE | HPDF_OCLASS_DICT))
        return nullptr;
    const auto* attr = static_cast<const HPDF_PageAttr_Rec*>(page->attr);
    if ((attr->gmode & modes) == 0 || HPDF_Error_GetCode(page->error) != HPDF_OK)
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
    parts.Whole = static_cast<std::int32_t>(value + 0.000005);
    parts.Fraction =
        static_cast<std::int32_t>(static_cast<HPDF_REAL>(value - parts.Whole + 0.000005) * 100000) % 100000;
    return parts;
}

// The number written: trailing zeros of the decimals and a bare point left
// out.
char* RealText(char* out, HPDF_REAL value) {
    const RealParts parts = Parts(value);
    if (parts.Negative)
        *out++ = '-';
    char digits[16];
    char* at = digits + sizeof digits;
    auto rest = parts.Whole;
    do {
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    for (; at < digits + sizeof digits; ++at)
        *out++ = *at;
    // Five decimals without their trailing zeros; none, and no point, for
    // a whole number.
    auto fraction = parts.Fraction;
    if (fraction > 0) {
        *out++ = '.';
        char* const decimals = out;
        for (int i = 4; i >= 0; --i) {
            decimals[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out += 5;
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

bool Write(HPDF_Stream stream, const char* bytes, std::size_t size) {
    return HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(bytes),
                             static_cast<HPDF_UINT>(size)) == HPDF_OK;
}

// Numbers separated by spaces, then the operator, as libharu writes them.
bool WriteNumbers(HPDF_Page page, HPDF_UINT16 mode, std::initializer_list<HPDF_REAL> numbers,
                  std::string_view op) {
    HPDF_Stream stream = StreamIn(page, mode);
    if (stream == nullptr)
        return false;
    std::array<char, 6 * (HPDF_REAL_LEN + 2) + 8> line;
    char* at = line.data();
    for (const HPDF_REAL value : numbers) {
        at = RealText(at, value);
        *at++ = ' ';
    }
    for (const char c : op)
        *at++ = c;
    *at++ = '\n';
    return Write(stream, line.data(), static_cast<std::size_t>(at - line.data()));
}

} // namespace

double WrittenReal(HPDF_REAL value) {
    const RealParts parts = Parts(value);
    const double read = parts.Whole + parts.Fraction / 100000.0;
    return parts.Negative ? -read : read;
}

bool WriteTextMatrix(HPDF_Page page, HPDF_REAL a, HPDF_REAL b, HPDF_REAL c, HPDF_REAL d, HPDF_REAL e,
                     HPDF_REAL f) {
    if ((a == 0 || d == 0) && (b == 0 || c == 0))
        return false;
    return WriteNumbers(page, HPDF_GMODE_TEXT_OBJECT, {a, b, c, d, e, f}, "Tm");
}

bool WriteTextPosition(HPDF_Page page, HPDF_REAL x, HPDF_REAL y) {
    return WriteNumbers(page, HPDF_GMODE_TEXT_OBJECT, {x, y}, "Td");
}

bool WriteHorizontalScaling(HPDF_Page page, HPDF_REAL percent) {
    if (!(percent >= HPDF_MIN_HORIZONTALSCALING && percent <= HPDF_MAX_HORIZONTALSCALING))
        return false;
    return WriteNumbers(page, HPDF_GMODE_PAGE_DESCRIPTION | HPDF_GMODE_TEXT_OBJECT, {percent}, "Tz");
}

bool WriteShowText(HPDF_Page page, std::string_view text) {
    HPDF_Stream stream = StreamIn(page, HPDF_GMODE_TEXT_OBJECT);
    if (stream == nullptr || text.empty() || text.size() > HPDF_LIMIT_MAX_STRING_LEN)
        return false;
    // At most four bytes a character, six around; a usual text fits the
    // buffer on the stack.
    std::array<char, 512> small;
    std::string large;
    const std::size_t most = text.size() * 4 + 6;
    if (most > small.size())
        large.resize(most);
    char* const escaped = most > small.size() ? large.data() : small.data();
    char* at = escaped;
    *at++ = '(';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            return false;
        if (kEscaped[c]) {
            at[0] = '\\';
            at[1] = static_cast<char>('0' + (c >> 6));
            at[2] = static_cast<char>('0' + ((c >> 3) & 7));
            at[3] = static_cast<char>('0' + (c & 7));
            at += 4;
        } else {
            *at++ = ch;
        }
    }
    for (const char c : std::string_view(") Tj\n"))
        *at++ = c;
    return Write(stream, escaped, static_cast<std::size_t>(at - escaped));
}

bool WriteRectangle(HPDF_Page page, HPDF_REAL x, HPDF_REAL y, HPDF_REAL width, HPDF_REAL height) {
    return WriteNumbers(page, HPDF_GMODE_PATH_OBJECT, {x, y, width, height}, "re");
}

} // namespace platform::pdf
