#pragma once
// The class library's streams: TStream, the base every stream of the system
// derives from, memory and string streams that keep their bytes, and file
// streams on files a script names.
//
// A derived stream answers Size, SetSize, ReadAt and WriteAt; the base keeps
// the position and gives Read, Write, Seek, the *Buffer forms and CopyFrom.
// Positions are 64-bit; seeking before the start raises EStreamError "Invalid
// stream position", seeking past the end is allowed and a write there fills
// the gap with zero bytes.
//
// The buffer of Read, Write, ReadBuffer and WriteBuffer is a script variable
// (passed by reference to the reads):
// - a text (or an unassigned variable) is the bytes themselves: a read sets
//   it to the bytes read, a write takes up to Count of its characters;
// - an array (array[0..n] of Byte) holds one byte per item, from its first
//   item on: a read fills as many items as it read, a write takes up to
//   Count items (an item's low 8 bits, or a text item's first character);
// - an Integer is its four bytes, a Boolean its one byte and any other number
//   the eight bytes of a Double, lowest byte first: Write(I, SizeOf(I))
//   stores I as the class library does, and Read(I, 4) reads it back.
// A Count beyond what the buffer holds is cut to it.
#include "platform/script/ScriptObject.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::script {

class TRunContext;

// The origins of Seek: soFromBeginning, soFromCurrent, soFromEnd.
enum class TSeekOrigin : std::int32_t { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };

class TScriptStream : public TScriptObject {
public:
    virtual std::int64_t Size() const = 0;
    // Cuts or extends (with zero bytes) the stream; the position stays
    // within the new size.
    virtual void SetSize(std::int64_t size) = 0;

    std::int64_t Position() const { return position_; }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::FromBeginning); }
    // Moves the position; answers the new one.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin);

    // Up to count bytes from the position on; the position moves past them.
    std::string Read(std::int64_t count);
    // Writes bytes at the position (growing the stream); answers how many
    // were written, fewer only when the stream could take no more.
    std::int64_t Write(std::string_view bytes);
    // Exactly count bytes, else EReadError "Stream read error".
    std::string ReadBuffer(std::int64_t count);
    // All of bytes, else EWriteError "Stream write error".
    void WriteBuffer(std::string_view bytes);
    // Copies count bytes of source from its position (count 0: the whole of
    // source from its start); answers the count copied.
    std::int64_t CopyFrom(TScriptStream& source, std::int64_t count);
    // The bytes from the position to the end; at most limit of them, else
    // EStreamError.
    std::string ReadRest(std::size_t limit);

protected:
    // Up to count bytes at position (within the stream).
    virtual std::string ReadAt(std::int64_t position, std::int64_t count) = 0;
    // Writes bytes at position, which may lie past the end.
    virtual std::int64_t WriteAt(std::int64_t position, std::string_view bytes) = 0;
    void ClampPosition(std::int64_t size);

private:
    std::int64_t position_ = 0;
};

// A stream whose bytes are held in memory, bounded by MaxStreamBytes: a
// script growing it further gets EStreamError "Out of memory while expanding
// memory stream".
class TScriptBytesStream : public TScriptStream {
public:
    TScriptBytesStream() = default;
    explicit TScriptBytesStream(std::string bytes) : Bytes(std::move(bytes)) {}

    std::string Bytes;

    std::int64_t Size() const override { return static_cast<std::int64_t>(Bytes.size()); }
    void SetSize(std::int64_t size) override;
    // Replaces the bytes and moves to the start.
    void SetBytes(std::string bytes);

protected:
    std::string ReadAt(std::int64_t position, std::int64_t count) override;
    std::int64_t WriteAt(std::int64_t position, std::string_view bytes) override;
};

// TMemoryStream; the system's own streams over bytes (the BLOB stream of a
// field) derive from it.
class TScriptMemoryStream : public TScriptBytesStream {
public:
    using TScriptBytesStream::TScriptBytesStream;
};

// TStringStream: its bytes are its DataString.
class TScriptStringStream : public TScriptBytesStream {
public:
    using TScriptBytesStream::TScriptBytesStream;
};

// TFileStream: an open file of this machine, closed when the stream is
// destroyed (at the latest when the script's run ends).
class TScriptFileStream : public TScriptStream {
public:
    // The open modes: fmCreate (any mode with the bits $FF00 set, so that
    // the later library's $FF00 creates too), else fmOpenRead / fmOpenWrite
    // / fmOpenReadWrite in the low bits of a mode whose share bits
    // (fmShare*) are accepted and ignored.
    static constexpr std::int32_t CreateMode = 0xFFFF;
    static constexpr std::int32_t CreateBits = 0xFF00;
    static constexpr std::int32_t OpenRead = 0, OpenWrite = 1, OpenReadWrite = 2;

    // Opens path (already mapped from shownName) in mode. Raises EFCreateError
    // "Cannot create file "name". reason" for fmCreate, EFOpenError "Cannot
    // open file "name". reason" otherwise; only regular files are opened.
    TScriptFileStream(const std::string& path, const std::string& shownName, std::int32_t mode);
    ~TScriptFileStream() override;
    TScriptFileStream(const TScriptFileStream&) = delete;
    TScriptFileStream& operator=(const TScriptFileStream&) = delete;

    std::int64_t Size() const override;
    void SetSize(std::int64_t size) override;

protected:
    std::string ReadAt(std::int64_t position, std::int64_t count) override;
    std::int64_t WriteAt(std::int64_t position, std::string_view bytes) override;

private:
    int fd_ = -1;
    bool readable_ = false;
    bool writable_ = false;
};

// The path of this machine for a file a script named for a stream or list,
// found as the file routines find it; a name the run refuses fails as the file
// itself would, with the refusal's words: EFCreateError for a file to be
// created or written whole, else EFOpenError. A run that has no files at all
// keeps its own failure.
std::string StreamFilePath(TRunContext& run, const std::string& name, bool create);

// Reads a whole file a script named for a stream or list: at most limit
// bytes; EFOpenError "Cannot open file "name". reason" when it cannot.
std::string ReadNamedFile(const std::string& path, const std::string& shownName, std::size_t limit);
// Writes a whole file (through a temporary name); EFCreateError "Cannot
// create file "name". reason" when it cannot.
void WriteNamedFile(const std::string& path, const std::string& shownName, std::string_view bytes);

} // namespace platform::script
