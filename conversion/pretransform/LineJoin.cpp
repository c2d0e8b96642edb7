#include "conversion/pretransform/LineJoin.h"

#include "core/Exception.h"

#include <algorithm>
#include <cstdint>

namespace conversion {
namespace {

// Far beyond any printer line; a template asking for more is damaged, and
// padding to it would only exhaust memory.
constexpr std::int64_t kLongestLine = 1 << 20;

} // namespace

std::string MergeWithPrevious(std::string_view previous, std::string_view line, int cl) {
    if (cl > kLongestLine)
        throw core::ConvertError("Caratteri per riga fuori misura: " + std::to_string(cl));
    const auto pad = static_cast<std::size_t>(std::max<std::int64_t>(
        0, static_cast<std::int64_t>(cl) - static_cast<std::int64_t>(previous.size())));
    std::string joined;
    joined.reserve(previous.size() + pad + line.size());
    joined.append(previous);
    joined.append(pad, ' ');
    joined.append(line);
    return joined;
}

} // namespace conversion
