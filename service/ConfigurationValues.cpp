/*
 * Reads configuration attributes as text, Boolean or integer. A missing attribute, or one whose
 * text does not convert, raises core::ConvertError. The error's message names the wanted type and
 * says whether any text was there.
 */
#include "service/ConfigurationValues.h"

#include "core/Exception.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace service {
namespace {

// The message says "Null" for a missing attribute and "String" for one whose text failed to
// convert.
[[noreturn]] void CannotConvert(bool present, const char* type) {
    throw core::ConvertError(std::string("Could not convert variant of type (") +
                             (present ? "String" : "Null") + ") into type (" + type + ")");
}

} // namespace

std::string AttributeText(const platform::xml::XmlNode& node, std::string_view name) {
    return node.Attribute(name);
}

bool AttributeBoolean(const platform::xml::XmlNode& node, std::string_view name) {
    if (!node.HasAttribute(name))
        CannotConvert(false, "Boolean");
    const std::string text = node.Attribute(name);
    if (core::SameText(text, "True"))
        return true;
    if (core::SameText(text, "False"))
        return false;
    double number = 0;
    if (!core::TryStrToFloat(text, number))
        CannotConvert(true, "Boolean");
    // Any number that parses decides the value by comparison with zero: "2" and "-0.5" give true,
    // while "0" and "0.0" give false.
    return number != 0;
}

int AttributeInteger(const platform::xml::XmlNode& node, std::string_view name) {
    if (!node.HasAttribute(name))
        CannotConvert(false, "Integer");
    int value = 0;
    if (!core::TryStrToInt(node.Attribute(name), value))
        CannotConvert(true, "Integer");
    return value;
}

} // namespace service
