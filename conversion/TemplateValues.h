#pragma once
// Attribute values of a template as the reader converts them. A value that
// does not convert (the empty text of a missing attribute included) raises
// core::ConvertError with the class library's wording; the `...Or` forms give
// the fallback instead.
#include <string>
#include <string_view>

namespace conversion {

// "True"/"False" in any letter case, or a number: 0 false, any other true.
bool ToBoolean(std::string_view text);
// Decimal integer text within 32 bits, leading blanks allowed.
int ToInteger(std::string_view text);
// Decimal text with "." as the separator, an optional exponent, blanks around.
double ToNumber(std::string_view text);

bool IsInteger(std::string_view text);

template <class Node> bool ReadBoolean(const Node& node, std::string_view name) {
    return ToBoolean(node.Attribute(name));
}
template <class Node> int ReadInteger(const Node& node, std::string_view name) {
    return ToInteger(node.Attribute(name));
}
template <class Node> double ReadNumber(const Node& node, std::string_view name) {
    return ToNumber(node.Attribute(name));
}

// The same conversions without raising: false leaves `value` unchanged.
bool TryToBoolean(std::string_view text, bool& value);
bool TryToInteger(std::string_view text, int& value);

template <class Node> bool ReadBooleanOr(const Node& node, std::string_view name, bool fallback) {
    bool value = fallback;
    return TryToBoolean(node.Attribute(name), value) ? value : fallback;
}
template <class Node> int ReadIntegerOr(const Node& node, std::string_view name, int fallback) {
    int value = fallback;
    return TryToInteger(node.Attribute(name), value) ? value : fallback;
}

} // namespace conversion
