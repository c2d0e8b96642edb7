#include "conversion/spool/UnfiledSpools.h"

#include <sys/stat.h>

namespace conversion {

bool TUnfiledSpools::TEntry::operator==(const TEntry& other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size &&
           ModifiedNs == other.ModifiedNs;
}

bool TUnfiledSpools::Identify(const std::string& path, TEntry& entry) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    entry.Device = st.st_dev;
    entry.Inode = st.st_ino;
    entry.Size = st.st_size;
    entry.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

void TUnfiledSpools::Remember(const std::string& path, const std::string& folder) {
    TEntry entry;
    if (!Identify(path, entry))
        return;
    entry.Folder = folder;
    entries_[path] = entry;
}

std::string TUnfiledSpools::FolderOf(const std::string& path) const {
    const auto found = entries_.find(path);
    TEntry now;
    if (found == entries_.end() || !Identify(path, now) || !(now == found->second))
        return {};
    return found->second.Folder;
}

void TUnfiledSpools::Forget(const std::string& path) {
    entries_.erase(path);
}

} // namespace conversion
