#pragma once
// Windows file names, as templates write them, mapped onto folders of this
// machine. "\" and "/" both separate; a drive letter ("C:") or a share
// ("\\server\share") maps through a table to a local folder; a name without
// drive or share is taken from the program folder. Names stay inside their
// folder: ".." never climbs above it.
#include "core/Exception.h"
#include "platform/system/OwnIdentities.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// A name whose drive or share has no entry, that would climb above its
// folder, or that reaches one of the program's own folders or files, links
// followed (OwnPlaces.h). The message
// (Windows-1252, fit for the day log) says why and gives the whole name.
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

    // The program folder of names without drive, for Map(windowsName).
    std::string ProgramFolder;
    // The day log's name prefix, a native path; its files are refused like
    // the program's own (see OwnPlaces.h). Empty: the program folder.
    std::string LogPrefix;

    // The native path (UTF-8) of a Windows name (Windows-1252 text); names
    // without drive are taken from programFolder. A name that ends with a
    // separator gives a path that ends with "/". Throws TPathRefused, also
    // for the program's own places of programFolder.
    std::string Map(std::string_view windowsName, const std::string& programFolder) const;
    std::string Map(std::string_view windowsName) const { return Map(windowsName, ProgramFolder); }

    // The own places of ProgramFolder and LogPrefix as they are now, for the
    // operations on the paths Map gives (ReachedFiles.h).
    TOwnPlaces OwnPlaces() const { return TOwnPlaces(ProgramFolder, LogPrefix); }

private:
    const TEntry* Find(std::string_view prefix) const;
    std::vector<TEntry> entries_;
};

// The drive table and program folder of the process, which the service fills
// from "Stampora.cfg" when it starts.
TWindowsPathMap& ProcessPathMap();

// The own places of the process's drive table, which every file a template,
// a script or an output name reaches is judged against.
TOwnPlaces ProcessOwnPlaces();

// The native path (UTF-8, for the file system) of a Windows name that a
// configuration, a template or a script gives, through the process's drive
// table. Throws TPathRefused.
std::string MapWindowsPath(std::string_view windowsName);

// The same path as Windows-1252 text, for the page engine's file methods,
// which take their names as the system's text. Throws TPathRefused also when
// the path cannot be carried back unchanged (see FileNames.h).
std::string MapWindowsName(std::string_view windowsName);

// The Windows-1252 text of a native path; TPathRefused when it cannot be
// carried back unchanged.
std::string PathAsText(const std::string& nativePath);

} // namespace platform::system
