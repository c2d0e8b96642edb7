/*
 * Keeps a count of attempts per spool file in the marker file. Begin reads the records and drops
 * those whose spool file is gone or now has another inode. It then finds or adds the file's
 * record, refuses the file at the limit, and otherwise counts one more attempt and writes the
 * records back. End reads the marker again and drops the file's record. Read returns no records
 * for a marker that is missing, not a regular file or cannot be read, so such a marker starts
 * every count again at zero.
 */
#include "service/ConversionMarker.h"

#include "core/AtomicFile.h"
#include "core/FileBytes.h"
#include "platform/system/FilePaths.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace service {
namespace {

// The marker names a handful of files at most; a longer one is damaged.
constexpr std::uint64_t kMaxMarkerSize = 1u << 20;

// Returns 0 when the path cannot be stat'ed. lstat takes a symbolic link's own inode, not its
// target's.
std::uint64_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

} // namespace

TConversionMarker::TConversionMarker(std::string markerFile, std::string spoolFolder)
    : markerFile_(std::move(markerFile)),
      spoolFolder_(platform::system::IncludeTrailingSeparator(spoolFolder)) {}

std::vector<TConversionMarker::TRecord> TConversionMarker::Read() const {
    std::string bytes;
    struct stat st {};
    // Because lstat is used, a link or folder under the marker's name reads as no records and is
    // never followed.
    if (::lstat(markerFile_.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    try {
        bytes = core::ReadFileBytes(markerFile_, kMaxMarkerSize);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<TRecord> records;
    std::size_t pos = 0;
    // Each record runs to the next NUL, and bytes after the last NUL are ignored. For example, "1
    // 4711 a.spool\0" gives Deaths 1, Inode 4711 and Name "a.spool".
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find('\0', pos);
        if (end == std::string::npos)
            break;
        const std::string record = bytes.substr(pos, end - pos);
        pos = end + 1;
        TRecord r;
        char* rest = nullptr;
        const std::string& text = record;
        r.Deaths = static_cast<int>(std::strtol(text.c_str(), &rest, 10));
        // A record whose fields are not separated by a space, or whose count is negative, is
        // skipped and the rest are still read.
        if (rest == nullptr || *rest != ' ')
            continue;
        r.Inode = std::strtoull(rest + 1, &rest, 10);
        if (rest == nullptr || *rest != ' ' || r.Deaths < 0)
            continue;
        // The name is everything after the second field's space, so it may itself hold spaces.
        r.Name = text.substr(static_cast<std::size_t>(rest + 1 - text.c_str()));
        if (!r.Name.empty())
            records.push_back(std::move(r));
    }
    return records;
}

void TConversionMarker::Write(const std::vector<TRecord>& records) const {
    // No conversion under way: no marker.
    if (records.empty()) {
        ::unlink(markerFile_.c_str());
        return;
    }
    std::string bytes;
    for (const TRecord& r : records)
        bytes += std::to_string(r.Deaths) + " " + std::to_string(r.Inode) + " " + r.Name + '\0';
    core::WriteFileAtomically(markerFile_, bytes);
}

bool TConversionMarker::Begin(const std::string& path) {
    std::vector<TRecord> records = Read();
    // Files no longer in "Spool" (or replaced since) need no record.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [this](const TRecord& r) {
                                     // A record with inode 0, or whose name now belongs to a
                                     // different file, carries no count forward.
                                     return r.Inode == 0 || InodeOf(spoolFolder_ + r.Name) != r.Inode;
                                 }),
                  records.end());
    const std::string name = platform::system::ExtractFileName(path);
    auto found =
        std::find_if(records.begin(), records.end(), [&](const TRecord& r) { return r.Name == name; });
    if (found == records.end()) {
        // On the first attempt at a name the record starts at 0 deaths and becomes 1 just below.
        // Its inode is 0 if the file could not be stat'ed.
        records.push_back(TRecord{0, InodeOf(path), name});
        found = records.end() - 1;
    }
    // With the limit at 2, a record read back with Deaths 2 means two attempts never reached End.
    // The file is then refused and the marker is left as it was.
    if (found->Deaths >= kDeathsBeforeSettingAside)
        return false;
    // Counted as a death now; End takes it back when the attempt ends.
    ++found->Deaths;
    Write(records);
    return true;
}

void TConversionMarker::End(const std::string& path) {
    std::vector<TRecord> records = Read();
    const std::string name = platform::system::ExtractFileName(path);
    const auto before = records.size();
    records.erase(
        std::remove_if(records.begin(), records.end(), [&](const TRecord& r) { return r.Name == name; }),
        records.end());
    // The marker is rewritten only when a record was actually removed.
    if (records.size() != before)
        Write(records);
}

} // namespace service
