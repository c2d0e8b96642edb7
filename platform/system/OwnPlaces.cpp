/*
 * Decides by path whether a name is one of the program's own places. ResolvedPath walks a path one
 * name at a time from the root, reading each symbolic link with lstat and readlink and splicing
 * its target into the names still to walk, so that OwnPlaceOf compares fully resolved text.
 * OwnPlaceOf then matches the resolved path against the resolved program folder (an own folder as
 * first name, or a single name that is an own file or day log), against the day log folder and
 * prefix, and against the running executable. The helpers hold no state; only the executable's
 * resolved path is kept, in a function-local static.
 */
#include "platform/system/OwnPlaces.h"

#include "core/TemporaryFiles.h"
#include "core/Text.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::system {
namespace {

// Once this many links were followed in one path, a further link is kept as a plain name, so a
// loop of links ends.
constexpr int kMaxLinks = 40; // as the kernel allows in one lookup

// Inserts the non-empty names of path in order, at the end of parts or, with front, before the
// names still to walk; repeated and trailing slashes give no empty names, e.g. "a//b/" gives "a",
// "b". Putting them in front is how a link's target takes the link's place.
void Split(std::string_view path, std::deque<std::string>& parts, bool front) {
    std::vector<std::string> found;
    std::size_t pos = 0;
    // The test is <= so that the last name, with no slash after it, is taken too: find answers
    // npos and min clamps it to the size.
    while (pos <= path.size()) {
        const std::size_t end = std::min(path.find('/', pos), path.size());
        if (end > pos)
            found.emplace_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    if (front)
        parts.insert(parts.begin(), found.begin(), found.end());
    else
        parts.insert(parts.end(), found.begin(), found.end());
}

std::string Join(const std::string& folder, const std::string& name) {
    // At the root no second slash is added, so the result is "/name" and not "//name".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The root is its own parent, so ".." at "/" stays at "/"; a path without a slash also gives
    // "/".
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    // With no slash, rfind answers npos and npos + 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::optional<std::string> ReadLink(const std::string& path) {
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    // A failed read, an empty target or one that fills the whole buffer, and so may be cut short,
    // gives nullopt; ResolvedPath then keeps the link as a plain name.
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
        return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    return target;
}

bool StartsText(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && core::SameText(text.substr(0, start.size()), start);
}

bool EndsText(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && core::SameText(text.substr(text.size() - end.size()), end);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Both names are looked up with stat, so links are followed; false when either cannot be
    // looked up.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

std::string OwnFolderReason(const char* folder) {
    return std::string("Percorso nella cartella ") + folder + " del programma";
}

std::string OwnFileReason(const char* file) {
    return std::string("Percorso sul file ") + file + " del programma";
}

std::string OwnFileNameReason(std::string_view name) {
    // A temporary's name: "." + the target's name + ".impaginex-" + 12 hex
    // digits + ".tmp" (own names are far shorter than the part kept).
    if (core::IsTemporaryName(std::string(name))) {
        // The tail's length is 11 + 12 + 4 = 27 characters.
        constexpr std::size_t kTail =
            std::string_view(".impaginex-").size() + 12 + std::string_view(".tmp").size();
        // Drops the leading dot and the tail, leaving the target's name to be matched against the
        // own files below.
        name = name.substr(1, name.size() - 1 - kTail);
    }
    for (const char* own : kOwnFiles)
        if (core::SameText(name, own))
            return OwnFileReason(own);
    const std::string setAside = std::string(kUnfiledSpoolsFile) + ".danneggiato";
    if (StartsText(name, setAside)) {
        const std::string_view rest = name.substr(setAside.size());
        if (rest.empty())
            return OwnFileReason(kUnfiledSpoolsFile);
        // Only "(" + one or more digits + ")" after the set-aside name counts: size > 2 requires
        // at least one digit, so "()" or "(x)" is not an own name.
        if (rest.size() > 2 && rest.front() == '(' && rest.back() == ')' &&
            std::all_of(rest.begin() + 1, rest.end() - 1, [](char c) { return c >= '0' && c <= '9'; }))
            return OwnFileReason(kUnfiledSpoolsFile);
    }
    return {};
}

bool IsDayLogName(std::string_view name, std::string_view prefix) {
    // Only the prefix, the fixed word after it and the ".log" ending are checked; whatever lies
    // between them is accepted.
    return StartsText(name, prefix) && StartsText(name.substr(prefix.size()), "Impaginex ") &&
           EndsText(name, ".log");
}

TLogPlace LogPlaceOf(const std::string& logPrefix) {
    if (logPrefix.empty())
        return {};
    const std::size_t slash = logPrefix.rfind('/');
    // E.g. "/var/log/app-" gives folder "/var/log/" and prefix "app-"; "app-" without a slash
    // gives folder "." and prefix "app-".
    if (slash == std::string::npos)
        return {".", logPrefix};
    return {logPrefix.substr(0, slash + 1), logPrefix.substr(slash + 1)};
}

std::string ResolvedPath(const std::string& path) {
    return ResolvedPath(path, [](const std::string&, const std::string&) {});
}

std::string
ResolvedPath(const std::string& path,
             const std::function<void(const std::string& folder, const std::string& name)>& visit) {
    std::deque<std::string> rest;
    Split(path, rest, false);
    std::string resolved = "/";
    // Once a name is missing, no later name is looked up, visited or followed; the rest is
    // appended as written.
    bool exists = true; // while the prefix so far exists, links are followed
    int links = 0;
    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            // ".." climbs from what is resolved so far, after any link was followed, so "link/.."
            // leads to the parent of the link's target, as the kernel does.
            resolved = ParentOf(resolved);
            continue;
        }
        const std::string next = Join(resolved, part);
        struct stat st {};
        // visit is told only lookups made while the prefix exists.
        if (exists)
            visit(resolved, part);
        if (!exists || ::lstat(next.c_str(), &st) != 0) {
            exists = false;
            resolved = next;
            continue;
        }
        // Past kMaxLinks, or when ReadLink fails, the link falls through and stays in the path as
        // a name.
        if (S_ISLNK(st.st_mode) && links < kMaxLinks) {
            if (const std::optional<std::string> target = ReadLink(next)) {
                ++links;
                // An absolute target restarts at the root; a relative one goes on from the link's
                // folder, since resolved was not advanced. E.g. at "/a", link "l" to "b/c" puts
                // "b", "c" in front, walking "/a/b/c".
                if (target->front() == '/')
                    resolved = "/";
                Split(*target, rest, true);
                continue;
            }
        }
        resolved = next;
    }
    return resolved;
}

std::string OwnPlaceOf(const std::string& path, const std::string& programFolder,
                       const std::string& logPrefix) {
    const std::string target = ResolvedPath(path);
    if (!programFolder.empty()) {
        const std::string program = ResolvedPath(programFolder);
        // A program folder at the root makes the prefix "/" itself, not "//".
        const std::string inside = program == "/" ? "/" : program + "/";
        // Strictly longer, so the program folder itself is not matched here.
        if (target.size() > inside.size() && target.compare(0, inside.size(), inside) == 0) {
            const std::string relative = target.substr(inside.size());
            // E.g. program "/opt/p" and target "/opt/p/Spool/x.pdf": relative "Spool/x.pdf", first
            // "Spool", an own folder; for "/opt/p/Stampora.cfg" slash is npos and first is the
            // whole name.
            const std::size_t slash = relative.find('/');
            const std::string first = relative.substr(0, slash);
            for (const char* own : kOwnFolders)
                if (core::SameText(first, own))
                    return OwnFolderReason(own);
            if (slash == std::string::npos) {
                if (std::string reason = OwnFileNameReason(first); !reason.empty())
                    return reason;
                // An empty prefix matches day logs kept in the program folder itself.
                if (IsDayLogName(first, ""))
                    return kDayLogReason;
            }
        }
    }
    if (!logPrefix.empty()) {
        const TLogPlace log = LogPlaceOf(logPrefix);
        // The log folder is resolved as the target was, and its trailing slash is dropped by
        // ResolvedPath, so the two texts compare.
        if (ParentOf(target) == ResolvedPath(log.Folder) && IsDayLogName(NameOf(target), log.NamePrefix))
            return kDayLogReason;
    }
    // The executable's path, resolved once: it is the process's for its life.
    static const std::string executable = ResolvedPath("/proc/self/exe");
    // The second test finds the executable reached by another name, such as a hard link, by device
    // and inode.
    if (target == executable || SameFile(target, "/proc/self/exe"))
        return kExecutableReason;
    return {};
}

} // namespace platform::system
