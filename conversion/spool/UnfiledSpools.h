#pragma once
// Spool files that were converted (their documents printed or saved) but
// not yet filed away: the folder each belongs in, so that a later scan only
// retries the filing and never delivers the documents again. A file counts
// as the one converted only while it is the same file (device, inode, size
// and modification time); one put in its place under the same name is
// converted as any other.
//
// Opened on a record file beside "Spool", the list outlives the process: a
// file is recorded once its documents went out and before its filing is
// tried, so that after a restart only the filing is retried. The record
// holds one entry per file, "<device> <inode> <size> <mtime ns> <folder>
// <name>" ended by a NUL, where folder is "OldSpool" or "MSpool" and name
// the file's name in "Spool"; it is replaced as a whole and removed when it
// would be empty. It is read as untrusted: an entry whose file is gone or
// changed is dropped. A record that cannot be read whole (damaged, too
// large, or no regular file) is never dropped: it is set aside under a name
// of its own, beside it, and the entries that can be read are taken.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace conversion {

class TUnfiledSpools {
public:
    struct TRecord {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        std::int64_t Size = 0;
        std::int64_t ModifiedNs = 0;
        std::string Folder; // "OldSpool" or "MSpool"
        std::string Name;   // the file's name in "Spool"
    };

    // A record that could not be read whole, and where it was put.
    struct TSetAside {
        std::string Path;   // recordFile + ".danneggiato", "(1)" and so on after it
        std::string Reason; // why, for the day log (Windows-1252)
    };

    // Keeps the list in recordFile from now on and takes the entries it holds
    // whose files are still the same; programFolder holds "Spool" and the
    // folders files are filed in (native paths, programFolder ending in "/").
    // A record that cannot be read whole is renamed to a free name first,
    // never onto another file; where to is returned. Throws core::OsError
    // when the record cannot be rewritten, or cannot be set aside: then it is
    // left as it is, and the list is kept by this process only.
    std::optional<TSetAside> Open(std::string recordFile, std::string programFolder);

    // Remembers the file as it is now; it belongs in folder. Written to the
    // record (when open) before it returns; throws core::OsError when that
    // fails, the file still remembered by this process.
    void Remember(const std::string& path, const std::string& folder);
    // The folder of a file remembered, empty for any other file.
    std::string FolderOf(const std::string& path) const;
    // Throws core::OsError when the record cannot be rewritten.
    void Forget(const std::string& path);

    // The well-formed entries of a record's bytes; damaged tells whether
    // anything else was there, which this program never writes.
    static std::vector<TRecord> ParseRecords(std::string_view bytes, bool& damaged);
    static std::vector<TRecord> ParseRecords(std::string_view bytes);
    static std::string FormatRecords(const std::vector<TRecord>& records);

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
    // The record's entries, and why it cannot be read whole, if it cannot.
    static std::vector<TRecord> ReadRecord(const std::string& recordFile, std::string& problem);
    static std::string SetAside(const std::string& recordFile);
    void Save() const;

    std::map<std::string, TEntry> entries_;
    std::string recordFile_;    // empty: kept by this process only
    std::string programFolder_; // with its trailing "/"
};

} // namespace conversion
