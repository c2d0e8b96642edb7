#pragma once
// A walk through the folders of a path by descriptor, each folder checked
// against the program's own places (see ReachedFiles.h). The folders of a
// path are entered first and checked together, after one look at the changes
// to the own places, before the walk answers, reads a link, makes a folder or
// fails: nothing is done in a folder, nor told of it, before it passed.
#include "core/FileDescriptor.h"
#include "platform/system/OwnIdentities.h"

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform::system {

// A failure of the file system met on the walk (errno's value).
struct TWalkFailure {
    int Error;
};

class TFolderWalk {
public:
    // shown is the path refusals name. Starts at the root.
    TFolderWalk(const TOwnPlaces& places, std::string shown);
    // Stays in a folder an earlier walk reached (folder, with its status),
    // checked again as the own places are now; enters nothing.
    TFolderWalk(const TOwnPlaces& places, std::string shown, core::FileDescriptor folder,
                const struct stat& status);

    // Enters every folder of path but its last part, from the root for an
    // absolute path, else from the folder reached (the current folder on the
    // first call); answers the last part
    // ("." when the path ends in a folder). With make, a missing folder is
    // made first. Raises TWalkFailure or TPathRefused.
    std::string EnterParent(std::string_view path, bool make = false);
    // name, a link in the folder reached, is followed: the folders of its
    // target are entered; answers the target's last part.
    std::string FollowLink(const std::string& name);
    // Refuses name when it is the program's own in the folder reached.
    void CheckName(std::string_view name) const;
    // Refuses what a descriptor or an entry reached when it is the program's own.
    void CheckReached(const struct stat& status) const;
    // Refuses a folder that holds the program folder.
    void CheckNotHolder(const struct stat& status) const;
    [[noreturn]] void Refuse(const std::string& reason) const;

    int Folder() const { return levels_.back().Descriptor.Get(); }
    const struct stat& FolderStatus() const { return levels_.back().Status; }
    // The folder reached, for a later walk to stay in; the walk ends with it.
    core::FileDescriptor TakeFolder() { return std::move(levels_.back().Descriptor); }

private:
    struct TLevel {
        core::FileDescriptor Descriptor;
        struct stat Status;
    };
    void Enter(const std::string& part, bool make);
    void EnterAll(std::string_view path, bool make);
    // Checks the folders entered since the last time.
    void Settle();
    // Settles, then raises TWalkFailure.
    [[noreturn]] void Fail(int error);
    void KeepLevels(std::size_t count);
    std::string LinkTarget(int link);

    const TOwnPlaces& places_;
    std::string shown_;
    std::vector<TLevel> levels_;
    std::size_t checked_ = 1; // the levels checked so far, the root first
    int links_ = 0;
    bool started_ = false;
};

} // namespace platform::system
