#include "conversion/pretransform/LineJoin.h"

#include "core/Exception.h"

#include <cstdint>

namespace conversion {
namespace {

// Far beyond any printer line. Only the join onto an empty line pads to CL
// itself; a template asking for more there is damaged, and padding to it
// would only exhaust memory.
constexpr std::int64_t kLongestLine = 1 << 20;

std::size_t BlanksBetween(std::string_view previous, int cl) {
    if (previous.empty()) {
        // No length to take the remainder by: the line starts at column CL.
        if (cl > kLongestLine)
            throw core::ConvertError("Caratteri per riga fuori misura: " + std::to_string(cl));
        return cl > 0 ? static_cast<std::size_t>(cl) : 0;
    }
    // The remainder takes the sign of CL, so a negative CL adds no blanks;
    // it is always shorter than the previous line.
    const std::int64_t remainder = static_cast<std::int64_t>(cl) % static_cast<std::int64_t>(previous.size());
    return remainder > 0 ? static_cast<std::size_t>(remainder) : 0;
}

} // namespace

std::string MergeWithPrevious(std::string_view previous, std::string_view line, int cl) {
    const std::size_t blanks = BlanksBetween(previous, cl);
    std::string joined;
    joined.reserve(previous.size() + blanks + line.size());
    joined.append(previous);
    joined.append(blanks, ' ');
    joined.append(line);
    return joined;
}

} // namespace conversion
