/*
 * Maps Windows-style names onto native paths through a table of drive letters and shares. Add
 * normalizes a drive or share into the table's key. Map picks the base folder from the name's
 * prefix, drops empty and "." parts, and resolves ".." against the parts kept so far. It then
 * converts each name for the disk and refuses paths that reach the program's own places. One
 * process-wide table backs the free functions.
 */
#include "platform/system/WindowsPaths.h"

#include "core/Text.h"
#include "platform/system/FileNames.h"
#include "platform/system/OwnPlaces.h"

namespace platform::system {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Empty parts are kept, so "\a\\b\" gives five parts, with empties at both ends and between a and
// b. Map skips them, but NormalPrefix counts them.
std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (IsSeparator(c)) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The share prefix in one spelling: "\\server\share".
std::string SharePrefix(const std::string& server, const std::string& share) {
    return "\\\\" + server + "\\" + share;
}

// A drive or share as the table keys it, or empty text when it is neither.
std::string NormalPrefix(std::string_view drive) {
    // "c" and "c:" both give "C:"; a longer text or a first character that is not a letter is not
    // a drive.
    if (drive.size() >= 1 && drive.size() <= 2 && IsDriveLetter(drive[0]) &&
        (drive.size() == 1 || drive[1] == ':'))
        return core::UpperCase(drive.substr(0, 1)) + ":";
    if (drive.size() > 2 && IsSeparator(drive[0]) && IsSeparator(drive[1])) {
        const std::vector<std::string> parts = Components(drive.substr(2));
        // A share needs exactly two non-empty parts: "\\srv\share" qualifies, but "\\srv\share\x"
        // and "\\srv" do not.
        if (parts.size() == 2 && !parts[0].empty() && !parts[1].empty())
            return SharePrefix(parts[0], parts[1]);
    }
    return {};
}

} // namespace

void TWindowsPathMap::Add(std::string_view drive, const std::string& folder) {
    const std::string prefix = NormalPrefix(drive);
    if (prefix.empty())
        throw TPathRefused("Unit\xE0 non valida: " + std::string(drive));
    // Keys compare case-insensitively, so "c:" after "C:" replaces the folder instead of adding a
    // second entry.
    for (TEntry& entry : entries_) {
        if (core::SameText(entry.Prefix, prefix)) {
            entry.Folder = folder;
            return;
        }
    }
    entries_.push_back({prefix, folder});
}

const TWindowsPathMap::TEntry* TWindowsPathMap::Find(std::string_view prefix) const {
    for (const TEntry& entry : entries_)
        if (core::SameText(entry.Prefix, prefix))
            return &entry;
    return nullptr;
}

std::string TWindowsPathMap::Map(std::string_view windowsName, const std::string& programFolder) const {
    const std::string shown(windowsName);
    std::string base = programFolder;
    std::vector<std::string> parts;

    if (windowsName.size() >= 2 && IsSeparator(windowsName[0]) && IsSeparator(windowsName[1])) {
        // A share name needs a server and a share; the parts after them are taken from the share's
        // folder.
        std::vector<std::string> all = Components(windowsName.substr(2));
        if (all.size() < 2 || all[0].empty() || all[1].empty())
            throw TPathRefused("Percorso di rete incompleto: " + shown);
        const std::string prefix = SharePrefix(all[0], all[1]);
        const TEntry* entry = Find(prefix);
        if (entry == nullptr)
            throw TPathRefused("Condivisione " + prefix + " non configurata in Stampora.cfg: " + shown);
        base = entry->Folder;
        parts.assign(all.begin() + 2, all.end());
    } else if (windowsName.size() >= 2 && IsDriveLetter(windowsName[0]) && windowsName[1] == ':') {
        const std::string prefix = core::UpperCase(windowsName.substr(0, 1)) + ":";
        const TEntry* entry = Find(prefix);
        if (entry == nullptr)
            throw TPathRefused("Unit\xE0 " + prefix + " non configurata in Stampora.cfg: " + shown);
        base = entry->Folder;
        // A drive-relative name such as "C:x" is treated like "C:\x", from the drive's folder.
        parts = Components(windowsName.substr(2));
    } else {
        if (programFolder.empty())
            throw TPathRefused("Percorso senza unit\xE0 e senza cartella del programma: " + shown);
        parts = Components(windowsName);
    }
    // Taken before the empty trailing part is dropped, so a trailing separator survives into the
    // result.
    const bool folderName = !windowsName.empty() && IsSeparator(windowsName.back());

    std::vector<std::string> kept;
    for (const std::string& part : parts) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // ".." can only undo a part of this name and never climbs above the base.
            // "C:\a\..\..\b" is refused at the second "..", while "C:\a\..\b" gives the base
            // followed by b.
            if (kept.empty())
                throw TPathRefused("Percorso fuori dalla cartella di destinazione: " + shown);
            kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }

    std::string path = base;
    // With C: mapped to /srv/c, "C:\Dati\..\Out\" keeps only Out. It gives /srv/c/, then
    // NameToDisk of Out, then a final /.
    if (path.empty() || path.back() != '/')
        path += '/';
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            path += '/';
        path += NameToDisk(kept[i]);
    }
    if (folderName && path.back() != '/')
        path += '/';
    // Checked on the finished path, after ".." is resolved; a non-empty answer becomes the
    // message, followed by the name as given.
    if (const std::string own = OwnPlaceOf(path, programFolder, LogPrefix); !own.empty())
        throw TPathRefused(own + ": " + shown);
    return path;
}

TWindowsPathMap& ProcessPathMap() {
    // A function-local static, so the process has one table, built on first use.
    static TWindowsPathMap map;
    return map;
}

TOwnPlaces ProcessOwnPlaces() {
    return ProcessPathMap().OwnPlaces();
}

std::string MapWindowsPath(std::string_view windowsName) {
    return ProcessPathMap().Map(windowsName);
}

std::string PathAsText(const std::string& nativePath) {
    std::optional<std::string> text = NameFromDisk(nativePath);
    // A path with no exact Windows-1252 text is refused rather than given back altered.
    if (!text)
        throw TPathRefused("Nome di file non rappresentabile: " + ShownName(nativePath));
    return *text;
}

std::string MapWindowsName(std::string_view windowsName) {
    return PathAsText(MapWindowsPath(windowsName));
}

} // namespace platform::system
