#pragma once
// Windows file names, as templates write them, mapped onto folders of this
// machine. "\" and "/" both separate; a drive letter ("C:") or a share
// ("\\server\share") maps through a table to a local folder; a name without
// drive or share is taken from the program folder. Names stay inside their
// folder: ".." never climbs above it.
#include "core/Exception.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// A name whose drive or share has no entry, or that would climb above its
// folder. The message names the drive or share and the whole name.
class TPathRefused : public core::Exception {
public:
    using core::Exception::Exception;
};

class TWindowsPathMap {
public:
    struct TEntry {
        std::string Prefix; // "C:" or "\\server\share", as given
        std::string Folder; // a native folder (UTF-8), absolute
    };

    // drive is a letter with or without its colon ("C", "c:") or a share
    // ("\\server\share", "/" allowed); folder is an absolute native folder.
    // A later entry for the same drive or share replaces the earlier one.
    // Throws TPathRefused when drive is neither.
    void Add(std::string_view drive, const std::string& folder);
    void Clear() { entries_.clear(); }
    const std::vector<TEntry>& Entries() const { return entries_; }

    // The native path (UTF-8) of a Windows name (Windows-1252 text); names
    // without drive are taken from programFolder. Throws TPathRefused.
    std::string Map(std::string_view windowsName, const std::string& programFolder) const;

private:
    const TEntry* Find(std::string_view prefix) const;
    std::vector<TEntry> entries_;
};

} // namespace platform::system
