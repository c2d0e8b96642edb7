#include "conversion/spool/UnfiledSpools.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/FileBytes.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <sys/stat.h>
#include <unistd.h>

namespace conversion {
namespace {

// A handful of files at most; a longer record is damaged.
constexpr std::uint64_t kMaxRecordSize = 1u << 20;
constexpr std::array<const char*, 2> kFolders = {"OldSpool", "MSpool"};

// One number and the blank after it, taken from the front of text.
template <typename T> bool TakeNumber(std::string_view& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next == end || *next != ' ')
        return false;
    text.remove_prefix(static_cast<std::size_t>(next - text.data()) + 1);
    return true;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool IsFilingFolder(std::string_view folder) {
    for (const char* known : kFolders)
        if (folder == known)
            return true;
    return false;
}

} // namespace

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

std::vector<TUnfiledSpools::TRecord> TUnfiledSpools::ParseRecords(std::string_view bytes) {
    std::vector<TRecord> records;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos)
            break; // a last entry without its end is damaged
        std::string_view text = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        TRecord r;
        if (!TakeNumber(text, r.Device) || !TakeNumber(text, r.Inode) || !TakeNumber(text, r.Size) ||
            !TakeNumber(text, r.ModifiedNs))
            continue;
        const std::size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            continue;
        r.Folder = text.substr(0, blank);
        r.Name = text.substr(blank + 1);
        if (IsFilingFolder(r.Folder) && IsPlainName(r.Name) && r.Size >= 0)
            records.push_back(std::move(r));
    }
    return records;
}

std::string TUnfiledSpools::FormatRecords(const std::vector<TRecord>& records) {
    std::string bytes;
    for (const TRecord& r : records)
        bytes += std::to_string(r.Device) + ' ' + std::to_string(r.Inode) + ' ' + std::to_string(r.Size) + ' ' +
                 std::to_string(r.ModifiedNs) + ' ' + r.Folder + ' ' + r.Name + '\0';
    return bytes;
}

void TUnfiledSpools::Open(std::string recordFile, std::string programFolder) {
    recordFile_ = std::move(recordFile);
    programFolder_ = std::move(programFolder);
    std::string bytes;
    struct stat st {};
    // Anything but a regular file under the name (a link planted there) is
    // not read; the rewrite below replaces it.
    if (::lstat(recordFile_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        try {
            bytes = core::ReadFileBytes(recordFile_, kMaxRecordSize);
        } catch (const core::Exception&) {
        }
    }
    const std::vector<TRecord> records = ParseRecords(bytes);
    for (const TRecord& r : records) {
        const std::string path = programFolder_ + "Spool/" + r.Name;
        TEntry now;
        const TEntry recorded{r.Device, r.Inode, r.Size, r.ModifiedNs, {}};
        if (Identify(path, now) && now == recorded)
            entries_[path] = TEntry{r.Device, r.Inode, r.Size, r.ModifiedNs, programFolder_ + r.Folder + "/"};
    }
    // Dropped entries go from the file too.
    Save();
}

void TUnfiledSpools::Save() const {
    if (recordFile_.empty())
        return;
    std::vector<TRecord> records;
    const std::string spool = programFolder_ + "Spool/";
    for (const auto& [path, entry] : entries_) {
        if (path.compare(0, spool.size(), spool) != 0 || entry.Folder.size() <= programFolder_.size())
            continue;
        TRecord r{entry.Device, entry.Inode, entry.Size, entry.ModifiedNs,
                  entry.Folder.substr(programFolder_.size()), path.substr(spool.size())};
        if (!r.Folder.empty() && r.Folder.back() == '/')
            r.Folder.pop_back();
        if (IsFilingFolder(r.Folder) && IsPlainName(r.Name) &&
            entry.Folder.compare(0, programFolder_.size(), programFolder_) == 0)
            records.push_back(std::move(r));
    }
    if (records.empty()) {
        if (::unlink(recordFile_.c_str()) != 0 && errno != ENOENT)
            throw core::OsError(recordFile_ + ": cannot remove");
        return;
    }
    core::WriteFileAtomically(recordFile_, FormatRecords(records));
}

void TUnfiledSpools::Remember(const std::string& path, const std::string& folder) {
    TEntry entry;
    if (!Identify(path, entry))
        return;
    entry.Folder = folder;
    entries_[path] = entry;
    Save();
}

std::string TUnfiledSpools::FolderOf(const std::string& path) const {
    const auto found = entries_.find(path);
    TEntry now;
    if (found == entries_.end() || !Identify(path, now) || !(now == found->second))
        return {};
    return found->second.Folder;
}

void TUnfiledSpools::Forget(const std::string& path) {
    if (entries_.erase(path) > 0)
        Save();
}

} // namespace conversion
