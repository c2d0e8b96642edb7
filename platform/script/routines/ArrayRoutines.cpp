// High, Low and SetLength on arrays and texts (Length and Copy are with the
// text routines and take arrays too).
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/routines/StandardRoutines.h"

#include <algorithm>

namespace platform::script {
namespace {

// A dynamic array value resized to count items, each further dimension of
// more set as well; new items start as the element type starts. An array no
// one else holds (holders counts the variants that hold it here) changes in
// place; a shared one is copied, so the variables that share it keep it as
// it was.
TVariant Resized(const TVariant& current, std::span<const TVariant> counts, long holders) {
    if (current.Type() != TVarType::Array)
        throw TScriptFailure("Array type required");
    const TScriptArray& old = current.ArrayObject();
    if (old.IsStatic())
        throw TScriptFailure("Static arrays cannot change their length");
    const std::int32_t count = counts[0].AsInteger();
    if (count < 0)
        throw TScriptFailure("Range check error", "ERangeError");
    const std::size_t size = static_cast<std::size_t>(count);
    TVariant resized = current.ArrayHeldBy(holders) ? current : NewArray(old.Type, 0);
    TScriptArray& array = resized.ArrayObject();
    if (&array == &old) {
        if (size < array.Items.size()) {
            array.Items.resize(size);
            array.Charge(size);
        } else {
            array.Charge(size);
        }
    } else {
        array.Charge(size);
        array.Items.reserve(size);
        array.Items.assign(old.Items.begin(), old.Items.begin() + std::min(size, old.Items.size()));
    }
    if (array.Items.capacity() < size) // room to grow again without moving every time
        array.Items.reserve(std::max(size, std::min(array.Items.capacity() * 2, MaxArrayItems)));
    while (array.Items.size() < size)
        array.Items.push_back(old.Type ? InitialValue(old.Type->Element) : TVariant());
    if (counts.size() > 1)
        for (TVariant& item : array.Items)
            item = Resized(item, counts.subspan(1), 1);
    return resized;
}

} // namespace

void RegisterArrayRoutines(TAdapterRegistry& r) {
    r.AddFunction("System", "High", 1, 1, [](TCall& c) {
        if (c.Args[0].Type() == TVarType::Array)
            return c.Args[0].ArrayObject().Bound(c.Args[0].ArrayObject().High());
        return TVariant(static_cast<std::int32_t>(c.Text(0).size()));
    });
    r.AddFunction("System", "Low", 1, 1, [](TCall& c) {
        if (c.Args[0].Type() == TVarType::Array)
            return c.Args[0].ArrayObject().Bound(c.Args[0].ArrayObject().Low);
        c.Text(0);
        return TVariant(1);
    });
    r.AddFunction(
        "System", "SetLength", 2, 8,
        [](TCall& c) {
            if (c.Args[0].Type() == TVarType::String) {
                if (c.Args.size() != 2)
                    throw TScriptFailure("Too many actual parameters");
                const std::int32_t length = c.Int(1);
                if (length < 0)
                    throw TScriptFailure("Range check error", "ERangeError");
                CheckTextLength(static_cast<std::uint64_t>(length));
                c.Args[0].Text().resize(static_cast<std::size_t>(length), ' ');
                return TVariant();
            }
            // All the items of the dimensions together stay within the bound.
            std::int64_t items = 1;
            for (const TVariant& count : c.Args.subspan(1)) {
                items *= std::max<std::int64_t>(count.AsInteger(), 1);
                if (items > static_cast<std::int64_t>(MaxArrayItems))
                    throw TScriptFailure("Out of memory", "EOutOfMemory");
            }
            // Held by the script's variable and by the argument here.
            c.Args[0] = Resized(c.Args[0], c.Args.subspan(1), 2);
            return TVariant();
        },
        1u << 0);
}

} // namespace platform::script
