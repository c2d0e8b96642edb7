// Page numbering of a document before its output. Spool text is never
// handed to a printf-like function: the format is read here.
#include "conversion/compose/PageNumbering.h"

#include "conversion/UDmMotore.h"

#include <cstdlib>
#include <exception>

namespace conversion {
namespace {

// Bounds every width and precision: a pattern such as "%100d" gives no text, so the page falls
// back to the default wording.
constexpr int kMaxWidth = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a bounded run of digits at pos.
bool ReadCount(std::string_view text, std::size_t& pos, int& value) {
    // Digits are read from pos, and pos is left on the first non-digit. No digits at all give 0
    // and success, so "%.d" has precision 0. The read fails as soon as the value passes kMaxWidth,
    // which also keeps the int from overflowing.
    value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        if (value > kMaxWidth)
            return false;
        ++pos;
    }
    return true;
}

} // namespace

// Literal characters are copied through. Each '%' is read as flags, then width, then an optional
// "." precision, then a conversion letter. A pattern that ends inside a conversion, such as a
// trailing "%", gives no text.
std::optional<std::string> FormatPageNumber(std::string_view pattern, int number, int count) {
    std::string out;
    int used = 0;
    for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
        if (pattern[pos] != '%') {
            out += pattern[pos];
            continue;
        }
        ++pos;
        if (pos < pattern.size() && pattern[pos] == '%') {
            out += '%';
            continue;
        }
        bool left = false, zero = false, plus = false, blank = false;
        for (; pos < pattern.size(); ++pos) {
            const char c = pattern[pos];
            if (c == '-')
                left = true;
            else if (c == '0')
                zero = true;
            else if (c == '+')
                plus = true;
            else if (c == ' ')
                blank = true;
            else
                break;
        }
        int width = 0;
        int precision = -1;
        if (!ReadCount(pattern, pos, width))
            return std::nullopt;
        if (pos < pattern.size() && pattern[pos] == '.') {
            ++pos;
            if (!ReadCount(pattern, pos, precision))
                return std::nullopt;
        }
        if (pos >= pattern.size())
            return std::nullopt;
        const char conversion = pattern[pos];
        if (conversion != 'd' && conversion != 'i' && conversion != 'u' && conversion != 'D' &&
            conversion != 'I' && conversion != 'U')
            return std::nullopt;

        // Conversions alternate between page number and page count: "Pag. %d di %d" for page 2 of
        // 5 gives "Pag. 2 di 5", and a third "%d" would give 2 again.
        const long long value = used++ % 2 == 0 ? number : count;
        // The int is widened to long long before it is negated, so even the most negative int has
        // a positive magnitude.
        std::string digits = std::to_string(value < 0 ? -value : value);
        // Precision sets the minimum count of digits: "%.3d" with 7 gives "007".
        if (precision >= 0 && static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        std::string sign = value < 0 ? "-" : plus ? "+" : blank ? " " : "";
        const int length = static_cast<int>(sign.size() + digits.size());
        // With "-" the padding is spaces after the digits. With "0" and no precision it is zeros
        // between sign and digits, so "%05d" with -3 gives "-0003". Otherwise spaces go before the
        // sign.
        if (length < width) {
            const auto pad = static_cast<std::size_t>(width - length);
            if (left)
                digits.append(pad, ' ');
            else if (zero && precision < 0)
                digits.insert(0, pad, '0');
            else
                sign.insert(0, pad, ' ');
        }
        out += sign + digits;
    }
    return out;
}

// Any pattern FormatPageNumber rejects, such as "%x" on page 3 of 10, gives "Pag. 3/10".
std::string PageNumberText(std::string_view pattern, int number, int count) {
    if (auto text = FormatPageNumber(pattern, number, count))
        return *text;
    return "Pag. " + std::to_string(number) + "/" + std::to_string(count);
}

// Each page's "PageNumber" text layer has its own text taken as the pattern, with the 1-based page
// number and the total page count. The text is then overwritten, so a second call sees the already
// formatted text.
void TDMMotore::NumberPages(pageengine::TZorvPaintBox& box) {
    const int count = box.PagesCount();
    for (int p = 0; p < count; ++p) {
        try {
            const int index = box.LayerIndexOfNamePage(p, "PageNumber");
            // A page with no "PageNumber" layer ends the whole loop, so the pages after it keep
            // their text.
            if (index < 0)
                return;
            if (auto* layer = dynamic_cast<pageengine::TZorvGraphicText*>(&box.Layer(p, index)))
                layer->SetText(PageNumberText(layer->Text(), p + 1, count));
        } catch (const std::exception& error) {
            // An error on one page is logged, and numbering goes on with the next page.
            Log(0, std::string("Errore: ") + error.what());
        }
    }
}

} // namespace conversion
