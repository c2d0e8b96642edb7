#include "platform/system/OwnIdentities.h"

#include "core/FileDescriptor.h"
#include "core/Text.h"
#include "platform/system/OwnPlaces.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::system {

TNodeId NodeOf(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

namespace {

// The changes that make or take a name of a watched folder, or the folder
// itself. Watches are added through "/proc/self/fd/N", a link the kernel
// follows to the very folder opened, so no IN_DONT_FOLLOW.
constexpr std::uint32_t kWatchMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// How many folders of a tree being listed stay open at once; deeper ones are
// reached again through "..", checked by identity.
constexpr std::size_t kHeldFolders = 64;
// Registries kept for the program folders asked about last (a process has
// one; tests have many, and each holds an inotify instance).
constexpr std::size_t kKeptRegistries = 2;
constexpr const char* kTreeFileReason = "Percorso su un file delle cartelle del programma";

struct TNodeHash {
    std::size_t operator()(const TNodeId& id) const noexcept {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.Inode) * 0x9E3779B97F4A7C15ull ^
                                          static_cast<std::uint64_t>(id.Device));
    }
};

struct TFolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Each name of an open folder (any descriptor of it); false when it cannot
// be listed.
template <class Visit> bool ListNames(int folder, Visit&& visit) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return false;
    std::unique_ptr<DIR, TFolderCloser> dir(::fdopendir(listing));
    if (!dir) {
        ::close(listing);
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(std::string(name));
    }
    return true;
}

std::string ProcName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// File systems whose changes made elsewhere (another machine, a user-space
// server) are not notified: NFS, SMB and CIFS, FUSE, 9P, Ceph, AFS, Coda.
bool ChangesUntold(int fd) {
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0)
        return true;
    switch (static_cast<std::uint32_t>(system.f_type)) {
    case 0x6969u:     // NFS
    case 0x517Bu:     // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
    case 0x65735546u: // FUSE
    case 0x01021997u: // 9P
    case 0x00C36400u: // Ceph
    case 0x5346414Fu: // AFS
    case 0x73757245u: // Coda
        return true;
    default:
        return false;
    }
}

} // namespace

class TOwnRegistry {
public:
    TOwnRegistry(std::string programFolder, std::string logPrefix)
        : programFolder_(std::move(programFolder)), logPrefix_(std::move(logPrefix)) {
        mounts_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        Build();
    }
    ~TOwnRegistry() {
        Clear();
        if (mounts_ >= 0)
            ::close(mounts_);
    }
    TOwnRegistry(const TOwnRegistry&) = delete;
    TOwnRegistry& operator=(const TOwnRegistry&) = delete;

    bool Is(const std::string& programFolder, const std::string& logPrefix) const {
        return programFolder == programFolder_ && logPrefix == logPrefix_;
    }

    void TakeChanges() {
        const std::lock_guard lock(mutex_);
        Sync();
    }

    std::string FolderReason(const struct stat& folder) {
        const std::lock_guard lock(mutex_);
        return ReasonOf(dirs_, folder);
    }

    std::string NameReason(const struct stat& folder, std::string_view name) {
        const std::lock_guard lock(mutex_);
        const TNodeId id = NodeOf(folder);
        if (program_ == id) {
            for (const char* own : kOwnFolders)
                if (core::SameText(name, own))
                    return OwnFolderReason(own);
            if (std::string reason = OwnFileNameReason(name); !reason.empty())
                return reason;
        }
        for (std::size_t i = 0; i < logFolders_.size(); ++i)
            if (logFolders_[i] == id && IsDayLogName(name, logNamePrefixes_[i]))
                return kDayLogReason;
        return {};
    }

    std::string FileReason(const struct stat& file) {
        const std::lock_guard lock(mutex_);
        return ReasonOf(S_ISDIR(file.st_mode) ? dirs_ : files_, file);
    }

    bool HoldsProgram(const struct stat& folder) {
        const std::lock_guard lock(mutex_);
        return std::find(holders_.begin(), holders_.end(), NodeOf(folder)) != holders_.end();
    }

private:
    // How a name of a folder is tracked: not at all, as an own file, or as an
    // own folder whose whole tree is the program's.
    enum class TTrack { None, File, Tree };
    static constexpr int kNoChild = -1;   // a folder not (yet) listed
    static constexpr int kSeenChild = -2; // a folder listed under another name

    struct TEntry {
        TNodeId Id;
        bool Folder = false; // counted among the folders, else the files
        int Child = kNoChild;
    };
    // A folder whose names are tracked: the program folder (its own names),
    // the log folder (its day logs), or a folder of an own tree (every name).
    struct TFolder {
        int Parent = -1;  // the record whose name it is; -1 for the program and log folders
        std::string Name; // that name
        TNodeId Id;
        int Descriptor = -1; // O_PATH, held by the program and log folders and the own folders
        int Watch = -1;
        bool Tree = false;
        bool Program = false;
        std::vector<std::string> LogPrefixes;
        std::uint16_t Reason = 0; // a tree's: the own folder's reason
        std::unordered_map<std::string, TEntry> Names;
    };
    struct TWatch {
        int Folder = -1;
        bool Chain = false; // a folder on the way to the program or log folder
        std::vector<std::string> ChainNames;
    };
    struct TCount {
        std::uint32_t Names = 0;
        std::uint16_t Reason = 0;
    };
    using TCounts = std::unordered_map<TNodeId, TCount, TNodeHash>;

    // --- keeping up -------------------------------------------------------

    void Sync() {
        if (polling_) {
            Build();
            return;
        }
        pollfd ready[2] = {{notify_, POLLIN, 0}, {mounts_, POLLPRI, 0}};
        const nfds_t count = mounts_ >= 0 ? 2 : 1;
        if (::poll(ready, count, 0) > 0) {
            if (count == 2 && (ready[1].revents & (POLLPRI | POLLERR)) != 0)
                rebuild_ = true;
            if ((ready[0].revents & POLLIN) != 0)
                Drain();
        }
        // Own names that are links: what they lead to changes unseen.
        if (!followed_.empty()) {
            const std::set<std::pair<int, std::string>> followed = followed_;
            for (const auto& [folder, name] : followed)
                Reconcile(folder, name);
        }
        if (chainPolled_ && ChainMoved())
            rebuild_ = true;
        if (rebuild_)
            Build();
    }

    void Drain() {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(notify_, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                Apply(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    void Apply(const inotify_event& event) {
        if ((event.mask & (IN_Q_OVERFLOW | IN_UNMOUNT)) != 0)
            rebuild_ = true;
        if (rebuild_)
            return; // all is built again anyway
        const auto found = watches_.find(event.wd);
        if (found == watches_.end())
            return; // a watch given up
        const TWatch watch = found->second;
        const std::string name = event.len > 0 ? std::string(event.name) : std::string();
        const bool self = (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0;
        if (watch.Chain && (self || std::find(watch.ChainNames.begin(), watch.ChainNames.end(), name) !=
                                        watch.ChainNames.end())) {
            rebuild_ = true;
            return;
        }
        if (watch.Folder < 0)
            return;
        const TFolder& folder = folders_[static_cast<std::size_t>(watch.Folder)];
        if (!self) {
            if (!name.empty())
                Reconcile(watch.Folder, name);
            return;
        }
        if (!folder.Tree) { // the program or the log folder itself
            rebuild_ = true;
            return;
        }
        const int parent = folder.Parent;
        const std::string ownName = folder.Name;
        if ((event.mask & IN_IGNORED) != 0) {
            watches_.erase(event.wd);
            folders_[static_cast<std::size_t>(watch.Folder)].Watch = -1;
        } else if (folder.Descriptor < 0) {
            return; // a folder in a tree: its parent records what became of its name
        }
        Reconcile(parent, ownName);
        // A folder still there that is no longer watched.
        const TFolder& after = folders_[static_cast<std::size_t>(parent)];
        if (const auto entry = after.Names.find(ownName);
            entry != after.Names.end() && entry->second.Child == watch.Folder &&
            folders_[static_cast<std::size_t>(watch.Folder)].Watch < 0)
            rebuild_ = true;
    }

    // What a name tracked in a folder is now, looked at again.
    void Reconcile(int folder, const std::string& name) {
        std::uint16_t reason = 0;
        const TTrack track = Track(folders_[static_cast<std::size_t>(folder)], name, reason);
        if (track == TTrack::None)
            return;
        core::FileDescriptor owned;
        const int descriptor = FolderDescriptor(folder, owned);
        if (descriptor < 0) {
            rebuild_ = true;
            return;
        }
        // In the program and log folders, links are followed, as their names
        // are; in a tree, a link is only a name.
        const bool top = !folders_[static_cast<std::size_t>(folder)].Tree;
        struct stat status {};
        const bool there = ::fstatat(descriptor, name.c_str(), &status, top ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
        const int error = errno;
        if (top) {
            struct stat link {};
            if (::fstatat(descriptor, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode))
                followed_.insert({folder, name});
            else
                followed_.erase({folder, name});
        }
        if (!there && error != ENOENT && error != ENOTDIR && error != ELOOP)
            return; // not to be seen now: what was known stays
        TFolder& record = folders_[static_cast<std::size_t>(folder)];
        const auto found = record.Names.find(name);
        if (found != record.Names.end()) {
            if (there && found->second.Id == NodeOf(status) &&
                found->second.Folder == (S_ISDIR(status.st_mode) && track == TTrack::Tree))
                return;
            const TEntry old = found->second;
            record.Names.erase(found);
            DropEntry(old);
        }
        if (there)
            AddEntry(folder, name, status, track, reason, descriptor);
    }

    TTrack Track(const TFolder& folder, std::string_view name, std::uint16_t& reason) {
        if (folder.Tree) {
            reason = folder.Reason;
            return TTrack::Tree;
        }
        if (folder.Program) {
            for (const char* own : kOwnFolders)
                if (core::SameText(name, own)) {
                    reason = ReasonIndex(OwnFolderReason(own));
                    return TTrack::Tree;
                }
            if (const std::string own = OwnFileNameReason(name); !own.empty()) {
                reason = ReasonIndex(own);
                return TTrack::File;
            }
        }
        for (const std::string& prefix : folder.LogPrefixes)
            if (IsDayLogName(name, prefix)) {
                reason = ReasonIndex(kDayLogReason);
                return TTrack::File;
            }
        return TTrack::None;
    }

    void AddEntry(int folder, const std::string& name, const struct stat& status, TTrack track,
                  std::uint16_t reason, int descriptor) {
        TEntry entry{NodeOf(status)};
        const bool top = !folders_[static_cast<std::size_t>(folder)].Tree;
        if (track == TTrack::Tree && S_ISDIR(status.st_mode)) {
            entry.Folder = true;
            const bool seen = Known(dirs_, entry.Id);
            Count(dirs_, entry.Id, reason);
            entry.Child = seen ? kSeenChild : kNoChild;
            folders_[static_cast<std::size_t>(folder)].Names[name] = entry;
            if (seen)
                return;
            const int opened =
                ::openat(descriptor, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | (top ? 0 : O_NOFOLLOW));
            struct stat now {};
            if (opened < 0 || ::fstat(opened, &now) != 0 || NodeOf(now) != entry.Id) {
                if (opened >= 0)
                    ::close(opened);
                return; // changed meanwhile: its change is recorded
            }
            const int child = NewFolder(folder, name, entry.Id, reason);
            folders_[static_cast<std::size_t>(folder)].Names[name].Child = child;
            if (top)
                folders_[static_cast<std::size_t>(child)].Descriptor = ::fcntl(opened, F_DUPFD_CLOEXEC, 0);
            Scan(child, opened);
            return;
        }
        // A tree's files share one reason; an own folder's name on a file
        // keeps the folder's.
        const std::uint16_t fileReason =
            folders_[static_cast<std::size_t>(folder)].Tree ? ReasonIndex(kTreeFileReason) : reason;
        Count(files_, entry.Id, fileReason);
        folders_[static_cast<std::size_t>(folder)].Names[name] = entry;
    }

    void DropEntry(const TEntry& entry) {
        if (!entry.Folder) {
            Uncount(files_, entry.Id);
            return;
        }
        Uncount(dirs_, entry.Id);
        if (entry.Child >= 0)
            DropTree(entry.Child);
    }

    void DropTree(int root) {
        std::vector<int> pending = {root};
        while (!pending.empty()) {
            const int index = pending.back();
            pending.pop_back();
            TFolder& folder = folders_[static_cast<std::size_t>(index)];
            for (const auto& [name, entry] : folder.Names) {
                Uncount(entry.Folder ? dirs_ : files_, entry.Id);
                if (entry.Child >= 0)
                    pending.push_back(entry.Child);
            }
            if (folder.Watch >= 0) {
                const auto watch = watches_.find(folder.Watch);
                if (watch != watches_.end() && watch->second.Folder == index) {
                    if (watch->second.Chain) {
                        watch->second.Folder = -1;
                    } else {
                        ::inotify_rm_watch(notify_, folder.Watch);
                        watches_.erase(watch);
                    }
                }
            }
            if (folder.Descriptor >= 0)
                ::close(folder.Descriptor);
            folder = TFolder();
            freeFolders_.push_back(index);
        }
    }

    // Lists a new folder of a tree and every folder under it; descriptor
    // (O_PATH, the folder's) is the scan's to close.
    void Scan(int root, int descriptor) {
        struct TFrame {
            int Folder;
            int Descriptor;
            std::vector<std::string> Subfolders;
            std::size_t Next = 0;
        };
        std::vector<TFrame> stack;
        stack.push_back({root, descriptor, {}});
        List(root, descriptor, stack.back().Subfolders);
        while (!stack.empty()) {
            TFrame& top = stack.back();
            if (top.Next < top.Subfolders.size()) {
                const std::string name = top.Subfolders[top.Next++];
                const int parent = top.Folder;
                const auto found = folders_[static_cast<std::size_t>(parent)].Names.find(name);
                if (found == folders_[static_cast<std::size_t>(parent)].Names.end() ||
                    !found->second.Folder || found->second.Child != kNoChild)
                    continue;
                const TNodeId id = found->second.Id;
                const int opened =
                    ::openat(top.Descriptor, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                struct stat now {};
                if (opened < 0 || ::fstat(opened, &now) != 0 || NodeOf(now) != id) {
                    if (opened >= 0)
                        ::close(opened);
                    continue; // changed since it was listed: its change is recorded
                }
                const int child =
                    NewFolder(parent, name, id, folders_[static_cast<std::size_t>(parent)].Reason);
                folders_[static_cast<std::size_t>(parent)].Names[name].Child = child;
                if (stack.size() >= kHeldFolders) {
                    ::close(top.Descriptor);
                    top.Descriptor = -1;
                }
                stack.push_back({child, opened, {}});
                List(child, opened, stack.back().Subfolders);
                continue;
            }
            const int done = top.Descriptor;
            stack.pop_back();
            if (!stack.empty() && stack.back().Descriptor < 0) {
                const int parent = ::openat(done, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
                struct stat now {};
                if (parent < 0 || ::fstat(parent, &now) != 0 ||
                    NodeOf(now) != folders_[static_cast<std::size_t>(stack.back().Folder)].Id) {
                    // A folder above moved while it was listed: all again.
                    if (parent >= 0)
                        ::close(parent);
                    ::close(done);
                    for (const TFrame& frame : stack)
                        if (frame.Descriptor >= 0)
                            ::close(frame.Descriptor);
                    rebuild_ = true;
                    return;
                }
                stack.back().Descriptor = parent;
            }
            ::close(done);
        }
    }

    // Watches a new folder of a tree, then records each of its names; the
    // folders among them not met before are given to subfolders.
    void List(int folder, int descriptor, std::vector<std::string>& subfolders) {
        Watch(folder, descriptor); // first: every later change is recorded
        const std::uint16_t reason = folders_[static_cast<std::size_t>(folder)].Reason;
        const std::uint16_t fileReason = ReasonIndex(kTreeFileReason);
        auto& names = folders_[static_cast<std::size_t>(folder)].Names;
        ListNames(descriptor, [&](std::string name) {
            struct stat status {};
            if (::fstatat(descriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                return; // gone meanwhile: recorded
            TEntry entry{NodeOf(status)};
            if (S_ISDIR(status.st_mode)) {
                entry.Folder = true;
                const bool seen = Known(dirs_, entry.Id);
                Count(dirs_, entry.Id, reason);
                entry.Child = seen ? kSeenChild : kNoChild;
                if (!seen)
                    subfolders.push_back(name);
            } else {
                Count(files_, entry.Id, fileReason);
            }
            names.emplace(std::move(name), entry);
        });
    }

    // A descriptor of a record's folder: its own, or one opened into owned
    // from the nearest folder above that holds one, name by name, and
    // checked to be the folder recorded. -1 when it is not there.
    int FolderDescriptor(int folder, core::FileDescriptor& owned) {
        const TFolder& record = folders_[static_cast<std::size_t>(folder)];
        if (record.Descriptor >= 0)
            return record.Descriptor;
        std::vector<int> path;
        int held = folder;
        while (held >= 0 && folders_[static_cast<std::size_t>(held)].Descriptor < 0) {
            path.push_back(held);
            held = folders_[static_cast<std::size_t>(held)].Parent;
        }
        if (held < 0)
            return -1;
        int at = folders_[static_cast<std::size_t>(held)].Descriptor;
        for (auto step = path.rbegin(); step != path.rend(); ++step) {
            core::FileDescriptor next(::openat(at, folders_[static_cast<std::size_t>(*step)].Name.c_str(),
                                               O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!next.Valid())
                return -1;
            owned = std::move(next);
            at = owned.Get();
        }
        struct stat now {};
        if (::fstat(at, &now) != 0 || NodeOf(now) != record.Id)
            return -1;
        return at;
    }

    int NewFolder(int parent, const std::string& name, TNodeId id, std::uint16_t reason) {
        int index = 0;
        if (!freeFolders_.empty()) {
            index = freeFolders_.back();
            freeFolders_.pop_back();
        } else {
            index = static_cast<int>(folders_.size());
            folders_.emplace_back();
        }
        TFolder& folder = folders_[static_cast<std::size_t>(index)];
        folder.Parent = parent;
        folder.Name = name;
        folder.Id = id;
        folder.Tree = parent >= 0;
        folder.Reason = reason;
        return index;
    }

    void Watch(int folder, int descriptor) {
        if (notify_ < 0) {
            polling_ = true;
            return;
        }
        const int wd = ::inotify_add_watch(notify_, ProcName(descriptor).c_str(), kWatchMask);
        if (wd < 0 || ChangesUntold(descriptor)) {
            polling_ = true; // no more watches, or changes not told: every question builds all again
            return;
        }
        TWatch& watch = watches_[wd];
        if (watch.Folder >= 0 && watch.Folder != folder) {
            polling_ = true; // one folder under two records
            return;
        }
        watch.Folder = folder;
        folders_[static_cast<std::size_t>(folder)].Watch = wd;
    }

    // A folder on the way to the program or log folder, watched for the
    // name looked up there.
    void WatchChain(const std::string& folder, const std::string& name) {
        const int wd = notify_ < 0 ? -1 : ::inotify_add_watch(notify_, folder.c_str(), kWatchMask);
        if (wd < 0) {
            chainPolled_ = true; // looked at again at every question
            return;
        }
        TWatch& watch = watches_[wd];
        watch.Chain = true;
        watch.ChainNames.push_back(name);
    }

    // --- building ---------------------------------------------------------

    void Clear() {
        for (const TFolder& folder : folders_)
            if (folder.Descriptor >= 0)
                ::close(folder.Descriptor);
        folders_.clear();
        freeFolders_.clear();
        watches_.clear();
        files_.clear();
        dirs_.clear();
        reasons_.clear();
        program_.reset();
        holders_.clear();
        logFolders_.clear();
        logNamePrefixes_.clear();
        followed_.clear();
        chain_.clear();
        if (notify_ >= 0)
            ::close(notify_);
        notify_ = -1;
    }

    // The resolved path of the program and log folders and the holders, to
    // compare when the way to them cannot be watched.
    std::vector<std::string> Chain() const {
        std::vector<std::string> chain;
        if (!programFolder_.empty())
            chain.push_back(ResolvedPath(programFolder_));
        if (!logPrefix_.empty())
            chain.push_back(ResolvedPath(LogFolderPath()));
        return chain;
    }

    bool ChainMoved() const {
        if (Chain() != chain_)
            return true;
        std::vector<TNodeId> holders;
        AddHolders(chain_.empty() || programFolder_.empty() ? std::string() : chain_.front(), holders);
        return holders != holders_;
    }

    std::string LogFolderPath() const {
        std::error_code error;
        const std::filesystem::path absolute =
            std::filesystem::absolute(LogPlaceOf(logPrefix_).Folder, error);
        return error ? LogPlaceOf(logPrefix_).Folder : absolute.string();
    }

    // The program folder, then each folder above it up to the root.
    static void AddHolders(const std::string& program, std::vector<TNodeId>& holders) {
        if (program.empty())
            return;
        struct stat status {};
        for (std::string folder = program;;) {
            if (::stat(folder.c_str(), &status) == 0)
                holders.push_back(NodeOf(status));
            if (folder == "/" || folder.empty())
                break;
            const std::size_t slash = folder.rfind('/');
            folder = slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
        }
    }

    void Build() {
        Clear();
        rebuild_ = polling_ = chainPolled_ = false;
        notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notify_ < 0)
            polling_ = true;
        if (mounts_ >= 0) { // a change already told is not a change to come
            pollfd mounts{mounts_, POLLPRI, 0};
            ::poll(&mounts, 1, 0);
        }
        const auto chain = [this](const std::string& folder, const std::string& name) {
            WatchChain(folder, name);
        };
        struct stat status {};
        if (::stat("/proc/self/exe", &status) == 0)
            Count(files_, NodeOf(status), ReasonIndex(kExecutableReason));

        int programRecord = -1;
        if (!programFolder_.empty()) {
            const std::string program = ResolvedPath(programFolder_, chain);
            chain_.push_back(program);
            AddHolders(program, holders_);
            const int fd = ::open(program.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0 && ::fstat(fd, &status) == 0) {
                program_ = NodeOf(status);
                programRecord = NewFolder(-1, {}, *program_, 0);
                TFolder& record = folders_[static_cast<std::size_t>(programRecord)];
                record.Program = true;
                record.Descriptor = fd;
                record.LogPrefixes.push_back("");
                logFolders_.push_back(*program_);
                logNamePrefixes_.push_back("");
            } else if (fd >= 0) {
                ::close(fd);
            }
        }
        int logRecord = -1;
        if (!logPrefix_.empty()) {
            const TLogPlace log = LogPlaceOf(logPrefix_);
            chain_.push_back(ResolvedPath(LogFolderPath(), chain));
            const int fd = ::open(log.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0 && ::fstat(fd, &status) == 0) {
                const TNodeId id = NodeOf(status);
                logFolders_.push_back(id);
                logNamePrefixes_.push_back(log.NamePrefix);
                if (program_ == id) {
                    folders_[static_cast<std::size_t>(programRecord)].LogPrefixes.push_back(log.NamePrefix);
                    ::close(fd);
                } else {
                    logRecord = NewFolder(-1, {}, id, 0);
                    folders_[static_cast<std::size_t>(logRecord)].Descriptor = fd;
                    folders_[static_cast<std::size_t>(logRecord)].LogPrefixes.push_back(log.NamePrefix);
                }
            } else if (fd >= 0) {
                ::close(fd);
            }
        }
        if (programRecord >= 0)
            ListTop(programRecord);
        if (logRecord >= 0) {
            // A log folder in an own tree is tracked whole already.
            if (Known(dirs_, folders_[static_cast<std::size_t>(logRecord)].Id)) {
                ::close(folders_[static_cast<std::size_t>(logRecord)].Descriptor);
                folders_[static_cast<std::size_t>(logRecord)] = TFolder();
                freeFolders_.push_back(logRecord);
            } else {
                ListTop(logRecord);
            }
        }
    }

    // The program or log folder: watched, then each name it tracks looked at.
    void ListTop(int folder) {
        const int descriptor = folders_[static_cast<std::size_t>(folder)].Descriptor;
        Watch(folder, descriptor);
        std::vector<std::string> tracked;
        ListNames(descriptor, [&](std::string name) {
            std::uint16_t reason = 0;
            if (Track(folders_[static_cast<std::size_t>(folder)], name, reason) != TTrack::None)
                tracked.push_back(std::move(name));
        });
        for (const std::string& name : tracked)
            Reconcile(folder, name);
    }

    // --- identities -------------------------------------------------------

    std::uint16_t ReasonIndex(const std::string& reason) {
        for (std::size_t i = 0; i < reasons_.size(); ++i)
            if (reasons_[i] == reason)
                return static_cast<std::uint16_t>(i);
        reasons_.push_back(reason);
        return static_cast<std::uint16_t>(reasons_.size() - 1);
    }

    static bool Known(const TCounts& counts, TNodeId id) { return counts.find(id) != counts.end(); }

    static void Count(TCounts& counts, TNodeId id, std::uint16_t reason) {
        TCount& count = counts[id];
        if (count.Names++ == 0)
            count.Reason = reason;
    }

    static void Uncount(TCounts& counts, TNodeId id) {
        const auto found = counts.find(id);
        if (found != counts.end() && --found->second.Names == 0)
            counts.erase(found);
    }

    std::string ReasonOf(const TCounts& counts, const struct stat& status) const {
        const auto found = counts.find(NodeOf(status));
        return found == counts.end() ? std::string() : reasons_[found->second.Reason];
    }

    std::mutex mutex_;
    const std::string programFolder_;
    const std::string logPrefix_;
    int notify_ = -1;
    int mounts_ = -1;
    bool polling_ = false;     // no notifications: built again at every question
    bool chainPolled_ = false; // the way to the program folder looked at again at every question
    bool rebuild_ = false;
    std::vector<TFolder> folders_;
    std::vector<int> freeFolders_;
    std::unordered_map<int, TWatch> watches_;
    TCounts files_; // every own file's identity, with how many own names it has
    TCounts dirs_;  // every own folder's, and every folder's in their trees
    std::vector<std::string> reasons_;
    std::optional<TNodeId> program_;
    std::vector<TNodeId> holders_; // the program folder and the folders above it
    std::vector<TNodeId> logFolders_;
    std::vector<std::string> logNamePrefixes_;       // one for each of logFolders_
    std::set<std::pair<int, std::string>> followed_; // own names of the program or log folder that are links
    std::vector<std::string> chain_;                 // the program and log folders resolved
};

namespace {

std::shared_ptr<TOwnRegistry> RegistryFor(const std::string& programFolder, const std::string& logPrefix) {
    static std::mutex mutex;
    // Never destroyed: a gate asked during the process's exit still answers.
    static auto* kept = new std::vector<std::shared_ptr<TOwnRegistry>>(); // the one asked for last first
    const std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < kept->size(); ++i)
        if ((*kept)[i]->Is(programFolder, logPrefix)) {
            std::rotate(kept->begin(), kept->begin() + static_cast<std::ptrdiff_t>(i),
                        kept->begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return kept->front();
        }
    auto made = std::make_shared<TOwnRegistry>(programFolder, logPrefix);
    kept->insert(kept->begin(), made);
    if (kept->size() > kKeptRegistries)
        kept->pop_back();
    return made;
}

} // namespace

TOwnPlaces::TOwnPlaces(const std::string& programFolder, const std::string& logPrefix)
    : registry_(RegistryFor(programFolder, logPrefix)) {}

void TOwnPlaces::TakeChanges() const {
    registry_->TakeChanges();
}

std::string TOwnPlaces::FolderReason(const struct stat& folder) const {
    return registry_->FolderReason(folder);
}

std::string TOwnPlaces::NameReason(const struct stat& folder, std::string_view name) const {
    return registry_->NameReason(folder, name);
}

std::string TOwnPlaces::FileReason(const struct stat& file) const {
    return registry_->FileReason(file);
}

bool TOwnPlaces::HoldsProgram(const struct stat& folder) const {
    return registry_->HoldsProgram(folder);
}

} // namespace platform::system
