/*
 * Reads a folder with readdir, keeps names that match the mask and are regular files, sorts them
 * by unsigned byte value and prefixes each with the folder.
 */
#include "platform/system/ListFiles.h"

#include "platform/system/FilePaths.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace platform::system {
namespace {

char Fold(char c) {
    // Only ASCII letters fold, so bytes of other characters must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool IsRegularEntry(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st {};
    // When the file system gives no type, fstatat without following decides, so a link to a file
    // is still left out.
    return ::fstatat(::dirfd(dir), entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
    // Greedy match with one remembered star: linear in practice, never recursive.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            // Remember where the star and the name stand, and first let the star match nothing.
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || Fold(mask[m]) == Fold(name[n]))) {
            ++n;
            ++m;
        } else if (starMask != std::string_view::npos) {
            // On a mismatch the star takes one more character: "abxc" against "ab*c" fails x
            // against "c", so the star absorbs x and "c" then matches.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "*" matches the empty name.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view mask) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (MatchesMask(name, mask) && IsRegularEntry(dir.get(), *entry))
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Unsigned comparison puts bytes above 0x7F, such as UTF-8 characters, after all
            // ASCII.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    const std::string prefix = IncludeTrailingSeparator(folder);
    for (std::string& name : names)
        name = prefix + name;
    return names;
}

} // namespace platform::system
