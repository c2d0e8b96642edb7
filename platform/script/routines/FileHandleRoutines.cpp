// The class library's file handle routines. A handle is a number the run
// hands out for a file it opened; the files a script leaves open are closed
// when its run ends, and a run holds at most MaxOpenFiles of them.
#include "core/Exception.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/RunBounds.h"
#include "platform/script/routines/ScriptFiles.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::script {
namespace {

constexpr std::size_t MaxOpenFiles = 64;

class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    TDescriptor(TDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TDescriptor& operator=(TDescriptor&&) = delete;
    ~TDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

struct TOpenFiles : TRunState {
    std::map<std::int32_t, TDescriptor> Files;
    std::int32_t Next = 1;

    // The handle of a new descriptor; -1 (and the descriptor closed) when the
    // run holds too many.
    std::int32_t Add(int fd) {
        if (fd < 0)
            return -1;
        TDescriptor descriptor(fd);
        if (Files.size() >= MaxOpenFiles)
            return -1;
        const std::int32_t handle = Next++;
        Files.emplace(handle, std::move(descriptor));
        return handle;
    }
    int Find(std::int32_t handle) const {
        auto it = Files.find(handle);
        return it == Files.end() ? -1 : it->second.Get();
    }
};

// Opens a regular file only (a device or pipe could leave the run waiting),
// judged by the file reached.
int OpenRegular(const std::string& path, int flags) {
    return platform::system::OpenReachedFile(platform::system::ProcessOwnPlaces(), path, flags).Release();
}

int FileOf(TCall& call, std::size_t i) {
    return call.Run.State<TOpenFiles>().Find(call.Int(i));
}

} // namespace

void RegisterFileHandleRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "fmOpenRead", 0, 0, [](TCall&) { return TVariant(0x0000); });
    r.AddFunction("SysUtils", "fmOpenWrite", 0, 0, [](TCall&) { return TVariant(0x0001); });
    r.AddFunction("SysUtils", "fmOpenReadWrite", 0, 0, [](TCall&) { return TVariant(0x0002); });
    r.AddFunction("SysUtils", "fmShareCompat", 0, 0, [](TCall&) { return TVariant(0x0000); });
    r.AddFunction("SysUtils", "fmShareExclusive", 0, 0, [](TCall&) { return TVariant(0x0010); });
    r.AddFunction("SysUtils", "fmShareDenyWrite", 0, 0, [](TCall&) { return TVariant(0x0020); });
    r.AddFunction("SysUtils", "fmShareDenyRead", 0, 0, [](TCall&) { return TVariant(0x0030); });
    r.AddFunction("SysUtils", "fmShareDenyNone", 0, 0, [](TCall&) { return TVariant(0x0040); });
    // The share modes ask Windows to lock other programs out; here they
    // change nothing.
    r.AddFunction("SysUtils", "FileOpen", 2, 2, [](TCall& c) {
        const std::string path = NativePath(c.Run, c.Text(0));
        const int access = c.Int(1) & 3;
        const int flags = access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR;
        return TVariant(c.Run.State<TOpenFiles>().Add(OpenRegular(path, flags)));
    });
    r.AddFunction("SysUtils", "FileCreate", 1, 1, [](TCall& c) {
        const std::string path = NativePath(c.Run, c.Text(0));
        return TVariant(c.Run.State<TOpenFiles>().Add(OpenRegular(path, O_RDWR | O_CREAT | O_TRUNC)));
    });
    // FileRead (Handle, var Buffer, Count): Buffer receives the bytes read as
    // text; the answer is their number, -1 on failure.
    r.AddFunction(
        "SysUtils", "FileRead", 3, 3,
        [](TCall& c) {
            const int fd = FileOf(c, 0);
            const std::int32_t count = c.Int(2);
            if (fd < 0 || count < 0)
                return TVariant(-1);
            CheckTextLength(static_cast<std::uint64_t>(count));
            // Read in pieces, so a large count on a small file takes no more than the file.
            std::string buffer;
            char piece[65536];
            while (buffer.size() < static_cast<std::size_t>(count)) {
                const std::size_t want =
                    std::min(sizeof piece, static_cast<std::size_t>(count) - buffer.size());
                const ssize_t n = ::read(fd, piece, want);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    return TVariant(-1);
                if (n == 0)
                    break;
                buffer.append(piece, static_cast<std::size_t>(n));
            }
            const std::size_t done = buffer.size();
            c.Args[1] = TVariant(std::move(buffer));
            return TVariant(static_cast<std::int32_t>(done));
        },
        1u << 1);
    // FileWrite (Handle, Buffer, Count): the first Count bytes of Buffer's text.
    r.AddFunction("SysUtils", "FileWrite", 3, 3, [](TCall& c) {
        const int fd = FileOf(c, 0);
        const std::string buffer = c.Text(1);
        const std::int32_t count = c.Int(2);
        if (fd < 0 || count < 0)
            return TVariant(-1);
        const std::size_t size = std::min(buffer.size(), static_cast<std::size_t>(count));
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, buffer.data() + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return done ? TVariant(static_cast<std::int32_t>(done)) : TVariant(-1);
            done += static_cast<std::size_t>(n);
        }
        return TVariant(static_cast<std::int32_t>(done));
    });
    // FileSeek (Handle, Offset, Origin): origin 0 the start, 1 the current
    // place, 2 the end; the new place, -1 on failure.
    r.AddFunction("SysUtils", "FileSeek", 3, 3, [](TCall& c) {
        const int fd = FileOf(c, 0);
        const std::int32_t origin = c.Int(2);
        if (fd < 0 || origin < 0 || origin > 2)
            return TVariant(-1);
        const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
        const double offset = c.Float(1);
        if (!(std::fabs(offset) < 9.0e18))
            return TVariant(-1);
        const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence);
        if (at < 0)
            return TVariant(-1);
        return at <= 0x7FFFFFFF ? TVariant(static_cast<std::int32_t>(at)) : TVariant(static_cast<double>(at));
    });
    r.AddFunction("SysUtils", "FileClose", 1, 1, [](TCall& c) {
        c.Run.State<TOpenFiles>().Files.erase(c.Int(0));
        return TVariant();
    });
    r.AddFunction("SysUtils", "FileGetDate", 1, 1, [](TCall& c) {
        const int fd = FileOf(c, 0);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0)
            return TVariant(-1);
        return TVariant(FileDateOf(info.st_mtime));
    });
    // FileSetDate (Handle, Age): 0, or the Windows error code.
    r.AddFunction("SysUtils", "FileSetDate", 2, 2, [](TCall& c) {
        const int fd = FileOf(c, 0);
        if (fd < 0)
            return TVariant(ErrorInvalidHandle);
        auto time = TimeOfFileDate(c.Int(1));
        if (!time)
            return TVariant(87); // ERROR_INVALID_PARAMETER
        const struct timespec times[2] = {{0, UTIME_OMIT}, {*time, 0}};
        return TVariant(::futimens(fd, times) == 0 ? 0 : WindowsError(errno));
    });
}

} // namespace platform::script
