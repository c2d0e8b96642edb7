#pragma once
// Spool files that were converted (their documents printed or saved) but
// could not be filed away: the folder each belongs in, so that a later scan
// of the same process only retries the filing and never delivers the
// documents again. A file counts as the one converted only while it is the
// same file (device, inode, size and modification time); one put in its place
// under the same name is converted as any other.
#include <cstdint>
#include <map>
#include <string>

namespace conversion {

class TUnfiledSpools {
public:
    // Remembers the file as it is now; it belongs in folder.
    void Remember(const std::string& path, const std::string& folder);
    // The folder of a file remembered, empty for any other file.
    std::string FolderOf(const std::string& path) const;
    void Forget(const std::string& path);

private:
    struct TEntry {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        std::int64_t Size = 0;
        std::int64_t ModifiedNs = 0;
        std::string Folder;
        bool operator==(const TEntry& other) const;
    };
    static bool Identify(const std::string& path, TEntry& entry);
    std::map<std::string, TEntry> entries_;
};

} // namespace conversion
