#pragma once
// The class library's database unit as scripts meet it: the ordinals of its
// enumerations, the failure it raises, and the weak link its objects keep to
// one another.
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace conversion {

// TFieldType, by ordinal.
enum class TFieldType : std::int32_t {
    Unknown = 0, String, Smallint, Integer, Word, Boolean, Float, Currency, BCD, Date, Time, DateTime,
    Bytes, VarBytes, AutoInc, Blob, Memo, Graphic, FmtMemo, ParadoxOle, DBaseOle, TypedBinary, Cursor,
    FixedChar, WideString, Largeint, ADT, Array, Reference, DataSet, OraBlob, OraClob, Variant, Interface,
    IDispatch, Guid, TimeStamp, FMTBcd, FixedWideChar, WideMemo, OraTimeStamp, OraInterval, LongWord,
    Shortint, Byte, Extended, Connection, Params, Stream
};

// TDataSetState, by ordinal.
enum class TDataSetState : std::int32_t {
    Inactive = 0, Browse, Edit, Insert, SetKey, CalcFields, Filter, NewValue, OldValue, CurValue
};

// TFieldKind, by ordinal.
enum class TFieldKind : std::int32_t { Data = 0, Calculated, Lookup, InternalCalc };

// Bits of TIndexOptions and TLocateOptions (1 shl ordinal).
constexpr std::int32_t IxPrimary = 1, IxUnique = 2, IxDescending = 4, IxCaseInsensitive = 8;
constexpr std::int32_t LoCaseInsensitive = 1, LoPartialKey = 2;

// The class library's EDatabaseError with its message.
[[noreturn]] inline void DatabaseError(std::string message) {
    throw platform::script::TScriptFailure(std::move(message), "EDatabaseError");
}

// A weak link to a script object that may be freed before the holder.
template <class T> class TScriptLink {
public:
    void Set(T* object) {
        object_ = object;
        handle_ = object ? object->Handle() : std::weak_ptr<platform::script::TScriptObject*>();
    }
    T* Get() const { return handle_.expired() ? nullptr : object_; }

private:
    T* object_ = nullptr;
    std::weak_ptr<platform::script::TScriptObject*> handle_;
};

} // namespace conversion
