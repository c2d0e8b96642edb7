/*
 * Lines split at their first "=": "a=b=c" gives the name "a" and the value "b=c". Values finds the
 * line with IndexOfName, scanning from the top, then reads it with ValueOf.
 */
#include "core/NameValueList.h"

#include "core/Text.h"

namespace core {

std::string NameOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(0, eq));
}

std::string ValueOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

int IndexOfName(const TStringList& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t eq = line.find('=');
        // SameText folds only a to z. A line "=x" has an empty name, so an empty key matches it.
        if (eq != std::string_view::npos && SameText(line.substr(0, eq), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string Values(const TStringList& lines, std::string_view name) {
    const int index = IndexOfName(lines, name);
    return index < 0 ? std::string() : ValueOf(lines[static_cast<std::size_t>(index)]);
}

} // namespace core
