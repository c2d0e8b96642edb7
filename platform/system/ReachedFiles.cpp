/*
 * Carries out each file operation through a TFolderWalk: the walk is built from the own places and
 * a path, EnterParent brings it to the folder holding the last name and answers that name, and the
 * operation is then made with *at calls relative to walk.Folder(). Before anything changes,
 * CheckName judges the name and CheckReached and CheckNotHolder judge what it names; a link at the
 * last name is followed by FollowLink, not by the kernel. Failures inside travel as TWalkFailure
 * with an errno value; the public functions turn it into errno with false, nullopt or an invalid
 * descriptor, the writing functions into core::OsError. WriteInPlace serves both kinds of writing:
 * renaming a private source where it can, else filling an atomic file.
 */
#include "platform/system/ReachedFiles.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/LogText.h"
#include "platform/system/FolderWalk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdio.h>
#include <unistd.h>
#include <vector>

namespace platform::system {
namespace {

// Attempts at a name that a second process keeps creating and removing.
constexpr int kMaxAttempts = 16;

template <class Result> Result Failed(int error, Result result) {
    // errno is set last so that the value answered carries the failure's error.
    errno = error;
    return result;
}

// The last name of path, reached from a walk; links there followed.
// Answers the descriptor (O_PATH) and its status.
core::FileDescriptor ReachLast(TFolderWalk& walk, std::string name, struct stat& status) {
    // Loops because a link's target may itself end in a link; FollowLink takes the walk on along
    // the target and answers the name to try next.
    for (;;) {
        walk.CheckName(name);
        // With O_PATH and O_NOFOLLOW a link is opened itself rather than failing, so fstat shows
        // it as a link and the walk follows it.
        core::FileDescriptor reached(::openat(walk.Folder(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!reached.Valid() || ::fstat(reached.Get(), &status) != 0)
            throw TWalkFailure{errno};
        if (!S_ISLNK(status.st_mode)) {
            // Only what is not a link is judged against the own files, and only then answered.
            walk.CheckReached(status);
            return reached;
        }
        name = walk.FollowLink(name);
    }
}

// The entry name in the folder reached, a link not followed; nullopt when
// there is none.
std::optional<struct stat> EntryStatus(const TFolderWalk& walk, const std::string& name) {
    struct stat status {};
    // ENOENT alone means absent; any other failure stops the operation.
    if (::fstatat(walk.Folder(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw TWalkFailure{errno};
    }
    return status;
}

// Refuses an entry that is the program's own or holds the program folder
// (a link is only itself).
void CheckEntry(const TFolderWalk& walk, const struct stat& status) {
    // A link is judged by its name alone, which the callers checked before: removing or renaming
    // it leaves its target untouched.
    if (S_ISLNK(status.st_mode))
        return;
    walk.CheckReached(status);
    walk.CheckNotHolder(status);
}

// Opens or creates the last name. Without O_EXCL an existing file is opened first; only ENOENT
// with O_CREAT leads to creating it with O_CREAT|O_EXCL, so a file is made only where none was.
// When another process made the name in between (EEXIST), the loop opens again; after kMaxAttempts
// it gives up with EBUSY.
core::FileDescriptor OpenLast(TFolderWalk& walk, std::string name, int flags, mode_t mode) {
    const bool create = (flags & O_CREAT) != 0;
    const bool exclusive = create && (flags & O_EXCL) != 0;
    // O_TRUNC is dropped so that nothing is truncated before the caller checked what was opened;
    // O_NOFOLLOW makes a link fail the open, and O_NONBLOCK keeps a pipe without writer from
    // blocking the open.
    const int openFlags = (flags & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        walk.CheckName(name);
        if (!exclusive) {
            core::FileDescriptor file(::openat(walk.Folder(), name.c_str(), openFlags));
            if (file.Valid())
                return file;
            const int error = errno;
            // Only when fstatat confirms a link at the name is it followed; other ELOOP or EMLINK
            // failures are answered as they are.
            if (error == ELOOP || error == EMLINK) {
                struct stat status {};
                if (::fstatat(walk.Folder(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(status.st_mode)) {
                    name = walk.FollowLink(name);
                    continue;
                }
            }
            if (error == ENXIO || error == ENODEV) // a pipe without reader, a device: no file here
                throw TWalkFailure{EINVAL};
            if (error != ENOENT || !create)
                throw TWalkFailure{error};
        }
        // With O_EXCL the existing-file open above is skipped and creation is the only attempt.
        core::FileDescriptor made(::openat(walk.Folder(), name.c_str(), openFlags | O_CREAT | O_EXCL, mode));
        if (made.Valid())
            return made;
        // For O_EXCL, EEXIST is the answer the caller asked for, so it is not retried.
        if (errno != EEXIST || exclusive)
            throw TWalkFailure{errno};
    }
    throw TWalkFailure{EBUSY};
}

std::string ShownPath(const std::string& path) {
    return core::ShownDiskName(path);
}

} // namespace

core::FileDescriptor OpenReachedFile(const TOwnPlaces& places, const std::string& path, int flags,
                                     mode_t mode) {
    try {
        TFolderWalk walk(places, path);
        core::FileDescriptor file = OpenLast(walk, walk.EnterParent(path), flags, mode);
        struct stat status {};
        if (::fstat(file.Get(), &status) != 0)
            return Failed(errno, core::FileDescriptor());
        // The opened file itself is judged, since a name that passed may still be a hard link to
        // an own file.
        walk.CheckReached(status);
        if (!S_ISREG(status.st_mode))
            return Failed(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, core::FileDescriptor());
        // Truncation happens only now that the file passed; a file already empty is left alone.
        if ((flags & O_TRUNC) != 0 && status.st_size != 0 && ::ftruncate(file.Get(), 0) != 0)
            return Failed(errno, core::FileDescriptor());
        ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
        return file;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, core::FileDescriptor());
    }
}

core::FileDescriptor OpenReachedFolder(const TOwnPlaces& places, const std::string& path) {
    try {
        TFolderWalk walk(places, path);
        struct stat status {};
        const core::FileDescriptor reached = ReachLast(walk, walk.EnterParent(path), status);
        if (!S_ISDIR(status.st_mode))
            return Failed(ENOTDIR, core::FileDescriptor());
        // Opening "." relative to the O_PATH descriptor gives a listing descriptor for the very
        // folder checked, not one looked up by name again.
        core::FileDescriptor folder(::openat(reached.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return folder;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, core::FileDescriptor());
    }
}

std::optional<struct stat> StatReached(const TOwnPlaces& places, const std::string& path) {
    try {
        TFolderWalk walk(places, path);
        struct stat status {};
        ReachLast(walk, walk.EnterParent(path), status);
        return status;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, std::optional<struct stat>());
    }
}

bool ChangeModeReached(const TOwnPlaces& places, const std::string& path, mode_t mode) {
    try {
        TFolderWalk walk(places, path);
        struct stat status {};
        const core::FileDescriptor reached = ReachLast(walk, walk.EnterParent(path), status);
        // A descriptor opened with O_PATH takes no fchmod; its /proc name
        // leads to the very file reached.
        const std::string self = "/proc/self/fd/" + std::to_string(reached.Get());
        return ::chmod(self.c_str(), mode) == 0;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, false);
    }
}

bool RemoveReachedFile(const TOwnPlaces& places, const std::string& path) {
    try {
        TFolderWalk walk(places, path);
        const std::string name = walk.EnterParent(path);
        walk.CheckName(name);
        // The entry is read without following a link, so a link is removed itself; a folder
        // answers EISDIR, as unlink does.
        const std::optional<struct stat> entry = EntryStatus(walk, name);
        if (!entry)
            return Failed(ENOENT, false);
        if (S_ISDIR(entry->st_mode))
            return Failed(EISDIR, false);
        CheckEntry(walk, *entry);
        return ::unlinkat(walk.Folder(), name.c_str(), 0) == 0;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, false);
    }
}

bool MakeReachedFolder(const TOwnPlaces& places, const std::string& path) {
    try {
        TFolderWalk walk(places, path);
        const std::string name = walk.EnterParent(path);
        walk.CheckName(name);
        // An existing name is not judged here: mkdirat fails with EEXIST for it.
        return ::mkdirat(walk.Folder(), name.c_str(), 0777) == 0;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, false);
    }
}

bool MakeReachedFolders(const TOwnPlaces& places, const std::string& path) {
    return KeepReachedFolders(places, path).has_value();
}

std::optional<TReachedFolder> KeepReachedFolders(const TOwnPlaces& places, const std::string& path) {
    try {
        TFolderWalk walk(places, path);
        // With "/." appended, path itself is the folder the walk enters; the true argument has
        // EnterParent make the missing folders on the way.
        walk.EnterParent(path + "/.", true);
        const struct stat status = walk.FolderStatus();
        // The walk gives up its folder descriptor to the result; its status was read before.
        return TReachedFolder{walk.TakeFolder(), status, path};
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, std::optional<TReachedFolder>());
    }
}

bool RemoveReachedFolder(const TOwnPlaces& places, const std::string& path) {
    try {
        TFolderWalk walk(places, path);
        const std::string name = walk.EnterParent(path);
        // A last name of "." means the folder the walk stands in, which cannot be removed relative
        // to itself; EINVAL, as rmdir gives for it.
        if (name == ".")
            return Failed(EINVAL, false);
        walk.CheckName(name);
        const std::optional<struct stat> entry = EntryStatus(walk, name);
        if (!entry)
            return Failed(ENOENT, false);
        if (!S_ISDIR(entry->st_mode))
            return Failed(ENOTDIR, false);
        // CheckEntry also refuses the program folder and every folder holding it.
        CheckEntry(walk, *entry);
        return ::unlinkat(walk.Folder(), name.c_str(), AT_REMOVEDIR) == 0;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, false);
    }
}

bool RenameReached(const TOwnPlaces& places, const std::string& from, const std::string& to) {
    try {
        TFolderWalk source(places, from);
        const std::string fromName = source.EnterParent(from);
        // One walk per path, so source and target may lie in different folders; both names and the
        // source entry are checked before anything is renamed.
        TFolderWalk target(places, to);
        const std::string toName = target.EnterParent(to);
        if (fromName == "." || toName == ".")
            return Failed(EINVAL, false);
        source.CheckName(fromName);
        target.CheckName(toName);
        const std::optional<struct stat> entry = EntryStatus(source, fromName);
        if (!entry)
            return Failed(ENOENT, false);
        CheckEntry(source, *entry);
        // An existing target is judged first, so an own place under the new name is refused rather
        // than answered EEXIST.
        if (const std::optional<struct stat> existing = EntryStatus(target, toName)) {
            CheckEntry(target, *existing);
            return Failed(EEXIST, false);
        }
        // RENAME_NOREPLACE also fails if a name appears there after the check.
        return ::renameat2(source.Folder(), fromName.c_str(), target.Folder(), toName.c_str(),
                           RENAME_NOREPLACE) == 0;
    } catch (const TWalkFailure& failure) {
        return Failed(failure.Error, false);
    }
}

namespace {

// The atomic file of name in the folder a walk reached (path names it),
// after the name and what it names now passed. A private file (source, not
// empty) is rather renamed into place there when it lies on the same file
// system.
template <class Fill>
void WriteInPlace(TFolderWalk& walk, const std::string& name, const std::string& path, Fill&& fill,
                  const std::string& source) {
    // A last name of "." is a folder, not a file to write.
    if (name == ".")
        throw TWalkFailure{EISDIR};
    walk.CheckName(name);
    // An absent name is a new file and needs no entry check.
    if (const std::optional<struct stat> entry = EntryStatus(walk, name))
        CheckEntry(walk, *entry);
    // A rename that fails, e.g. across file systems, falls back to copying through the atomic file
    // below.
    if (!source.empty() && ::renameat(AT_FDCWD, source.c_str(), walk.Folder(), name.c_str()) == 0)
        return;
    core::AtomicFile file(walk.Folder(), std::filesystem::path(path).parent_path() / name);
    // The content is filled before Commit puts the file in place under name.
    fill(file);
    file.Commit();
}

template <class Fill>
void WriteInPlace(const TOwnPlaces& places, const std::string& path, Fill&& fill,
                  const std::string& source = {}) {
    try {
        TFolderWalk walk(places, path);
        const std::string name = walk.EnterParent(path);
        WriteInPlace(walk, name, path, fill, source);
    } catch (const TWalkFailure& failure) {
        // Failures name the path as core::ShownDiskName shows it.
        throw core::OsError(ShownPath(path) + ": " + std::strerror(failure.Error));
    }
}

// Source as the private file put in place: a plain file, not a link; read
// only when it cannot be renamed.
class TPrivateSource {
public:
    explicit TPrivateSource(const std::string& source) : source_(source) {
        struct stat status {};
        // lstat refuses a link or any non-regular source with EINVAL before any walk is made.
        if (::lstat(source.c_str(), &status) != 0)
            throw core::OsError(ShownPath(source) + ": " + std::strerror(errno));
        if (!S_ISREG(status.st_mode))
            throw core::OsError(ShownPath(source) + ": " + std::strerror(EINVAL));
    }

    void operator()(core::AtomicFile& file) const {
        // Checked again on the opened descriptor with O_NOFOLLOW, since the name may have changed
        // since the constructor.
        const core::FileDescriptor in(::open(source_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!in.Valid() || ::fstat(in.Get(), &status) != 0)
            throw core::OsError(ShownPath(source_) + ": " + std::strerror(errno));
        if (!S_ISREG(status.st_mode))
            throw core::OsError(ShownPath(source_) + ": " + std::strerror(EINVAL));
        // Copies in 64 KiB reads; EINTR is retried and a read of 0 ends the copy.
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const ssize_t n = ::read(in.Get(), buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw core::OsError(ShownPath(source_) + ": " + std::strerror(errno));
            if (n == 0)
                return;
            file.Write(buffer.data(), static_cast<std::size_t>(n));
        }
    }

private:
    // Refers to the caller's string, which must outlive this object.
    const std::string& source_;
};

} // namespace

void WriteReachedFile(const TOwnPlaces& places, const std::string& path, std::string_view bytes) {
    WriteInPlace(places, path, [&](core::AtomicFile& file) { file.Write(bytes.data(), bytes.size()); });
}

void PutReachedFile(const TOwnPlaces& places, const std::string& source, const std::string& path) {
    // source is given both as the fill and as the file to rename, so a rename leaves nothing to
    // copy.
    WriteInPlace(places, path, TPrivateSource(source), source);
}

void PutReachedFile(const TOwnPlaces& places, const std::string& source, const TReachedFolder& folder,
                    const std::string& name) {
    const std::string path = (std::filesystem::path(folder.Path) / name).string();
    try {
        const TPrivateSource fill(source);
        // A duplicate goes to the walk, so the kept folder keeps its own descriptor for later
        // files.
        core::FileDescriptor kept(::fcntl(folder.Descriptor.Get(), F_DUPFD_CLOEXEC, 0));
        if (!kept.Valid())
            throw TWalkFailure{errno};
        // The walk starts from the kept folder and its stored status instead of walking
        // folder.Path.
        TFolderWalk walk(places, path, std::move(kept), folder.Status);
        WriteInPlace(walk, name, path, fill, source);
    } catch (const TWalkFailure& failure) {
        throw core::OsError(ShownPath(path) + ": " + std::strerror(failure.Error));
    }
}

} // namespace platform::system
