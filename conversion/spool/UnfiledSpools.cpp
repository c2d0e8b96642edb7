/*
 * Keeps the list of converted but unfiled spool files in memory (entries_, keyed by full path) and
 * mirrors it to a record file of NUL-ended text entries. Open reads the record through ReadRecord
 * and ParseRecords, keeps only the entries whose file under programFolder/Spool still matches by
 * lstat identity, sets aside a record that could not be read whole, then rewrites it with Save.
 * Remember and Forget change the map and call Save at once; FolderOf checks the file's identity
 * again on every call. Until Open succeeds, recordFile_ is empty and Save writes nothing.
 */
#include "conversion/spool/UnfiledSpools.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "platform/system/FileInFolder.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace conversion {
namespace {

// The longest entry this program writes: the four numbers at their widest
// (the time may be negative), the longer folder and a name of 255 bytes,
// five blanks and the NUL. Anything this program could write, hundreds of
// thousands of entries, is read whole; a longer record is damaged.
constexpr std::uint64_t kMaxEntrySize = 20 + 20 + 19 + 20 + 8 + 255 + 5 + 1;
constexpr std::uint64_t kMaxRecordSize = std::uint64_t{64} << 20;
// 64 << 20 is 67108864 bytes; with 348-byte entries that holds about 192841 of them, at least the
// 150000 checked here.
static_assert(kMaxRecordSize / kMaxEntrySize >= 150000);
// Free names tried for a record set aside.
constexpr int kSetAsideNames = 1000;
// Only these two folder names pass parsing and saving.
constexpr std::array<const char*, 2> kFolders = {"OldSpool", "MSpool"};

// One number and the blank after it, taken from the front of text.
template <typename T> bool TakeNumber(std::string_view& text, T& value) {
    // from_chars takes no leading blank or '+', and no '-' for an unsigned T; a value out of range
    // fails, and so does a number not followed by exactly one blank. For example, "12 34 …" gives
    // 12 and leaves "34 …".
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next == end || *next != ' ')
        return false;
    text.remove_prefix(static_cast<std::size_t>(next - text.data()) + 1);
    return true;
}

// Keeps a name to one path component, so programFolder + "Spool/" + name always names a file
// directly inside Spool.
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
    // lstat describes a link itself and not its target.
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    entry.Device = st.st_dev;
    entry.Inode = st.st_ino;
    entry.Size = st.st_size;
    // For example, 1 s and 5 ns give 1000000005.
    entry.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

std::vector<TUnfiledSpools::TRecord> TUnfiledSpools::ParseRecords(std::string_view bytes, bool& damaged) {
    std::vector<TRecord> records;
    damaged = false;
    while (!bytes.empty()) {
        // Each entry ends at a NUL. An empty entry (two NULs in a row) fails the first number and
        // counts as damaged.
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos) {
            damaged = true; // a last entry without its end
            break;
        }
        std::string_view text = bytes.substr(0, end);
        // The rest is consumed before the checks, so one bad entry is skipped and parsing goes on
        // with the next.
        bytes.remove_prefix(end + 1);
        TRecord r;
        const std::size_t blank = [&] {
            if (!TakeNumber(text, r.Device) || !TakeNumber(text, r.Inode) || !TakeNumber(text, r.Size) ||
                !TakeNumber(text, r.ModifiedNs))
                return std::string_view::npos;
            // The folder runs up to the next blank; the name is everything after it, blanks
            // included.
            return text.find(' ');
        }();
        if (blank != std::string_view::npos) {
            r.Folder = text.substr(0, blank);
            r.Name = text.substr(blank + 1);
        }
        if (blank != std::string_view::npos && IsFilingFolder(r.Folder) && IsPlainName(r.Name) && r.Size >= 0)
            records.push_back(std::move(r));
        else
            damaged = true;
    }
    return records;
}

std::vector<TUnfiledSpools::TRecord> TUnfiledSpools::ParseRecords(std::string_view bytes) {
    bool damaged = false;
    return ParseRecords(bytes, damaged);
}

// Writes the layout ParseRecords reads: {1,2,3,4,"MSpool","a.spl"} becomes "1 2 3 4 MSpool a.spl"
// followed by a NUL.
std::string TUnfiledSpools::FormatRecords(const std::vector<TRecord>& records) {
    std::string bytes;
    for (const TRecord& r : records)
        bytes += std::to_string(r.Device) + ' ' + std::to_string(r.Inode) + ' ' + std::to_string(r.Size) + ' ' +
                 std::to_string(r.ModifiedNs) + ' ' + r.Folder + ' ' + r.Name + '\0';
    return bytes;
}

std::vector<TUnfiledSpools::TRecord> TUnfiledSpools::ReadRecord(const std::string& recordFile,
                                                                std::string& problem) {
    try {
        // Anything but a regular file under the name (a link planted there)
        // is not read.
        const platform::system::TFileInFolder file(platform::system::ExtractFilePath(recordFile),
                                                   platform::system::ExtractFileName(recordFile));
        // A missing record leaves problem empty, so Open sets nothing aside and starts with an
        // empty list.
        if (file.Kind() == platform::system::TFileInFolder::TKind::Missing)
            return {};
        if (file.Kind() == platform::system::TFileInFolder::TKind::NotAFile) {
            problem = "non \xE8 un file";
            return {};
        }
        // Checked before reading, so an oversized record is never loaded into memory.
        if (static_cast<std::uint64_t>(file.Size()) > kMaxRecordSize) {
            problem = "troppo grande";
            return {};
        }
        bool damaged = false;
        std::vector<TRecord> records = ParseRecords(
            core::ReadHandleBytes(file.Handle(), static_cast<std::size_t>(file.Size()), recordFile), damaged);
        if (damaged)
            problem = "danneggiato";
        return records;
    } catch (const core::Exception& error) {
        problem = "illeggibile: " + error.Message();
        return {};
    }
}

// Tries base, then base(1) up to base(999). A taken name (EEXIST) moves on to the next; any other
// error, or running out of names, throws with the last errno.
std::string TUnfiledSpools::SetAside(const std::string& recordFile) {
    const std::string base = recordFile + ".danneggiato";
    for (int n = 0; n < kSetAsideNames; ++n) {
        const std::string name = n == 0 ? base : base + "(" + std::to_string(n) + ")";
        // Never onto a file already there.
        if (::renameat2(AT_FDCWD, recordFile.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        // A file system without the flag: a second name, then the first
        // one gone; a link fails where a file is.
        if (errno == EINVAL && ::link(recordFile.c_str(), name.c_str()) == 0) {
            ::unlink(recordFile.c_str());
            return name;
        }
        if (errno == EEXIST)
            continue;
        break;
    }
    throw core::OsError(recordFile + ": cannot set aside (" + platform::system::SystemErrorText(errno) + ")");
}

std::optional<TUnfiledSpools::TSetAside> TUnfiledSpools::Open(std::string recordFile,
                                                              std::string programFolder) {
    // Cleared first: if SetAside throws, recordFile_ stays empty and the list is kept by this
    // process only.
    recordFile_.clear();
    programFolder_ = std::move(programFolder);
    std::string problem;
    const std::vector<TRecord> records = ReadRecord(recordFile, problem);
    for (const TRecord& r : records) {
        const std::string path = programFolder_ + "Spool/" + r.Name;
        TEntry now;
        // operator== ignores Folder, so leaving it empty here does not affect the match.
        const TEntry recorded{r.Device, r.Inode, r.Size, r.ModifiedNs, {}};
        if (Identify(path, now) && now == recorded)
            entries_[path] = TEntry{r.Device, r.Inode, r.Size, r.ModifiedNs, programFolder_ + r.Folder + "/"};
    }
    // A record that could not be read whole is kept for whoever looks into
    // it; until it is, nothing is written over it.
    std::optional<TSetAside> setAside;
    if (!problem.empty())
        setAside = TSetAside{SetAside(recordFile), problem};
    recordFile_ = std::move(recordFile);
    // Dropped entries go from the file too.
    Save();
    return setAside;
}

void TUnfiledSpools::Save() const {
    if (recordFile_.empty())
        return;
    std::vector<TRecord> records;
    const std::string spool = programFolder_ + "Spool/";
    for (const auto& [path, entry] : entries_) {
        // Only entries under programFolder/Spool whose folder goes beyond programFolder can be
        // written back; any others stay in memory only. For example, with programFolder "/p/",
        // path "/p/Spool/a.spl" and folder "/p/MSpool/" become "MSpool" and "a.spl".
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
        // An empty list removes the record; a record that is already gone (ENOENT) is not an
        // error.
        if (::unlink(recordFile_.c_str()) != 0 && errno != ENOENT)
            throw core::OsError(recordFile_ + ": cannot remove");
        return;
    }
    core::WriteFileAtomically(recordFile_, FormatRecords(records));
}

void TUnfiledSpools::Remember(const std::string& path, const std::string& folder) {
    TEntry entry;
    // A file that cannot be identified is not remembered, and nothing is saved.
    if (!Identify(path, entry))
        return;
    entry.Folder = folder;
    entries_[path] = entry;
    Save();
}

std::string TUnfiledSpools::FolderOf(const std::string& path) const {
    const auto found = entries_.find(path);
    TEntry now;
    // A file changed since it was remembered gets empty text, but its entry stays until Forget.
    if (found == entries_.end() || !Identify(path, now) || !(now == found->second))
        return {};
    return found->second.Folder;
}

void TUnfiledSpools::Forget(const std::string& path) {
    // Saves only when an entry was actually removed.
    if (entries_.erase(path) > 0)
        Save();
}

} // namespace conversion
