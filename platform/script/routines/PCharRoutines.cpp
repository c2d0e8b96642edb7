// The class library's null-terminated text routines, on the texts scripts
// hold: a text ends at its first #0, and a routine that answers a pointer
// into a text answers the text from there on (empty for nil). The buffer a
// routine would write into is not changed: the answer holds the result.
#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/RoutineArguments.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/script/RunBounds.h"
#include "platform/script/NotAvailable.h"

#include <algorithm>

namespace platform::script {
namespace {

std::string Text(const TCall& call, std::size_t i) {
    std::string text = call.Text(i);
    const std::size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

std::size_t Count(const TCall& call, std::size_t i) {
    return static_cast<std::size_t>(std::max(call.Int(i), 0));
}

// The difference of the first bytes that differ, the end counting as #0.
std::int32_t Compare(std::string_view a, std::string_view b) {
    for (std::size_t i = 0;; ++i) {
        const int x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const int y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        if (x != y || x == 0)
            return x - y;
    }
}

} // namespace

void RegisterPCharRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "StrLen", 1, 1,
                  [](TCall& c) { return TVariant(static_cast<std::int32_t>(Text(c, 0).size())); });
    r.AddFunction("SysUtils", "StrEnd", 1, 1, [](TCall&) { return TVariant(std::string()); });
    auto copy = [](TCall& c) { return TVariant(Text(c, 1)); };
    r.AddFunction("SysUtils", "StrCopy", 2, 2, copy);
    r.AddFunction("SysUtils", "StrPCopy", 2, 2, copy);
    r.AddFunction("SysUtils", "StrNew", 1, 1, [](TCall& c) { return TVariant(Text(c, 0)); });
    r.AddFunction("SysUtils", "StrPas", 1, 1, [](TCall& c) { return TVariant(Text(c, 0)); });
    r.AddFunction("SysUtils", "StrECopy", 2, 2, [](TCall&) { return TVariant(std::string()); });
    auto copyL = [](TCall& c) { return TVariant(Text(c, 1).substr(0, Count(c, 2))); };
    r.AddFunction("SysUtils", "StrLCopy", 3, 3, copyL);
    r.AddFunction("SysUtils", "StrPLCopy", 3, 3, copyL);
    // StrMove (Dest, Source, Count): Dest with its first Count characters
    // taken from Source.
    r.AddFunction("SysUtils", "StrMove", 3, 3, [](TCall& c) {
        std::string dest = c.Text(0);
        const std::string source = c.Text(1);
        const std::size_t count = std::min(Count(c, 2), source.size());
        if (dest.size() < count)
            dest.resize(count);
        dest.replace(0, count, source, 0, count);
        return TVariant(std::move(dest));
    });
    r.AddFunction("SysUtils", "StrCat", 2, 2, [](TCall& c) {
        const std::string dest = Text(c, 0), source = Text(c, 1);
        CheckTextLength(dest.size() + source.size());
        return TVariant(dest + source);
    });
    // StrLCat (Dest, Source, MaxLen): Source added until the text holds MaxLen.
    r.AddFunction("SysUtils", "StrLCat", 3, 3, [](TCall& c) {
        const std::string dest = Text(c, 0), source = Text(c, 1);
        const std::size_t room = Count(c, 2) > dest.size() ? Count(c, 2) - dest.size() : 0;
        return TVariant(dest + source.substr(0, room));
    });
    r.AddFunction("SysUtils", "StrComp", 2, 2, [](TCall& c) { return TVariant(Compare(Text(c, 0), Text(c, 1))); });
    r.AddFunction("SysUtils", "StrIComp", 2, 2, [](TCall& c) {
        return TVariant(Compare(core::UpperCase(Text(c, 0)), core::UpperCase(Text(c, 1))));
    });
    r.AddFunction("SysUtils", "StrLComp", 3, 3, [](TCall& c) {
        const std::size_t n = Count(c, 2);
        return TVariant(Compare(Text(c, 0).substr(0, n), Text(c, 1).substr(0, n)));
    });
    r.AddFunction("SysUtils", "StrLIComp", 3, 3, [](TCall& c) {
        const std::size_t n = Count(c, 2);
        return TVariant(Compare(core::UpperCase(Text(c, 0).substr(0, n)), core::UpperCase(Text(c, 1).substr(0, n))));
    });
    r.AddFunction("SysUtils", "StrScan", 2, 2, [](TCall& c) {
        const std::string text = Text(c, 0);
        return RestFrom(text, text.find(CharArgument(c, 1)));
    });
    r.AddFunction("SysUtils", "StrRScan", 2, 2, [](TCall& c) {
        const std::string text = Text(c, 0);
        return RestFrom(text, text.rfind(CharArgument(c, 1)));
    });
    r.AddFunction("SysUtils", "StrPos", 2, 2, [](TCall& c) {
        const std::string text = Text(c, 0), part = Text(c, 1);
        return RestFrom(text, part.empty() ? std::string::npos : text.find(part));
    });
    r.AddFunction("SysUtils", "StrUpper", 1, 1, [](TCall& c) { return TVariant(core::UpperCase(Text(c, 0))); });
    r.AddFunction("SysUtils", "StrLower", 1, 1, [](TCall& c) { return TVariant(core::LowerCase(Text(c, 0))); });
    // Texts are freed with the variables that hold them.
    r.AddFunction("SysUtils", "StrDispose", 1, 1, [](TCall&) { return TVariant(); });
    r.AddFunction("SysUtils", "StrAlloc", 1, 1,
                  [](TCall&) -> TVariant { ThrowNotAvailable("StrAlloc", "scripts hold texts, not memory buffers"); });
    r.AddFunction("SysUtils", "StrBufSize", 1, 1, [](TCall&) -> TVariant {
        ThrowNotAvailable("StrBufSize", "scripts hold texts, not memory buffers");
    });
}

} // namespace platform::script
