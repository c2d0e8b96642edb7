// The class library's Ansi routines: case changes that know the accented
// letters of Windows-1252, comparisons in the locale's order, and the
// quoting routines with a quote character of the script's choice.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/AnsiText.h"
#include "platform/script/routines/RoutineArguments.h"
#include "platform/script/routines/StandardRoutines.h"

#include <algorithm>

namespace platform::script {
namespace {

std::string Quoted(const std::string& text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    return out + quote;
}

// The text inside the quotes that open text (doubled quotes read as one);
// end receives the index after the closing quote.
std::string Unquoted(const std::string& text, char quote, std::size_t& end) {
    std::string out;
    std::size_t i = 1;
    for (; i < text.size(); ++i) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                out += quote;
                ++i;
                continue;
            }
            ++i;
            break;
        }
        out += text[i];
    }
    end = i;
    return out;
}

std::string Prefix(const std::string& text, std::int32_t length) {
    return text.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

} // namespace

void RegisterAnsiRoutines(TAdapterRegistry& r) {
    auto upper = [](TCall& c) { return TVariant(AnsiUpperCase(c.Text(0))); };
    auto lower = [](TCall& c) { return TVariant(AnsiLowerCase(c.Text(0))); };
    for (const char* name : {"AnsiUpperCase", "AnsiStrUpper", "AnsiUpperCaseFileName"})
        r.AddFunction("SysUtils", name, 1, 1, upper);
    for (const char* name : {"AnsiLowerCase", "AnsiStrLower", "AnsiLowerCaseFileName"})
        r.AddFunction("SysUtils", name, 1, 1, lower);
    auto compare = [](bool ignoreCase) {
        return [ignoreCase](TCall& c) { return TVariant(AnsiCompare(c.Text(0), c.Text(1), ignoreCase)); };
    };
    for (const char* name : {"AnsiCompareStr", "AnsiStrComp"})
        r.AddFunction("SysUtils", name, 2, 2, compare(false));
    for (const char* name : {"AnsiCompareText", "AnsiStrIComp", "AnsiCompareFileName"})
        r.AddFunction("SysUtils", name, 2, 2, compare(true));
    auto compareL = [](bool ignoreCase) {
        return [ignoreCase](TCall& c) {
            const std::int32_t length = c.Int(2);
            return TVariant(AnsiCompare(Prefix(c.Text(0), length), Prefix(c.Text(1), length), ignoreCase));
        };
    };
    r.AddFunction("SysUtils", "AnsiStrLComp", 3, 3, compareL(false));
    r.AddFunction("SysUtils", "AnsiStrLIComp", 3, 3, compareL(true));
    auto lastChar = [](TCall& c) {
        const std::string text = c.Text(0);
        return TVariant(text.empty() ? std::string() : text.substr(text.size() - 1));
    };
    r.AddFunction("SysUtils", "AnsiLastChar", 1, 1, lastChar);
    r.AddFunction("SysUtils", "AnsiStrLastChar", 1, 1, lastChar);
    r.AddFunction("SysUtils", "AnsiPos", 2, 2, [](TCall& c) {
        const std::string part = c.Text(0), text = c.Text(1);
        const std::size_t at = part.empty() ? std::string::npos : text.find(part);
        return TVariant(at == std::string::npos ? 0 : static_cast<std::int32_t>(at + 1));
    });
    r.AddFunction("SysUtils", "AnsiStrPos", 2, 2, [](TCall& c) {
        const std::string text = c.Text(0), part = c.Text(1);
        return RestFrom(text, part.empty() ? std::string::npos : text.find(part));
    });
    r.AddFunction("SysUtils", "AnsiStrScan", 2, 2, [](TCall& c) {
        const std::string text = c.Text(0);
        return RestFrom(text, text.find(CharArgument(c, 1)));
    });
    r.AddFunction("SysUtils", "AnsiStrRScan", 2, 2, [](TCall& c) {
        const std::string text = c.Text(0);
        return RestFrom(text, text.rfind(CharArgument(c, 1)));
    });
    r.AddFunction("SysUtils", "AnsiQuotedStr", 2, 2,
                  [](TCall& c) { return TVariant(Quoted(c.Text(0), CharArgument(c, 1))); });
    // AnsiExtractQuotedStr (var Src, Quote): the quoted text that opens Src,
    // Src then holding what follows it; empty (Src unchanged) when Src does
    // not open with the quote.
    r.AddFunction(
        "SysUtils", "AnsiExtractQuotedStr", 2, 2,
        [](TCall& c) {
            const std::string text = c.Text(0);
            const char quote = CharArgument(c, 1);
            if (text.empty() || text[0] != quote)
                return TVariant(std::string());
            std::size_t end = 0;
            std::string inside = Unquoted(text, quote, end);
            c.Args[0] = TVariant(text.substr(end));
            return TVariant(std::move(inside));
        },
        1u << 0);
    // ExtractQuotedString (S, Quote): S without its quotes when it opens
    // with one, else S.
    r.AddFunction("SysUtils", "ExtractQuotedString", 2, 2, [](TCall& c) {
        const std::string text = c.Text(0);
        const char quote = CharArgument(c, 1);
        if (text.empty() || text[0] != quote)
            return TVariant(text);
        std::size_t end = 0;
        return TVariant(Unquoted(text, quote, end));
    });
}

} // namespace platform::script
