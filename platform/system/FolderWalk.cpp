/*
 * Walks a path one part at a time with O_PATH descriptors, each opened relative to the folder
 * before it, keeping a stack of levels from the root. Links are never opened through: their
 * targets are read and walked in turn, at most 40 over the walk's life. Each level keeps its
 * status, so Settle checks every folder not yet checked in one batch after a single TakeChanges.
 */
#include "platform/system/FolderWalk.h"

#include "platform/system/FileNames.h"
#include "platform/system/OwnPlaces.h"
#include "platform/system/WindowsPaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace platform::system {
namespace {

constexpr int kMaxLinks = 40; // as the kernel allows in one lookup
constexpr std::size_t kMaxLinkTarget = 4096;

// Splits at "/" and drops empty parts, so "//a/./b/" gives "a", ".", "b"; "." and ".." are kept
// for Enter.
std::vector<std::string> Parts(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        const std::size_t end = std::min(path.find('/', pos), path.size());
        if (end > pos)
            parts.emplace_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

core::FileDescriptor OpenPath(int folder, const char* name) {
    // With O_PATH, O_NOFOLLOW opens a link itself instead of failing, so Enter sees S_ISLNK and
    // reads the target.
    return core::FileDescriptor(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

TFolderWalk::TFolderWalk(const TOwnPlaces& places, std::string shown)
    : places_(places), shown_(std::move(shown)) {
    // checked_ starts at 1 here, so the root level is never put to FolderReason.
    TLevel root{core::FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)), {}};
    if (!root.Descriptor.Valid() || ::fstat(root.Descriptor.Get(), &root.Status) != 0)
        throw TWalkFailure{errno};
    levels_.push_back(std::move(root));
}

TFolderWalk::TFolderWalk(const TOwnPlaces& places, std::string shown, core::FileDescriptor folder,
                         const struct stat& status)
    : places_(places), shown_(std::move(shown)), checked_(0), started_(true) {
    // checked_ is 0 here, so Settle checks this folder again against the own places as they are
    // now.
    levels_.push_back({std::move(folder), status});
    Settle();
}

void TFolderWalk::Refuse(const std::string& reason) const {
    throw TPathRefused(reason + ": " + ShownName(shown_));
}

void TFolderWalk::CheckName(std::string_view name) const {
    // Asked as known; a refusal only once the changes so far are taken, as
    // the name may have just stopped being the program's own.
    if (places_.NameReason(levels_.back().Status, name).empty())
        return;
    places_.TakeChanges();
    if (const std::string reason = places_.NameReason(levels_.back().Status, name); !reason.empty())
        Refuse(reason);
}

void TFolderWalk::CheckReached(const struct stat& status) const {
    places_.TakeChanges();
    if (const std::string reason = places_.FileReason(status); !reason.empty())
        Refuse(reason);
}

void TFolderWalk::CheckNotHolder(const struct stat& status) const {
    places_.TakeChanges();
    if (S_ISDIR(status.st_mode) && places_.HoldsProgram(status))
        Refuse(kProgramFolderReason);
}

void TFolderWalk::Settle() {
    if (checked_ >= levels_.size())
        return;
    // One look at the changes serves every folder entered before it.
    places_.TakeChanges();
    for (; checked_ < levels_.size(); ++checked_)
        if (const std::string reason = places_.FolderReason(levels_[checked_].Status); !reason.empty())
            Refuse(reason);
}

void TFolderWalk::Fail(int error) {
    Settle(); // a refusal comes before what the file system said
    throw TWalkFailure{error};
}

void TFolderWalk::KeepLevels(std::size_t count) {
    levels_.resize(count);
    // Levels dropped lose their checks too; a folder entered again later is checked anew.
    checked_ = std::min(checked_, count);
}

std::string TFolderWalk::LinkTarget(int link) {
    // links_ counts links read over the whole walk, not per path; the 41st fails with ELOOP.
    if (++links_ > kMaxLinks)
        throw TWalkFailure{ELOOP};
    std::string target(kMaxLinkTarget, '\0');
    const ssize_t n = ::readlinkat(link, "", target.data(), target.size());
    if (n < 0)
        throw TWalkFailure{errno};
    // A target that fills the buffer may be cut, and an empty one names nothing; both are treated
    // as missing.
    if (n == 0 || static_cast<std::size_t>(n) >= target.size())
        throw TWalkFailure{ENOENT};
    target.resize(static_cast<std::size_t>(n));
    return target;
}

void TFolderWalk::Enter(const std::string& part, bool make) {
    if (part == ".")
        return;
    if (part == "..") {
        // ".." pops a level instead of opening "..", so it returns along the path walked, even out
        // of a link's target, and stops at the root.
        if (levels_.size() > 1)
            KeepLevels(levels_.size() - 1);
        return;
    }
    CheckName(part);
    core::FileDescriptor next = OpenPath(Folder(), part.c_str());
    // Only a missing name is made; EEXIST after mkdirat means it appeared meanwhile, and the name
    // is opened again either way.
    if (!next.Valid() && errno == ENOENT && make) {
        Settle(); // nothing is made in a folder not yet checked
        if (::mkdirat(Folder(), part.c_str(), 0777) != 0 && errno != EEXIST)
            Fail(errno);
        next = OpenPath(Folder(), part.c_str());
    }
    struct stat status {};
    if (!next.Valid() || ::fstat(next.Get(), &status) != 0)
        Fail(errno);
    if (S_ISLNK(status.st_mode)) {
        Settle(); // nor is a link read there
        // A relative target goes on from the link's folder; an absolute one restarts at the root,
        // as EnterAll keeps only level 1.
        EnterAll(LinkTarget(next.Get()), make);
        return;
    }
    if (!S_ISDIR(status.st_mode))
        Fail(ENOTDIR);
    levels_.push_back({std::move(next), status});
}

void TFolderWalk::EnterAll(std::string_view path, bool make) {
    if (!path.empty() && path.front() == '/')
        KeepLevels(1);
    for (const std::string& part : Parts(path))
        Enter(part, make);
}

std::string TFolderWalk::EnterParent(std::string_view path, bool make) {
    std::string absolute(path);
    // Only the first call turns a relative path absolute from the current folder; later relative
    // paths go on from the folder reached.
    if (!started_ && (absolute.empty() || absolute.front() != '/'))
        absolute = std::filesystem::absolute(absolute).string(); // from the current folder
    started_ = true;
    if (!absolute.empty() && absolute.front() == '/')
        KeepLevels(1);
    std::vector<std::string> parts = Parts(absolute);
    if (parts.empty())
        return ".";
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        Enter(parts[i], make);
    // A last part of "." or ".." is entered too, so the answer "." stands for the folder reached.
    if (parts.back() == "." || parts.back() == "..") {
        Enter(parts.back(), make);
        Settle();
        return ".";
    }
    Settle();
    return parts.back();
}

std::string TFolderWalk::FollowLink(const std::string& name) {
    const core::FileDescriptor link = OpenPath(Folder(), name.c_str());
    struct stat status {};
    if (!link.Valid() || ::fstat(link.Get(), &status) != 0)
        throw TWalkFailure{errno};
    if (!S_ISLNK(status.st_mode))
        throw TWalkFailure{ELOOP};
    return EnterParent(LinkTarget(link.Get()));
}

} // namespace platform::system
