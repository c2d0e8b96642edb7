#pragma once
// Page numbers: the text of a "PageNumber" layer is a format whose integer
// conversions receive the page number and the page count.
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// Formats pattern with the page number and the page count. Conversions are
// "%d" (also "%i", "%u", with flags "-", "0", "+", blank, a width and a
// precision); they take the number, the count, the number, ... in turn;
// "%%" is a percent sign. Any other conversion gives no text.
std::optional<std::string> FormatPageNumber(std::string_view pattern, int number, int count);

// The page's text: the format's result, or "Pag. n/count" when the format
// fails.
std::string PageNumberText(std::string_view pattern, int number, int count);

} // namespace conversion
