// TStream, TMemoryStream, TStringStream and TFileStream for scripts.
//
// (The buffers scripts hand to Read and Write: see ScriptStream.h.)
#include "platform/script/ScriptArray.h"
#include "platform/script/classes/ClassBounds.h"
#include "platform/script/classes/ClassSupport.h"
#include "platform/script/classes/ClassesUnit.h"
#include "platform/script/classes/ScriptStream.h"
#include "platform/script/routines/ScriptFiles.h"

#include <bit>
#include <cstring>
#include <limits>

namespace platform::script {
namespace {

constexpr std::int64_t Unbounded = std::numeric_limits<std::int64_t>::max();

// How many bytes a variable takes as a buffer.
std::int64_t BufferRoom(const TVariant& buffer, bool forWrite) {
    // BufferRoom bounds the count a call may move. A write can only take bytes the variable
    // already holds. A read into Empty, Null or a String is unbounded, because StoreBytes replaces
    // such a buffer with the bytes read. Integer gives 4 bytes, Boolean 1, and an array one byte
    // per item. Every other type, Int64 and Float among them, gives 8.
    switch (buffer.Type()) {
    case TVarType::Empty:
    case TVarType::Null:
        return forWrite ? 0 : Unbounded;
    case TVarType::String:
        return forWrite ? static_cast<std::int64_t>(buffer.Text().size()) : Unbounded;
    case TVarType::Integer:
        return 4;
    case TVarType::Boolean:
        return 1;
    case TVarType::Array:
        return static_cast<std::int64_t>(buffer.ArrayObject().Items.size());
    case TVarType::Object:
        // An Object buffer raises EInvalidCast before any byte is read or written.
        throw TScriptFailure("An object cannot be a stream buffer", "EInvalidCast");
    default:
        return 8;
    }
}

// Little-endian, lowest byte first: bits 0x0102 at width 4 gives the bytes 02 01 00 00.
std::string NumberBytes(std::uint64_t bits, std::size_t width) {
    std::string bytes(width, '\0');
    for (std::size_t i = 0; i < width; ++i)
        bytes[i] = static_cast<char>(bits >> (8 * i) & 0xFF);
    return bytes;
}

// Inverse of NumberBytes: it reads at most 8 bytes, and any bytes missing at the high end count as
// zero.
std::uint64_t BytesNumber(const std::string& bytes) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return bits;
}

// The buffer's bytes (all it holds; the caller cuts them to Count).
std::string BufferBytes(const TVariant& buffer) {
    // Integer goes through uint32, so -1 becomes FF FF FF FF. An array item that is a string gives
    // its first character, or NUL when it is empty. Any other item gives its low byte, so 300
    // gives 44. The default case takes the 8 bytes of the value's double.
    switch (buffer.Type()) {
    case TVarType::String:
        return buffer.Text();
    case TVarType::Integer:
        return NumberBytes(static_cast<std::uint32_t>(buffer.Int()), 4);
    case TVarType::Int64:
        return NumberBytes(static_cast<std::uint64_t>(buffer.Int64()), 8);
    case TVarType::Boolean:
        return std::string(1, buffer.Bool() ? '\1' : '\0');
    case TVarType::Array: {
        std::string bytes;
        for (const TVariant& item : buffer.ArrayObject().Items)
            bytes += item.Type() == TVarType::String ? (item.Text().empty() ? '\0' : item.Text()[0])
                                                     : static_cast<char>(item.AsInteger() & 0xFF);
        return bytes;
    }
    case TVarType::Empty:
    case TVarType::Null:
        return {};
    default:
        return NumberBytes(std::bit_cast<std::uint64_t>(buffer.AsFloat()), 8);
    }
}

// Puts the bytes read into the buffer; bytes beyond those read keep their value.
void StoreBytes(TVariant& buffer, const std::string& bytes) {
    // A number or Boolean buffer is rebuilt from its old bytes with the read bytes laid over the
    // low end. An Integer 0x11223344 that reads one byte AA becomes 0x112233AA, and it keeps its
    // type.
    switch (buffer.Type()) {
    case TVarType::Integer:
    case TVarType::Int64:
    case TVarType::Boolean:
    case TVarType::Float: {
        std::string all = BufferBytes(buffer);
        all.replace(0, bytes.size(), bytes);
        if (buffer.Type() == TVarType::Integer)
            buffer = TVariant(static_cast<std::int32_t>(static_cast<std::uint32_t>(BytesNumber(all))));
        else if (buffer.Type() == TVarType::Int64)
            buffer = TVariant(static_cast<std::int64_t>(BytesNumber(all)));
        else if (buffer.Type() == TVarType::Boolean)
            buffer = TVariant(all[0] != '\0');
        else
            buffer = TVariant(std::bit_cast<double>(BytesNumber(all)));
        return;
    }
    // Each array item keeps its kind, a one-character string or an integer 0..255. Items past the
    // bytes read are left alone.
    case TVarType::Array: {
        TVariantArray& items = buffer.ArrayObject().Items;
        for (std::size_t i = 0; i < bytes.size() && i < items.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            items[i] = items[i].Type() == TVarType::String ? TVariant(std::string(1, static_cast<char>(byte)))
                                                           : TVariant(static_cast<std::int32_t>(byte));
        }
        return;
    }
    // String, Empty, Null and any other type are replaced by a string of exactly the bytes read.
    default:
        buffer = TVariant(bytes);
    }
}

std::int64_t CountArg(const TCall& call, std::size_t i) {
    // A negative count becomes 0, so it never reaches the stream.
    return std::max<std::int64_t>(0, call.Int64(i));
}

// A size, position or count of bytes as scripts see it: an Integer while it
// fits 32 bits, else an Int64 (files and positions reach past 2 GiB).
TVariant Offset(std::int64_t offset) {
    return TVariant::Integral(offset);
}

std::string WriteBytes(const TCall& call) {
    // The count is capped by what the buffer holds, so Write with an Integer buffer and count 10
    // sends 4 bytes. WriteBuffer compares the result against the count it was asked for.
    const std::int64_t count = std::min(CountArg(call, 1), BufferRoom(call.Args[0], true));
    return BufferBytes(call.Args[0]).substr(0, static_cast<std::size_t>(count));
}

std::string ReadInto(TCall& call, TScriptStream& stream, bool exact) {
    const std::int64_t wanted = CountArg(call, 1);
    // Read silently shrinks the count to the buffer's room. ReadBuffer instead raises EReadError
    // before touching the stream, so the position stays where it was.
    const std::int64_t count = std::min(wanted, BufferRoom(call.Args[0], false));
    if (exact && count < wanted)
        throw TScriptFailure("Stream read error", "EReadError");
    std::string bytes = exact ? stream.ReadBuffer(count) : stream.Read(count);
    StoreBytes(call.Args[0], bytes);
    return bytes;
}

TScriptStream& StreamOf(const TCall& call) {
    return call.SelfAs<TScriptStream>();
}

TSeekOrigin OriginArg(const TCall& call, std::size_t i) {
    // Only 0..2 are accepted; they are the values of soFromBeginning, soFromCurrent and soFromEnd
    // registered below.
    const std::int32_t origin = call.Int(i);
    if (origin < 0 || origin > 2)
        throw TScriptFailure("Invalid seek origin (" + std::to_string(origin) + ")", "EStreamError");
    return static_cast<TSeekOrigin>(origin);
}

void RegisterStreamMembers(TClassInfo& cls) {
    // The trailing mask marks argument 0, the buffer, as written back, so StoreBytes' change
    // reaches the script's variable. Read answers the number of bytes actually read.
    cls.Method(
        "Read", 2,
        [](TCall& c) { return Offset(static_cast<std::int64_t>(ReadInto(c, StreamOf(c), false).size())); },
        1u);
    cls.Method("Write", 2, [](TCall& c) { return Offset(StreamOf(c).Write(WriteBytes(c))); });
    cls.Method(
        "ReadBuffer", 2,
        [](TCall& c) {
            ReadInto(c, StreamOf(c), true);
            return TVariant();
        },
        1u);
    // The shortfall is checked before writing, so a buffer holding fewer than Count bytes raises
    // EWriteError and nothing is written.
    cls.Method("WriteBuffer", 2, [](TCall& c) {
        const std::int64_t wanted = CountArg(c, 1);
        const std::string bytes = WriteBytes(c);
        if (static_cast<std::int64_t>(bytes.size()) < wanted)
            throw TScriptFailure("Stream write error", "EWriteError");
        StreamOf(c).WriteBuffer(bytes);
        return TVariant();
    });
    // Seek answers the new position, as an Integer or an Int64 depending on its size.
    cls.Method("Seek", 2, [](TCall& c) { return Offset(StreamOf(c).Seek(c.Int64(0), OriginArg(c, 1))); });
    cls.Method("CopyFrom", 2, [](TCall& c) {
        // The source must be a stream object; the count goes to CopyFrom as the script gave it.
        return Offset(StreamOf(c).CopyFrom(RequiredObject<TScriptStream>(c, 0), c.Int64(1)));
    });
    ReadWrite(
        cls, "Position", [](TCall& c) { return Offset(StreamOf(c).Position()); },
        [](TCall& c) {
            StreamOf(c).SetPosition(c.Int64(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Size", [](TCall& c) { return Offset(StreamOf(c).Size()); },
        [](TCall& c) {
            StreamOf(c).SetSize(c.Int64(0));
            return TVariant();
        });
    // These members are registered only to refuse; each call reports this reason.
    const char* why = "components are not streamed on this system";
    Unavailable(cls, "ReadComponent", 1, why);
    Unavailable(cls, "ReadComponentRes", 1, why);
    Unavailable(cls, "WriteComponent", 1, why);
    Unavailable(cls, "WriteComponentRes", 2, why);
    Unavailable(cls, "WriteDescendent", 2, why);
    Unavailable(cls, "WriteDescendentRes", 3, why);
    Unavailable(cls, "ReadResHeader", 0, "there are no Windows resources here");
}

TScriptBytesStream& BytesOf(const TCall& call) {
    return call.SelfAs<TScriptBytesStream>();
}

void RegisterMemoryStream(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptMemoryStream>("Classes", "TMemoryStream", "TStream");
    // The run adopts the new stream, taking ownership of it.
    cls.Constructor(0, [](TCall& c) { return c.Run.Adopt(std::make_unique<TScriptMemoryStream>()); });
    cls.Method("LoadFromFile", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        // The name is mapped with false, meaning the file is opened for reading, not created. At
        // most MaxStreamBytes are read, and they replace the whole contents.
        BytesOf(c).SetBytes(ReadNamedFile(StreamFilePath(c.Run, name, false), name, MaxStreamBytes));
        return TVariant();
    });
    cls.Method("SaveToFile", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        WriteNamedFile(StreamFilePath(c.Run, name, true), name, BytesOf(c).Bytes);
        return TVariant();
    });
    cls.Method("LoadFromStream", 1, [](TCall& c) {
        TScriptStream& source = RequiredObject<TScriptStream>(c, 0);
        // The source is rewound first, so all of it is loaded whatever its position.
        // TStrings.LoadFromStream, by contrast, starts at the position.
        source.SetPosition(0);
        BytesOf(c).SetBytes(source.ReadRest(MaxStreamBytes));
        return TVariant();
    });
    cls.Method("SaveToStream", 1, [](TCall& c) {
        // The whole contents are written at the target's current position.
        RequiredObject<TScriptStream>(c, 0).WriteBuffer(BytesOf(c).Bytes);
        return TVariant();
    });
}

void RegisterStringStream(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptStringStream>("Classes", "TStringStream", "TStream");
    cls.Constructor(1, [](TCall& c) {
        auto stream = std::make_unique<TScriptStringStream>();
        // The constructor's single argument becomes the stream's initial contents.
        stream->SetBytes(c.Text(0));
        return c.Run.Adopt(std::move(stream));
    });
    // Read, Write and Seek are TStream's; the class library lists them again.
    cls.Method("ReadString", 1, [](TCall& c) { return TVariant(BytesOf(c).Read(CountArg(c, 0))); });
    cls.Method("WriteString", 1, [](TCall& c) {
        BytesOf(c).Write(c.Text(0));
        return TVariant();
    });
    // DataString answers the whole contents, whatever the position.
    cls.Method("DataString", 0, [](TCall& c) { return TVariant(BytesOf(c).Bytes); });
}

void RegisterFileStream(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptFileStream>("Classes", "TFileStream", "TStream");
    // The path is mapped for creation only when the mode holds every one of the CreateBits. The
    // mode also goes on to the stream as given.
    cls.Constructor(2, [](TCall& c) {
        const std::string name = c.Text(0);
        return c.Run.Adopt(std::make_unique<TScriptFileStream>(
            StreamFilePath(c.Run, name,
                           (c.Int(1) & TScriptFileStream::CreateBits) == TScriptFileStream::CreateBits),
            name, c.Int(1)));
    });
}

} // namespace

void RegisterStreamClasses(TAdapterRegistry& registry) {
    // TStream is added first; the three classes below name it as their parent.
    TClassInfo& stream = registry.AddClass<TScriptStream>("Classes", "TStream", "TObject");
    RegisterStreamMembers(stream);
    RegisterMemoryStream(registry);
    RegisterStringStream(registry);
    RegisterFileStream(registry);
    // These three constants are the only origins OriginArg accepts.
    registry.AddFunction("Classes", "soFromBeginning", 0, 0, [](TCall&) { return TVariant(0); });
    registry.AddFunction("Classes", "soFromCurrent", 0, 0, [](TCall&) { return TVariant(1); });
    registry.AddFunction("Classes", "soFromEnd", 0, 0, [](TCall&) { return TVariant(2); });
    registry.AddFunction("Classes", "fmCreate", 0, 0,
                         [](TCall&) { return TVariant(TScriptFileStream::CreateMode); });
}

} // namespace platform::script
