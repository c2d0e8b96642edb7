// The class library's text routines. Case changes and case-blind comparisons
// touch the letters a to z only, as everywhere in the system.
#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/RunBounds.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/routines/AnsiText.h"
#include "platform/script/routines/RoutineArguments.h"
#include "platform/script/routines/StandardFormat.h"
#include "platform/script/routines/StandardRoutines.h"

#include <algorithm>

namespace platform::script {
namespace {

// The flags of StringReplace (the ordinals of TReplaceFlags).
constexpr std::int32_t ReplaceAllFlag = 0;
// rfReplaceAll and rfIgnoreCase return these ordinals, and HasFlag looks for them in the set
// passed to StringReplace.
constexpr std::int32_t IgnoreCaseFlag = 1;

// A set arrives as an array of ordinals, and [rfReplaceAll, rfIgnoreCase] becomes {0, 1}. A lone
// value is compared directly.
bool HasFlag(const TVariant& flags, std::int32_t flag) {
    if (flags.Type() != TVarType::Array)
        return flags.AsInteger() == flag;
    for (const TVariant& item : flags.AsArray())
        if (item.AsInteger() == flag)
            return true;
    return false;
}

std::string StringReplace(const std::string& text, const std::string& oldPattern,
                          const std::string& newPattern, bool all, bool ignoreCase) {
    // An empty pattern would match at every position, so the text comes back unchanged.
    if (oldPattern.empty())
        return text;
    // AnsiUpperCase keeps every letter one byte: places in the folded text
    // are places in the text.
    const std::string haystack = ignoreCase ? AnsiUpperCase(text) : text;
    // Searching happens in the folded copies, but the pieces are copied from the original text, so
    // unmatched parts keep their case. For example, "aXa" with "x" replaced by "yy", ignoring
    // case, finds "X" at 1 in "AXA" and gives "ayya".
    const std::string needle = ignoreCase ? AnsiUpperCase(oldPattern) : oldPattern;
    // The result's size is known before it is built: a replacement that
    // would pass the text bound fails without taking the memory.
    if (newPattern.size() > needle.size()) {
        // Each match adds the size difference, and the bound is checked after every match, so the
        // check fails at the first match that would exceed it. Without rfReplaceAll the loop stops
        // after one match.
        std::size_t size = text.size();
        for (std::size_t at = haystack.find(needle); at != std::string::npos;
             at = all ? haystack.find(needle, at + needle.size()) : std::string::npos) {
            size += newPattern.size() - needle.size();
            CheckTextLength(size);
        }
    }
    std::string out;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = haystack.find(needle, from);
        if (at == std::string::npos)
            break;
        out.append(text, from, at - from);
        out += newPattern;
        // The search resumes after the whole match, so matches never overlap. For example, "aaa"
        // with "aa" replaced by "b" for all gives "ba".
        from = at + needle.size();
        if (!all)
            break;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// CompareStr and CompareText: the difference of the first bytes that differ,
// else of the lengths.
std::int32_t CompareBytes(std::string_view a, std::string_view b) {
    // Bytes are compared as unsigned, so bytes above 127 sort after ASCII. "abc" against "abd"
    // gives 'c' - 'd' = -1, and "ab" against "abc" gives 2 - 3 = -1.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    return static_cast<std::int32_t>(a.size()) - static_cast<std::int32_t>(b.size());
}

// Format's arguments: an open array, or one value standing alone.
std::string FormatArguments(const std::string& format, const TVariant& args) {
    // A lone value is wrapped in a one-element array, so Format('%d', 5) works like Format('%d',
    // [5]).
    if (args.Type() != TVarType::Array)
        return FormatText(format, TVariantArray{args});
    return FormatText(format, args.AsArray());
}

} // namespace

void RegisterStringRoutines(TAdapterRegistry& r) {
    r.AddFunction("System", "Copy", 3, 3, [](TCall& c) {
        std::int64_t index = c.Int(1);
        // Arrays are indexed from 0 and both index and count are clamped into range. For example,
        // a 5-item array with Copy(a, 3, 10) gives items 3 and 4.
        if (c.Args[0].Type() == TVarType::Array) {
            const TScriptArray& array = c.Args[0].ArrayObject();
            const std::int64_t size = static_cast<std::int64_t>(array.Items.size());
            std::int64_t count = c.Args.size() > 2 ? c.Int(2) : size;
            index = std::clamp<std::int64_t>(index, 0, size);
            count = std::clamp<std::int64_t>(count, 0, size - index);
            auto copy = std::make_shared<TScriptArray>();
            // The copy keeps the source's element type only when that type is dynamic, and
            // otherwise gets none.
            copy->Type = array.Type && array.Type->Dynamic ? array.Type : nullptr;
            copy->Items.assign(array.Items.begin() + index, array.Items.begin() + index + count);
            return TVariant::FromArray(std::move(copy));
        }
        const std::string text = c.Text(0);
        std::int64_t count = c.Args.size() > 2 ? c.Int(2) : static_cast<std::int64_t>(text.size());
        // Text is indexed from 1, and an index below 1 counts as 1, so Copy('hello', 0, 2) is
        // 'he'. substr cuts a count past the end down to the remaining characters.
        if (index < 1)
            index = 1;
        if (count <= 0 || index > static_cast<std::int64_t>(text.size()))
            return TVariant(std::string());
        return TVariant(text.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
    });
    r.AddFunction("System", "Pos", 2, 2, [](TCall& c) {
        const std::string part = c.Text(0), text = c.Text(1);
        // An empty search text is never found and answers 0. A found position is returned counted
        // from 1.
        if (part.empty())
            return TVariant(0);
        const std::size_t at = text.find(part);
        return TVariant(at == std::string::npos ? 0 : static_cast<std::int32_t>(at + 1));
    });
    r.AddFunction("System", "Length", 1, 1, [](TCall& c) {
        // Arrays count their items and anything else counts the bytes of its text.
        if (c.Args[0].Type() == TVarType::Array)
            return TVariant(static_cast<std::int32_t>(c.Args[0].AsArray().size()));
        return TVariant(static_cast<std::int32_t>(c.Text(0).size()));
    });
    r.AddFunction(
        "System", "Delete", 3, 3,
        [](TCall& c) {
            std::string text = c.Text(0);
            const std::int64_t index = c.Int(1), count = c.Int(2);
            // An index outside 1..Length or a count of zero or less leaves the text as it was.
            // erase stops at the end of the text, so a large count deletes the tail.
            if (index >= 1 && index <= static_cast<std::int64_t>(text.size()) && count > 0)
                text.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
            c.Args[0] = TVariant(std::move(text));
            return TVariant();
        },
        1u << 0);
    r.AddFunction(
        "System", "Insert", 3, 3,
        [](TCall& c) {
            const std::string source = c.Text(0);
            std::string text = c.Text(1);
            // The index is clamped to 1..Length+1, so 0 inserts at the front and any index past
            // the end appends.
            const std::int64_t index =
                std::clamp<std::int64_t>(c.Int(2), 1, static_cast<std::int64_t>(text.size()) + 1);
            // The length is checked before the insertion, so an oversized result fails without
            // allocating.
            CheckTextLength(text.size() + source.size());
            text.insert(static_cast<std::size_t>(index - 1), source);
            c.Args[1] = TVariant(std::move(text));
            return TVariant();
        },
        1u << 1);
    r.AddFunction("SysUtils", "rfReplaceAll", 0, 0, [](TCall&) { return TVariant(ReplaceAllFlag); });
    r.AddFunction("SysUtils", "rfIgnoreCase", 0, 0, [](TCall&) { return TVariant(IgnoreCaseFlag); });
    r.AddFunction("SysUtils", "StringReplace", 4, 4, [](TCall& c) {
        return TVariant(StringReplace(c.Text(0), c.Text(1), c.Text(2), HasFlag(c.Args[3], ReplaceAllFlag),
                                      HasFlag(c.Args[3], IgnoreCaseFlag)));
    });
    r.AddFunction("SysUtils", "UpperCase", 1, 1,
                  [](TCall& c) { return TVariant(core::UpperCase(c.Text(0))); });
    r.AddFunction("SysUtils", "LowerCase", 1, 1,
                  [](TCall& c) { return TVariant(core::LowerCase(c.Text(0))); });
    r.AddFunction("SysUtils", "Trim", 1, 1, [](TCall& c) { return TVariant(core::Trim(c.Text(0))); });
    r.AddFunction("SysUtils", "TrimLeft", 1, 1, [](TCall& c) { return TVariant(core::TrimLeft(c.Text(0))); });
    r.AddFunction("SysUtils", "TrimRight", 1, 1,
                  [](TCall& c) { return TVariant(core::TrimRight(c.Text(0))); });
    r.AddFunction("SysUtils", "QuotedStr", 1, 1,
                  [](TCall& c) { return TVariant(QuotedText(c.Text(0), '\'')); });
    r.AddFunction("SysUtils", "SameText", 2, 2,
                  [](TCall& c) { return TVariant(core::SameText(c.Text(0), c.Text(1))); });
    r.AddFunction("SysUtils", "CompareText", 2, 2, [](TCall& c) {
        // Both texts are uppercased before comparing, so 'a' against 'B' compares 'A' with 'B' and
        // gives -1.
        return TVariant(CompareBytes(core::UpperCase(c.Text(0)), core::UpperCase(c.Text(1))));
    });
    r.AddFunction("SysUtils", "CompareStr", 2, 2,
                  [](TCall& c) { return TVariant(CompareBytes(c.Text(0), c.Text(1))); });
    r.AddFunction("System", "StringOfChar", 2, 2, [](TCall& c) {
        const char ch = CharArgument(c, 0);
        const std::int32_t count = c.Int(1);
        // A count of zero or less gives an empty text, and only a positive count is checked
        // against the text bound.
        if (count > 0)
            CheckTextLength(static_cast<std::size_t>(count));
        return TVariant(std::string(count > 0 ? static_cast<std::size_t>(count) : 0u, ch));
    });
    r.AddFunction("SysUtils", "Format", 2, 2,
                  [](TCall& c) { return TVariant(FormatArguments(c.Text(0), c.Args[1])); });
    // FmtStr (var Result, Format, Args).
    r.AddFunction(
        "SysUtils", "FmtStr", 3, 3,
        [](TCall& c) {
            c.Args[0] = TVariant(FormatArguments(c.Text(1), c.Args[2]));
            return TVariant();
        },
        1u << 0);
    // StrFmt (Buffer, Format, Args) and StrLFmt (Buffer, MaxLen, Format, Args)
    // answer the text they would write into Buffer.
    r.AddFunction("SysUtils", "StrFmt", 3, 3,
                  [](TCall& c) { return TVariant(FormatArguments(c.Text(1), c.Args[2])); });
    r.AddFunction("SysUtils", "StrLFmt", 4, 4, [](TCall& c) {
        std::string text = FormatArguments(c.Text(2), c.Args[3]);
        // A negative MaxLen counts as 0 and gives an empty text.
        text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(c.Int(1), 0))));
        return TVariant(std::move(text));
    });
    // FormatBuf (var Buffer, BufLen, Format, FmtLen, Args): Buffer receives
    // at most BufLen characters of the first FmtLen characters of Format
    // formatted; the answer is their number.
    r.AddFunction(
        "SysUtils", "FormatBuf", 5, 5,
        [](TCall& c) {
            // A negative FmtLen gives an empty format, and a FmtLen past the end takes the whole
            // format.
            const std::string format = c.Text(2).substr(0, static_cast<std::size_t>(std::max(c.Int(3), 0)));
            std::string text = FormatArguments(format, c.Args[4]);
            text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(c.Int(1), 0))));
            const auto length = static_cast<std::int32_t>(text.size());
            c.Args[0] = TVariant(std::move(text));
            return TVariant(length);
        },
        1u << 0);
    // Line breaks of any kind (CR, LF, LF CR) become CR LF.
    r.AddFunction("SysUtils", "AdjustLineBreaks", 1, 1, [](TCall& c) {
        const std::string text = c.Text(0);
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char ch = text[i];
            if (ch != '\r' && ch != '\n') {
                out += ch;
                continue;
            }
            // Two different break characters in a row are one break, so CR LF and LF CR each give
            // one CR LF. Two equal characters are two breaks, so LF LF gives CR LF CR LF.
            if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != ch)
                ++i;
            out += "\r\n";
            // The bound is checked at each break because breaks are where the text grows.
            CheckTextLength(out.size());
        }
        return TVariant(std::move(out));
    });
    r.AddFunction("SysUtils", "IsValidIdent", 1, 1, [](TCall& c) {
        const std::string text = c.Text(0);
        // Only ASCII letters and the underscore may start an identifier, and digits may follow.
        // 'a.b' and '1a' are not valid.
        auto letter = [](char ch) {
            return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
        };
        bool valid = !text.empty() && letter(text[0]);
        for (std::size_t i = 1; valid && i < text.size(); ++i)
            valid = letter(text[i]) || (text[i] >= '0' && text[i] <= '9');
        return TVariant(valid);
    });
    // IsDelimiter (Delimiters, S, Index): S[Index] is one of Delimiters.
    r.AddFunction("SysUtils", "IsDelimiter", 3, 3, [](TCall& c) {
        const std::string delimiters = c.Text(0), text = c.Text(1);
        const std::int32_t index = c.Int(2);
        // Index counts from 1, and an index outside the text answers False instead of reading past
        // it.
        return TVariant(index >= 1 && index <= static_cast<std::int64_t>(text.size()) &&
                        delimiters.find(text[static_cast<std::size_t>(index - 1)]) != std::string::npos);
    });
    r.AddFunction("SysUtils", "IsPathDelimiter", 2, 2, [](TCall& c) {
        const std::string text = c.Text(0);
        const std::int32_t index = c.Int(1);
        return TVariant(index >= 1 && index <= static_cast<std::int64_t>(text.size()) &&
                        text[static_cast<std::size_t>(index - 1)] == '\\');
    });
    // LastDelimiter (Delimiters, S): the index of S's last delimiter, 0 for none.
    r.AddFunction("SysUtils", "LastDelimiter", 2, 2, [](TCall& c) {
        const std::string delimiters = c.Text(0), text = c.Text(1);
        // With no delimiters the answer is 0. find_last_of gives a position counted from 0, so 1
        // is added.
        const std::size_t at = delimiters.empty() ? std::string::npos : text.find_last_of(delimiters);
        return TVariant(at == std::string::npos ? 0 : static_cast<std::int32_t>(at + 1));
    });
    r.AddFunction("System", "Chr", 1, 1,
                  [](TCall& c) { return TVariant(std::string(1, static_cast<char>(c.Int(0) & 0xFF))); });
    r.AddFunction("System", "Ord", 1, 1, [](TCall& c) {
        switch (c.Args[0].Type()) {
        case TVarType::String:
            if (c.Args[0].Text().size() != 1)
                throw TScriptFailure("Ordinal type required");
            // The byte is read as unsigned, so a character above 127, such as 0xE9, gives 233 and
            // not a negative number.
            return TVariant(static_cast<std::int32_t>(static_cast<unsigned char>(c.Args[0].Text()[0])));
        case TVarType::Boolean:
            return TVariant(c.Args[0].Bool() ? 1 : 0);
        case TVarType::Integer:
        case TVarType::Int64:
            return c.Args[0];
        // Any other type, like a text that is not exactly one character long, raises the same
        // failure.
        default:
            throw TScriptFailure("Ordinal type required");
        }
    });
}

} // namespace platform::script
