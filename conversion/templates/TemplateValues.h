#pragma once
// Attribute values of a template as the reader converts them. A value that
// does not convert (the empty text of a missing attribute included) raises
// core::ConvertError with the class library's wording; the `...Or` forms give
// the fallback instead. Integers are read as core::StrToInt reads them.
#include "core/NumberText.h"

#include <string_view>

namespace conversion {

// "True"/"False" in any letter case, or a number: 0 false, any other true.
bool ToBoolean(std::string_view text);
bool TryToBoolean(std::string_view text, bool& value);
// Decimal text with "." as the separator, an optional exponent, blanks around.
double ToNumber(std::string_view text);

template <class Node> bool ReadBoolean(const Node& node, std::string_view name) {
    return ToBoolean(node.Attribute(name));
}
template <class Node> int ReadInteger(const Node& node, std::string_view name) {
    return core::StrToInt(node.Attribute(name));
}
template <class Node> double ReadNumber(const Node& node, std::string_view name) {
    return ToNumber(node.Attribute(name));
}
template <class Node> bool ReadBooleanOr(const Node& node, std::string_view name, bool fallback) {
    bool value = fallback;
    return TryToBoolean(node.Attribute(name), value) ? value : fallback;
}
template <class Node> int ReadIntegerOr(const Node& node, std::string_view name, int fallback) {
    return core::StrToIntDef(node.Attribute(name), fallback);
}

} // namespace conversion
