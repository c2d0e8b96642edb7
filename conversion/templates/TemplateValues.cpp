/*
 * Converts template attribute text into booleans and floating-point numbers. TryToBoolean does the
 * work without throwing; ToBoolean and ToNumber raise core::ConvertError that quotes the text.
 */
#include "conversion/templates/TemplateValues.h"

#include "core/Exception.h"
#include "core/Text.h"

#include <string>

namespace conversion {

bool TryToBoolean(std::string_view text, bool& value) {
    double number = 0;
    // The number test comes first, so "0.0" gives false and "2" gives true.
    if (core::TryStrToFloat(text, number)) {
        value = number != 0;
        return true;
    }
    if (core::SameText(text, "True") || core::SameText(text, "False")) {
        value = core::SameText(text, "True");
        return true;
    }
    // Any other text, the empty one included, fails and leaves value untouched.
    return false;
}

bool ToBoolean(std::string_view text) {
    bool value = false;
    if (!TryToBoolean(text, value))
        throw core::ConvertError("'" + std::string(text) + "' is not a valid boolean value");
    return value;
}

double ToNumber(std::string_view text) {
    double value = 0;
    if (!core::TryStrToFloat(text, value))
        throw core::ConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

} // namespace conversion
