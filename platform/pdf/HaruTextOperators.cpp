/*
 * Writes libharu text operators straight into a page's content stream, formatted as libharu
 * formats them. Each public function gets the stream through TextObjectStream, so it writes only
 * while the page is inside a text object with no pending error, and answers false otherwise.
 * WriteNumbers serves the matrix and position operators, and WriteShowText builds a literal string
 * with octal escapes.
 */
#include "platform/pdf/HaruTextOperators.h"

#include <hpdf_error.h>
#include <hpdf_pages.h>
#include <hpdf_utils.h>

#include <array>
#include <initializer_list>
#include <string>

namespace platform::pdf {
namespace {

// The content stream of a page that is inside a text object and has no
// pending error; null otherwise.
HPDF_Stream TextObjectStream(HPDF_Page page) {
    // The class check keeps the attr of an object that is not a page from being read as page
    // attributes.
    if (page == nullptr || page->header.obj_class != (HPDF_OSUBCLASS_PAGE | HPDF_OCLASS_DICT))
        return nullptr;
    const auto* attr = static_cast<const HPDF_PageAttr_Rec*>(page->attr);
    if (attr->gmode != HPDF_GMODE_TEXT_OBJECT || HPDF_Error_GetCode(page->error) != HPDF_OK)
        return nullptr;
    return attr->stream;
}

bool Write(HPDF_Stream stream, const char* bytes, std::size_t size) {
    return HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(bytes),
                             static_cast<HPDF_UINT>(size)) == HPDF_OK;
}

// Numbers separated by spaces, then the operator, as libharu writes them.
bool WriteNumbers(HPDF_Page page, std::initializer_list<HPDF_REAL> numbers, std::string_view op) {
    HPDF_Stream stream = TextObjectStream(page);
    if (stream == nullptr)
        return false;
    // Room for up to six numbers, each followed by a blank, plus the operator and newline; end
    // keeps the last byte out of HPDF_FToA's reach.
    std::array<char, 6 * (HPDF_REAL_LEN + 2) + 8> line;
    char* at = line.data();
    char* const end = line.data() + line.size() - 1;
    for (const HPDF_REAL value : numbers) {
        at = HPDF_FToA(at, value, end);
        *at++ = ' ';
    }
    for (const char c : op)
        *at++ = c;
    *at++ = '\n';
    return Write(stream, line.data(), static_cast<std::size_t>(at - line.data()));
}

} // namespace

bool WriteTextMatrix(HPDF_Page page, HPDF_REAL a, HPDF_REAL b, HPDF_REAL c, HPDF_REAL d, HPDF_REAL e,
                     HPDF_REAL f) {
    // False when a or d is zero and b or c is zero as well, which makes ad − bc zero; for example,
    // a=2, b=0, c=3, d=0 is refused.
    if ((a == 0 || d == 0) && (b == 0 || c == 0))
        return false;
    return WriteNumbers(page, {a, b, c, d, e, f}, "Tm");
}

bool WriteTextPosition(HPDF_Page page, HPDF_REAL x, HPDF_REAL y) {
    return WriteNumbers(page, {x, y}, "Td");
}

bool WriteShowText(HPDF_Page page, std::string_view text) {
    HPDF_Stream stream = TextObjectStream(page);
    if (stream == nullptr || text.empty() || text.size() > HPDF_LIMIT_MAX_STRING_LEN)
        return false;
    std::string escaped;
    escaped.reserve(text.size() + 8);
    escaped.push_back('(');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // A NUL byte refuses the whole text, and nothing has been written yet.
        if (c == 0)
            return false;
        if (HPDF_NEEDS_ESCAPE(c)) {
            escaped.push_back('\\');
            // Three octal digits, high first: 0xE9 (233) gives \351.
            escaped.push_back(static_cast<char>('0' + (c >> 6)));
            escaped.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
            escaped.push_back(static_cast<char>('0' + (c & 7)));
        } else {
            escaped.push_back(ch);
        }
    }
    escaped += ") Tj\n";
    return Write(stream, escaped.data(), escaped.size());
}

} // namespace platform::pdf
