/*
 * Implements the stream classes. TScriptStream turns Read, Write, Seek, the *Buffer checks and
 * CopyFrom into calls of the derived ReadAt and WriteAt, and advances position_ by what those
 * calls actually moved. TScriptBytesStream keeps its bytes in a string capped at MaxStreamBytes
 * and zero-fills any gap. TScriptFileStream holds a descriptor opened at construction and uses
 * pread and pwrite at explicit offsets, capped at MaxFileStreamBytes. The file helpers turn
 * core::Exception failures into EFOpenError or EFCreateError and use Reason to take the machine
 * path out of the message.
 */
#include "platform/script/classes/ScriptStream.h"

#include "core/Exception.h"
#include "core/FileBytes.h"
#include "core/FileDescriptor.h"
#include "platform/script/ScriptError.h"
#include "platform/script/classes/ClassBounds.h"
#include "platform/script/routines/ScriptFiles.h"
#include "platform/system/FileNames.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::script {
namespace {

[[noreturn]] void StreamFailure(const std::string& message, const char* className = "EStreamError") {
    throw TScriptFailure(message, className);
}

// The reason of a file failure without the path of this machine it names
// ("cannot open path: reason", "path is too large"): scripts know their files
// by the names they gave.
std::string Reason(const std::string& message, const std::string& path) {
    // With path "/d/a.txt": "Denied: /d/a.txt" becomes "Denied", "cannot open /d/a.txt: No such
    // file" becomes "No such file", and "/d/a.txt is too large" becomes "The file is too large"; a
    // message that does not contain the path is kept whole.
    const std::string named = ": " + path; // a refusal: "<reason>: <path>"
    if (message.size() > named.size() && message.ends_with(named))
        return message.substr(0, message.size() - named.size());
    const std::size_t at = message.find(path);
    if (at == std::string::npos)
        return message;
    std::string rest = message.substr(at + path.size());
    if (rest.rfind(": ", 0) == 0)
        return rest.substr(2);
    if (rest.rfind(" is ", 0) == 0)
        return "The file" + rest;
    return rest;
}

} // namespace

std::int64_t TScriptStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    switch (origin) {
    case TSeekOrigin::FromBeginning:
        break;
    case TSeekOrigin::FromCurrent:
        base = position_;
        break;
    case TSeekOrigin::FromEnd:
        base = Size();
        break;
    // Reached only for an origin value outside the three enumerators, such as one cast from a
    // script's integer.
    default:
        StreamFailure("Invalid seek origin (" + std::to_string(static_cast<std::int32_t>(origin)) + ")");
    }
    std::int64_t target = 0;
    // Base plus offset can overflow 64 bits, for example a huge offset from the end; the message
    // then shows the offset, because no sum exists.
    if (__builtin_add_overflow(base, offset, &target))
        StreamFailure("Invalid stream position (" + std::to_string(offset) + ")");
    // Seeking past the end is allowed: with Size 10, Seek(-3, FromEnd) gives 7, while Seek(-11,
    // FromEnd) gives -1 and fails.
    if (target < 0)
        StreamFailure("Invalid stream position (" + std::to_string(target) + ")");
    position_ = target;
    return position_;
}

std::string TScriptStream::Read(std::int64_t count) {
    const std::int64_t available = Size() - position_;
    // A position at or past the end leaves nothing available, so the result is an empty read, not
    // a failure.
    if (count <= 0 || available <= 0)
        return {};
    std::string bytes = ReadAt(position_, std::min(count, available));
    // The position advances by what ReadAt returned, which for a file can be less than was asked.
    position_ += static_cast<std::int64_t>(bytes.size());
    return bytes;
}

std::int64_t TScriptStream::Write(std::string_view bytes) {
    // Writing nothing calls no WriteAt, so a position past the end does not grow the stream.
    if (bytes.empty())
        return 0;
    const std::int64_t written = WriteAt(position_, bytes);
    position_ += written;
    return written;
}

std::string TScriptStream::ReadBuffer(std::int64_t count) {
    std::string bytes = Read(count);
    // A count of zero or less returns empty without failing.
    if (count > 0 && static_cast<std::int64_t>(bytes.size()) != count)
        StreamFailure("Stream read error", "EReadError");
    return bytes;
}

void TScriptStream::WriteBuffer(std::string_view bytes) {
    // By the time this raises, a short write has already moved the position past the bytes it did
    // write.
    if (Write(bytes) != static_cast<std::int64_t>(bytes.size()))
        StreamFailure("Stream write error", "EWriteError");
}

std::int64_t TScriptStream::CopyFrom(TScriptStream& source, std::int64_t count) {
    // Count 0 rewinds source and copies all of it; a negative count skips the loop and answers 0.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr std::int64_t Chunk = 1 << 16;
    std::int64_t copied = 0;
    while (copied < count) {
        // Data moves in chunks of 64 KiB, so a count of 150000 is read as 65536, 65536 and 18928
        // bytes; ReadBuffer raises EReadError if source runs short.
        const std::string part = source.ReadBuffer(std::min(Chunk, count - copied));
        WriteBuffer(part);
        copied += static_cast<std::int64_t>(part.size());
    }
    return copied;
}

std::string TScriptStream::ReadRest(std::size_t limit) {
    const std::int64_t rest = Size() - position_;
    // A position past the end makes rest negative, which passes the limit check and then reads
    // nothing.
    if (rest > static_cast<std::int64_t>(limit))
        StreamFailure("Stream too large to read (" + std::to_string(rest) + " bytes)");
    return Read(rest);
}

void TScriptStream::ClampPosition(std::int64_t size) {
    // Used after a shrink so that the position never lies past the new size; growing the stream
    // leaves the position alone.
    position_ = std::min(position_, size);
}

void TScriptBytesStream::SetSize(std::int64_t size) {
    if (size < 0)
        StreamFailure("Invalid stream size (" + std::to_string(size) + ")");
    // size is not negative at this point, so the unsigned comparison is exact.
    if (static_cast<std::uint64_t>(size) > MaxStreamBytes)
        StreamFailure("Out of memory while expanding memory stream");
    Bytes.resize(static_cast<std::size_t>(size), '\0');
    ClampPosition(size);
}

void TScriptBytesStream::SetBytes(std::string bytes) {
    if (bytes.size() > MaxStreamBytes)
        StreamFailure("Out of memory while expanding memory stream");
    Bytes = std::move(bytes);
    SetPosition(0);
}

std::string TScriptBytesStream::ReadAt(std::int64_t position, std::int64_t count) {
    // Read calls this only with a position below the size, and with count already cut to what
    // remains, so substr stays within the string.
    return Bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
}

std::int64_t TScriptBytesStream::WriteAt(std::int64_t position, std::string_view bytes) {
    // Seek refuses negative positions, so end is the stream's size after the write; when end is
    // too large the whole write fails and no part of it is written.
    const std::uint64_t end = static_cast<std::uint64_t>(position) + bytes.size();
    if (end > MaxStreamBytes)
        StreamFailure("Out of memory while expanding memory stream");
    // Example: with 4 bytes held, writing 2 bytes at position 10 resizes to 12 bytes, zeros fill 4
    // to 9, and the 2 bytes land at 10 and 11.
    if (end > Bytes.size())
        Bytes.resize(static_cast<std::size_t>(end), '\0');
    Bytes.replace(static_cast<std::size_t>(position), bytes.size(), bytes);
    return static_cast<std::int64_t>(bytes.size());
}

TScriptFileStream::TScriptFileStream(const std::string& path, const std::string& shownName,
                                     std::int32_t mode) {
    // Create needs all of the $FF00 bits: $FFFF and $FF00 create, while a mode such as $0040 (a
    // share bit) with access 0 opens for reading.
    const bool create = (mode & CreateBits) == CreateBits;
    // Only the low two bits choose the access, and the value 3 falls through to the invalid-mode
    // failure.
    const std::int32_t access = mode & 3;
    int flags = 0;
    if (create) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        readable_ = writable_ = true;
    } else if (access == OpenRead) {
        flags |= O_RDONLY;
        readable_ = true;
    } else if (access == OpenWrite) {
        flags |= O_WRONLY;
        writable_ = true;
    } else if (access == OpenReadWrite) {
        flags |= O_RDWR;
        readable_ = writable_ = true;
    } else {
        StreamFailure("Cannot open file \"" + shownName + "\". Invalid file open mode", "EFOpenError");
    }
    // Every call of fail throws: EFCreateError when creating, otherwise EFOpenError, and the
    // message uses the shown name rather than the path.
    const auto fail = [&](const std::string& reason) {
        if (create)
            StreamFailure("Cannot create file \"" + shownName + "\". " + reason, "EFCreateError");
        StreamFailure("Cannot open file \"" + shownName + "\". " + reason, "EFOpenError");
    };
    // A regular file only (a pipe or device would hold the run forever),
    // judged by what is opened.
    core::FileDescriptor file;
    try {
        // A core::Exception from opening becomes the reason, with the shown form of the path
        // removed from its text.
        file = platform::system::OpenReachedFile(platform::system::ProcessOwnPlaces(), path, flags, 0644);
    } catch (const core::Exception& e) {
        fail(Reason(e.Message(), platform::system::ShownName(path)));
    }
    if (!file.Valid())
        fail(errno == EISDIR || errno == EINVAL ? "Not a regular file" : std::strerror(errno));
    // Release hands the descriptor over to fd_, which the destructor closes; file no longer owns
    // it.
    fd_ = file.Release();
}

TScriptFileStream::~TScriptFileStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t TScriptFileStream::Size() const {
    struct stat info {};
    // When fstat fails, the stream reports a size of 0.
    if (::fstat(fd_, &info) != 0)
        return 0;
    return static_cast<std::int64_t>(info.st_size);
}

void TScriptFileStream::SetSize(std::int64_t size) {
    if (size < 0)
        StreamFailure("Invalid stream size (" + std::to_string(size) + ")");
    // A read-only stream, a size past MaxFileStreamBytes and a failing ftruncate all raise the
    // same EWriteError; when ftruncate extends the file, it fills the new part with zeros.
    if (!writable_ || size > MaxFileStreamBytes || ::ftruncate(fd_, size) != 0)
        StreamFailure("Stream write error", "EWriteError");
    ClampPosition(size);
}

std::string TScriptFileStream::ReadAt(std::int64_t position, std::int64_t count) {
    // An unreadable stream returns nothing, so Read answers empty and ReadBuffer raises
    // EReadError.
    if (!readable_)
        return {};
    std::string bytes(static_cast<std::size_t>(count), '\0');
    std::size_t got = 0;
    // pread may return fewer bytes than asked, so this loops: it retries after EINTR and stops at
    // end of file (0) or on any other error, and the result is cut to what arrived.
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got,
                                  static_cast<off_t>(position + static_cast<std::int64_t>(got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::int64_t TScriptFileStream::WriteAt(std::int64_t position, std::string_view bytes) {
    // Answering 0 on a read-only stream makes WriteBuffer raise EWriteError.
    if (!writable_)
        return 0;
    // Writes stop at MaxFileStreamBytes: at a position 2 below that limit, a 5-byte write takes
    // only 2 bytes, and at or past the limit it takes none.
    const std::int64_t room = std::max<std::int64_t>(0, MaxFileStreamBytes - position);
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(room, static_cast<std::int64_t>(bytes.size())));
    std::size_t done = 0;
    // The same retry rules apply as in ReadAt; writing past the end leaves a gap that reads back
    // as zeros.
    while (done < wanted) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, wanted - done,
                                   static_cast<off_t>(position + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::string StreamFilePath(TRunContext& run, const std::string& name, bool create) {
    try {
        return NativePath(run, name);
    } catch (const TScriptFailure&) {
        throw; // a run without files says so in its own class
    } catch (const core::Exception& e) {
        // StreamFailure never returns, so no value is needed after the catch.
        StreamFailure(e.Message(), create ? "EFCreateError" : "EFOpenError");
    }
}

std::string ReadNamedFile(const std::string& path, const std::string& shownName, std::size_t limit) {
    try {
        const core::FileDescriptor file =
            platform::system::OpenReachedFile(platform::system::ProcessOwnPlaces(), path, O_RDONLY);
        // The thrown text has the form "cannot open <path>: <reason>", which Reason below cuts
        // down to the reason alone.
        if (!file.Valid())
            throw core::ReadError("cannot open " + path + ": " + std::strerror(errno));
        // Any failure that ReadOpenFileBytes raises is reported through the same EFOpenError.
        return core::ReadOpenFileBytes(file.Get(), path, limit);
    } catch (const core::Exception& e) {
        StreamFailure("Cannot open file \"" + shownName + "\". " + Reason(e.Message(), path), "EFOpenError");
    }
}

void WriteNamedFile(const std::string& path, const std::string& shownName, std::string_view bytes) {
    try {
        platform::system::WriteReachedFile(platform::system::ProcessOwnPlaces(), path, bytes);
    } catch (const core::Exception& e) {
        StreamFailure("Cannot create file \"" + shownName + "\". " + Reason(e.Message(), path),
                      "EFCreateError");
    }
}

} // namespace platform::script
