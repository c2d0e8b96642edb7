#pragma once
// A walk through the folders of a path by descriptor, each folder checked
// against the program's own places when it is entered (see ReachedFiles.h).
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

private:
    struct TLevel {
        core::FileDescriptor Descriptor;
        struct stat Status;
    };
    void Enter(const std::string& part, bool make);
    void EnterAll(std::string_view path, bool make);
    std::string LinkTarget(int link);

    const TOwnPlaces& places_;
    std::string shown_;
    std::vector<TLevel> levels_;
    int links_ = 0;
    bool started_ = false;
};

} // namespace platform::system
