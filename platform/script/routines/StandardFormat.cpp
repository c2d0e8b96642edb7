/*
 * Renders numbers as text for FormatFloat, Format's % directives and IntToHex, with the separators
 * of FormatSettings. FormatFloat splits a pattern into ';' sections outside quotes, ParseSection
 * reads a section into a TSection, and FormatSection renders the value from it, rounding through
 * FixedDigits and grouping thousands through Group. FormatText walks a format string directive by
 * directive, reading an optional index, width and precision, then hands each argument to
 * HexDigits, FormatFloat, ScientificText, FloatToText or plain text by its type letter.
 * CheckTextLength bounds each width and the growing output.
 */
#include "platform/script/routines/StandardFormat.h"

#include "core/Exception.h"
#include "core/NumberText.h"
#include "platform/script/NumberText.h"
#include "platform/script/RunBounds.h"
#include "platform/script/routines/FloatFormat.h"
#include "platform/script/routines/FormatSettings.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace platform::script {
namespace {

// Decimal digits of |value| rounded half away from zero to `decimals` places.
// Text that reaches past the 15th significant digit takes the value's own
// digits there (those of its shortest exact text) rather than zeros, unless
// value is a scaled mantissa, whose further digits are the scaling's error.
std::string FixedDigits(double value, int decimals, bool ownDigits = true) {
    // Round on the decimal text of 15 significant digits, as the class
    // library's conversion does, so 0.125 -> "0.13" and 2.5 -> "3".
    core::TSignificantDigits parts = core::SignificantDigits(value, 15);
    // E.g. 123456789 with 10 decimals needs 8 + 1 + 10 = 19 digits, more than 15, so the shortest
    // exact digits are used instead.
    if (ownDigits && parts.Exponent + 1 + decimals > 15)
        parts = core::ShortestDigits(value);
    const std::string& mantissa = parts.Digits;
    const int exponent = parts.Exponent;
    // digits: mantissa with the point after exponent+1 digits.
    int intDigits = exponent + 1;
    // Worked: 0.125 with 2 decimals has digits "125" and exponent -1, so intDigits is 0 and keep
    // 2; mantissa[2] is '5', so "12" rounds to "13", and the zero padding below yields "0.13".
    int keep = intDigits + decimals; // digits to keep from the mantissa
    std::string digits;
    if (keep < 0) {
        digits = "0";
        intDigits = 1;
        keep = 0;
    }
    if (keep >= 0) {
        if (static_cast<std::size_t>(keep) < mantissa.size()) {
            // Only the first dropped digit decides, and the digits are those of the magnitude, so
            // halves round away from zero for either sign.
            bool roundUp = mantissa[keep] >= '5';
            digits = mantissa.substr(0, keep);
            if (roundUp) {
                int i = static_cast<int>(digits.size()) - 1;
                for (; i >= 0; --i) {
                    if (digits[i] == '9') {
                        digits[i] = '0';
                    } else {
                        ++digits[i];
                        break;
                    }
                }
                // A carry through all nines adds a leading digit: 9.96 with 1 decimal keeps "99",
                // rounds to "100" with two integer digits, giving "10.0".
                if (i < 0) {
                    digits.insert(digits.begin(), '1');
                    ++intDigits;
                }
            }
        } else {
            // Fewer digits than needed are padded: 2.5 with 3 decimals becomes "2500", then
            // "2.500".
            digits = mantissa + std::string(keep - mantissa.size(), '0');
        }
    }
    // Shape into "int.frac" with at least one integer digit.
    if (intDigits <= 0) {
        // E.g. 0.006 with 2 decimals rounds to "1" with intDigits -1; two leading zeros make
        // "001", read as "0.01".
        digits.insert(0, static_cast<std::size_t>(-intDigits + 1), '0');
        intDigits = 1;
    }
    if (digits.empty())
        digits = std::string(static_cast<std::size_t>(intDigits + decimals), '0');
    std::string out = digits.substr(0, intDigits);
    while (out.size() > 1 && out[0] == '0')
        out.erase(0, 1);
    if (out.empty())
        out = "0";
    if (decimals > 0)
        out += "." + digits.substr(intDigits, decimals);
    return out;
}

// "-1.2345E+003": `digits` significant digits, the exponent signed and of
// at least three digits.
std::string ScientificText(double value, int digits) {
    // Infinities and NaN get FloatToStr's text.
    if (!std::isfinite(value))
        return FloatToStr(value);
    const auto [mantissa, exponent] = core::SignificantDigits(value, digits);
    std::string out = std::signbit(value) ? "-" : "";
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1)
        out += "." + mantissa.substr(1);
    std::string power = core::IntToStr(exponent < 0 ? -exponent : exponent);
    // The exponent's magnitude is padded to three digits and its sign always written: exponent -5
    // gives "E-005".
    power.insert(0, power.size() < 3 ? 3 - power.size() : 0, '0');
    return out + "E" + (exponent < 0 ? "-" : "+") + power;
}

// One ';' section of a FormatFloat pattern: literal text before the first digit place or point
// goes to prefix, text after it to suffix.
struct TSection {
    std::string prefix, suffix;
    int minInt = 0;  // "0"s before the point
    int minFrac = 0; // "0"s after the point
    int maxFrac = 0; // "0"s and "#"s after the point
    bool thousands = false;
    bool scientific = false;
    char expSign = '+';
    int expDigits = 0;
    bool any = false; // holds a digit place
};

TSection ParseSection(std::string_view f) {
    TSection s;
    bool afterPoint = false, inNumber = false, done = false;
    std::string* literal = &s.prefix;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        // Quoted text is copied without its quotes; an unclosed quote runs to the end of the
        // section.
        if (c == '"' || c == '\'') {
            std::size_t end = f.find(c, i + 1);
            if (end == std::string_view::npos)
                end = f.size();
            *literal += std::string(f.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (!done && (c == '0' || c == '#')) {
            inNumber = true;
            s.any = true;
            literal = &s.suffix;
            if (afterPoint) {
                ++s.maxFrac;
                // minFrac follows the last '0' after the point, so "0.0#0" gives minFrac 3 and
                // maxFrac 3, while "0.0##" gives 1 and 3.
                if (c == '0')
                    s.minFrac = s.maxFrac;
            } else if (c == '0') {
                ++s.minInt;
            }
            continue;
        }
        // Only the first point counts; a later one is literal text.
        if (!done && c == '.' && !afterPoint) {
            afterPoint = true;
            literal = &s.suffix;
            s.any = true;
            continue;
        }
        // A comma inside the number part only turns grouping on; it never appears in the output,
        // whatever its position.
        if (!done && c == ',') {
            s.thousands = true;
            continue;
        }
        // "E+" or "E-" after a digit place starts the exponent; the zeros that follow count its
        // least digits, and the number part ends there.
        if (!done && inNumber && (c == 'E' || c == 'e') && i + 1 < f.size() &&
            (f[i + 1] == '+' || f[i + 1] == '-')) {
            s.scientific = true;
            s.expSign = f[i + 1];
            i += 2;
            while (i < f.size() && f[i] == '0') {
                ++s.expDigits;
                ++i;
            }
            // Steps back one so the loop's increment lands on the first character after the
            // exponent zeros.
            --i;
            done = true;
            continue;
        }
        // The first other character after a digit place ends the number part, so later '0' or '#'
        // are plain text.
        if (inNumber)
            done = true;
        *literal += c;
    }
    return s;
}

// Inserts the separator before every third digit from the right: "1234567" becomes "1.234.567".
std::string Group(const std::string& intPart) {
    std::string out;
    int count = 0;
    for (auto it = intPart.rbegin(); it != intPart.rend(); ++it) {
        if (count && count % 3 == 0)
            out.insert(out.begin(), FormatSettings().ThousandSeparator);
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

std::string FormatSection(const TSection& s, double value) {
    // A section without any digit place writes only its literals.
    if (!s.any)
        return s.prefix + s.suffix;
    std::string number;
    if (s.scientific) {
        int exponent = 0;
        double mantissa = std::fabs(value);
        int intPlaces = std::max(1, s.minInt);
        if (mantissa != 0) {
            // The exponent is chosen so the mantissa has intPlaces integer digits: 12345 with
            // "0.00E+00" gives exponent 4 and mantissa 1.2345, written "1.23E+04".
            exponent = static_cast<int>(std::floor(std::log10(mantissa))) - (intPlaces - 1);
            mantissa /= std::pow(10.0, exponent);
            // Rounding can add an integer digit: 99960 gives mantissa 9.996, which rounds to
            // "10.00", so the mantissa shifts to 0.9996 and the exponent to 5, written "1.00".
            std::string probe = FixedDigits(mantissa, s.maxFrac, false);
            if (probe.find('.') != std::string::npos ? probe.find('.') > static_cast<std::size_t>(intPlaces)
                                                     : probe.size() > static_cast<std::size_t>(intPlaces)) {
                mantissa /= 10;
                ++exponent;
            }
        }
        number = FixedDigits(mantissa, s.maxFrac, false);
        std::string exp = std::to_string(std::abs(exponent));
        if (exp.size() < static_cast<std::size_t>(s.expDigits))
            exp.insert(0, s.expDigits - exp.size(), '0');
        // A negative exponent always carries '-'; a positive one carries '+' only for an "E+"
        // pattern.
        std::string sign = exponent < 0 ? "-" : (s.expSign == '+' ? "+" : "");
        // trim optional decimals
        std::size_t point = number.find('.');
        // Zeros past minFrac are trimmed, and the point too when no decimals remain.
        if (point != std::string::npos) {
            std::size_t minEnd = point + 1 + s.minFrac;
            while (number.size() > minEnd && number.back() == '0')
                number.pop_back();
            if (number.back() == '.')
                number.pop_back();
        }
        return s.prefix + number + "E" + sign + exp + s.suffix;
    }
    // Rounds to maxFrac places, then trims the zeros of '#' places: "0.0#" on 2.5 gives "2.50",
    // trimmed to "2.5".
    number = FixedDigits(value, s.maxFrac);
    std::string intPart = number, fracPart;
    std::size_t point = number.find('.');
    if (point != std::string::npos) {
        intPart = number.substr(0, point);
        fracPart = number.substr(point + 1);
    }
    while (fracPart.size() > static_cast<std::size_t>(s.minFrac) && fracPart.back() == '0')
        fracPart.pop_back();
    // With no '0' before the point a lone zero integer part is dropped: "#.##" on 0.5 gives ".5".
    if (intPart == "0" && s.minInt == 0)
        intPart.clear();
    if (intPart.size() < static_cast<std::size_t>(s.minInt))
        intPart.insert(0, s.minInt - intPart.size(), '0');
    if (s.thousands)
        intPart = Group(intPart);
    std::string out = intPart;
    if (!fracPart.empty())
        out += FormatSettings().DecimalSeparator + fracPart;
    if (out.empty())
        out = s.minFrac > 0 ? "." : "";
    return s.prefix + out + s.suffix;
}

} // namespace

std::string HexDigits(const TVariant& value, int minDigits) {
    // An Integer writes its 32 bits, an Int64 its 64.
    const std::uint64_t bits = value.Type() == TVarType::Int64
                                   ? static_cast<std::uint64_t>(value.Int64())
                                   : static_cast<std::uint32_t>(value.AsInteger());
    char buffer[24];
    // An Integer -1 writes "FFFFFFFF", an Int64 -1 sixteen F's; sixteen digits at most fit the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(bits));
    std::string hex = buffer;
    // Pads with zeros up to minDigits but never shortens the hex text; zero or negative minDigits
    // adds nothing.
    if (minDigits > 0 && hex.size() < static_cast<std::size_t>(minDigits))
        hex.insert(0, static_cast<std::size_t>(minDigits) - hex.size(), '0');
    return hex;
}

namespace {

[[noreturn]] void FormatError(std::string_view format) {
    throw core::ConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

} // namespace

std::string FormatFloat(std::string_view format, double value) {
    if (!std::isfinite(value))
        return FloatToStr(value);
    // Sections split at ';' only outside quotes, so a quoted ';' stays literal text; sections past
    // the third are kept but never read.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    // An empty pattern answers FloatToStr's text.
    if (format.empty())
        return FloatToStr(value);
    TSection positive = ParseSection(sections[0]);
    std::string text = FormatSection(positive, value);
    // A value that rounds to zero takes the zero section when there is one,
    // else the positive one, whatever its sign.
    bool zero = text.find_first_of("123456789") == std::string::npos;
    if (zero && sections.size() > 2 && !sections[2].empty())
        return FormatSection(ParseSection(sections[2]), 0);
    if (zero)
        return FormatSection(positive, 0);
    // A negative section formats the magnitude and adds no minus sign: "0;(0)" on -5 gives "(5)".
    if (value < 0 && sections.size() > 1 && !sections[1].empty())
        return FormatSection(ParseSection(sections[1]), -value);
    // Otherwise the minus goes right after the prefix: "'$'0" on -5 gives "$-5".
    if (value < 0 && !zero)
        text.insert(positive.prefix.size(), "-");
    return text;
}

std::string FormatText(std::string_view format, const TVariantArray& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // A '%' ending the format is an error; "%%" writes one '%'.
        if (++i >= format.size())
            FormatError(format);
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        // Digits, or "*" for the next argument (an integer).
        auto readDigits = [&](int& target) {
            bool any = false;
            target = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                target = target * 10 + (format[i++] - '0');
                if (target > 100000)
                    FormatError(format);
                any = true;
            }
            return any;
        };
        auto readNumber = [&](int& target) {
            // A '*' takes the next argument, which must be an Integer.
            if (i < format.size() && format[i] == '*') {
                if (next >= args.size() || args[next].Type() != TVarType::Integer)
                    FormatError(format);
                target = args[next++].Int();
                ++i;
                return true;
            }
            return readDigits(target);
        };
        int number = 0;
        bool left = false;
        int width = -1, precision = -1;
        std::size_t save = i;
        // "%1:s" sets the argument index, and later directives continue from it; digits without
        // ':' are read again as the width.
        if (readDigits(number) && i < format.size() && format[i] == ':') {
            next = static_cast<std::size_t>(number);
            ++i;
        } else {
            i = save;
        }
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        if (readNumber(number)) {
            // A width given as a negative argument aligns to the left.
            left = left || number < 0;
            width = number < 0 ? -number : number;
            CheckTextLength(static_cast<std::size_t>(width));
        }
        if (i < format.size() && format[i] == '.') {
            ++i;
            readNumber(number);
            // A negative precision from '*' means none was given.
            precision = number < 0 ? -1 : number;
        }
        // A missing type letter or a missing argument raises FormatError.
        if (i >= format.size() || next >= args.size())
            FormatError(format);
        const TVariant& arg = args[next++];
        // Setting bit 0x20 lowers ASCII capitals, so "%D" acts as "%d".
        char type = static_cast<char>(format[i] | 0x20);
        std::string piece;
        auto needNumber = [&] {
            if (!arg.IsNumeric())
                FormatError(format);
        };
        switch (type) {
        case 'd':
        case 'u': {
            if (!arg.IsIntegral())
                FormatError(format);
            // %u writes the bits without sign: 32 of an Integer, 64 of an Int64.
            const std::int64_t v = arg.AsInt64();
            // %u ignores the sign: Integer -1 writes 4294967295, Int64 -1 18446744073709551615; %d
            // negates in unsigned arithmetic so Low(Int64) also works.
            const bool negative = v < 0 && type == 'd';
            const std::uint64_t magnitude =
                type == 'u' ? (arg.Type() == TVarType::Int64 ? static_cast<std::uint64_t>(v)
                                                             : static_cast<std::uint32_t>(arg.Int()))
                : negative  ? std::uint64_t{0} - static_cast<std::uint64_t>(v)
                            : static_cast<std::uint64_t>(v);
            piece = std::to_string(magnitude);
            // Precision pads the digits with zeros before the sign: "%.4d" on -7 gives "-0007".
            if (precision > 0 && piece.size() < static_cast<std::size_t>(precision))
                piece.insert(0, precision - piece.size(), '0');
            if (negative)
                piece.insert(0, "-");
            break;
        }
        case 'x': {
            if (!arg.IsIntegral())
                FormatError(format);
            // Precision is the least count of hex digits; -1 means no padding.
            piece = HexDigits(arg, precision);
            break;
        }
        case 'f':
        case 'n':
        case 'm': {
            needNumber();
            const TFormatSettings& fs = FormatSettings();
            // Two decimals by default, CurrencyDecimals for %m, at most 18; %n on 1234.5 uses
            // "#,##0.00" and gives "1.234.50" under these settings.
            int decimals = precision < 0 ? (type == 'm' ? fs.CurrencyDecimals : 2) : std::min(precision, 18);
            std::string pattern = type == 'f' ? "0" : "#,##0";
            if (decimals > 0)
                pattern += "." + std::string(decimals, '0');
            const double value = arg.AsFloat();
            if (type == 'm') {
                // The magnitude is formatted and CurrencyText adds the sign only when something
                // nonzero remains after rounding, so -0.001 writes no minus.
                piece = FormatFloat(pattern, std::fabs(value));
                const bool zero = piece.find_first_of("123456789") == std::string::npos;
                piece = CurrencyText(piece, value < 0 && !zero);
            } else {
                piece = FormatFloat(pattern, value);
            }
            break;
        }
        case 'e': {
            needNumber();
            // Precision is clamped to 1 to 18 significant digits, 15 by default.
            int digits = precision < 0 ? 15 : std::clamp(precision, 1, 18);
            piece = ScientificText(arg.AsFloat(), digits);
            break;
        }
        case 'g':
            // The general form with precision significant digits (15 by default).
            needNumber();
            piece = FloatToText(arg.AsFloat(), TFloatFormat::General, precision < 0 ? 15 : precision, 0);
            break;
        case 's':
            // Only text or Empty is accepted; numbers raise FormatError.
            if (arg.Type() != TVarType::String && arg.Type() != TVarType::Empty)
                FormatError(format);
            piece = arg.AsText();
            if (precision >= 0 && piece.size() > static_cast<std::size_t>(precision))
                piece.resize(precision);
            break;
        default:
            FormatError(format);
        }
        // Width pads with spaces, on the right when left-aligned, and never truncates.
        if (width > 0 && piece.size() < static_cast<std::size_t>(width))
            piece = left ? piece + std::string(width - piece.size(), ' ')
                         : std::string(width - piece.size(), ' ') + piece;
        CheckTextLength(out.size() + piece.size());
        out += piece;
    }
    return out;
}

} // namespace platform::script
