/*
 * Cuts the text of one fixed column range out of a line, clamping a negative first column to zero
 * and cutting the result short at the line's end.
 */
#include "conversion/spool/LineField.h"

#include <algorithm>
#include <cstdint>

namespace conversion {

std::string CutLineField(std::string_view line, int da, int a) {
    // Worked in 64 bits so that a - da + 1 cannot overflow int. Example: da=2, a=5 on "abcdefg"
    // gives "cdef"; da=5, a=2 gives an empty string.
    const std::int64_t count = static_cast<std::int64_t>(a) - da + 1;
    const std::int64_t start = std::max<std::int64_t>(da, 0);
    const auto size = static_cast<std::int64_t>(line.size());
    if (count <= 0 || start >= size)
        return {};
    return std::string(line.substr(static_cast<std::size_t>(start),
                                   static_cast<std::size_t>(std::min(count, size - start))));
}

} // namespace conversion
