/*
 * Turns the file names scripts give into folded Windows names and paths of this machine, and
 * converts among packed DOS date-times, host times and the class library's date-time values.
 * ExpandName joins a relative name to the run's current folder kept in TFolderState, NormalizeName
 * folds it, and NativePath hands the result to the run's mapping. FileDateOf and
 * DateTimeToFileDate pack dates into one bit layout that Split unpacks; TimeOfFileDate validates
 * through FileDateToDateTime before calling mktime. AttributesOf and WindowsError translate a
 * file's status and errno values into Windows attributes and error codes.
 */
#include "platform/script/routines/ScriptFiles.h"

#include "platform/script/routines/DateTime.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <vector>

namespace platform::script {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

bool IsRelativeName(std::string_view name) {
    // A second character ':' marks a drive, so "C:foo" is not relative even with no separator
    // after the drive.
    if (name.size() >= 2 && name[1] == ':')
        return false;
    return name.empty() || !IsSeparator(name[0]);
}

std::string NormalizeName(std::string_view name) {
    std::string prefix;
    std::size_t i = 0;
    // The prefix keeps the root that folding must not touch: "\\" for two leading separators, the
    // drive with an optional "\", or a single "\"; i then points past it.
    if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
        prefix = "\\\\";
        i = 2;
    } else if (name.size() >= 2 && name[1] == ':') {
        prefix = std::string(name.substr(0, 2));
        i = 2;
        if (i < name.size() && IsSeparator(name[i])) {
            prefix += '\\';
            ++i;
        }
    } else if (!name.empty() && IsSeparator(name[0])) {
        prefix = "\\";
        i = 1;
    }
    std::vector<std::string> parts;
    std::string part;
    // Empty parts from doubled separators and "." parts are dropped; ".." removes the previous
    // part, but is kept when there is none or it is itself "..", so "C:/x/../../y" becomes
    // "C:\..\y".
    auto flush = [&](bool last) {
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else
                parts.push_back(part);
        } else if (part != "." && (!part.empty() || last)) {
            parts.push_back(part);
        }
        part.clear();
    };
    for (; i < name.size(); ++i) {
        if (IsSeparator(name[i]))
            flush(false);
        else
            part += name[i];
    }
    // Taken before the final flush; comparing with the prefix size keeps a bare root from gaining
    // a second separator, so "a/b/" gives "a\b\" while "\" stays "\".
    const bool trailing = !name.empty() && IsSeparator(name.back()) && name.size() > prefix.size();
    flush(false);
    std::string out = prefix;
    for (std::size_t k = 0; k < parts.size(); ++k)
        out += (k ? "\\" : "") + parts[k];
    if (trailing && !parts.empty())
        out += '\\';
    return out;
}

std::string ExpandName(TRunContext& run, std::string_view name) {
    // With no current folder set, names are only folded, not joined.
    const std::string& current = run.State<TFolderState>().CurrentFolder;
    if (IsRelativeName(name) && !current.empty())
        return NormalizeName(current + "\\" + std::string(name));
    return NormalizeName(name);
}

std::string NativePath(TRunContext& run, std::string_view name) {
    return run.MapFileName(ExpandName(run, name));
}

std::int32_t FileDateOf(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    const int year = local.tm_year + 1900;
    // The year field holds seven bits (0 to 127 from 1980), so other years answer 0; year 2000,
    // month 1, day 1, midnight packs to (20 << 25) | (1 << 21) | (1 << 16) = 673251328.
    if (year < 1980 || year > 2107)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(year - 1980) << 25) |
                                     (static_cast<std::uint32_t>(local.tm_mon + 1) << 21) |
                                     (static_cast<std::uint32_t>(local.tm_mday) << 16) |
                                     (static_cast<std::uint32_t>(local.tm_hour) << 11) |
                                     (static_cast<std::uint32_t>(local.tm_min) << 5) |
                                     static_cast<std::uint32_t>(local.tm_sec / 2));
}

namespace {

struct TFileDateParts {
    int Year, Month, Day, Hour, Minute, Second;
};

TFileDateParts Split(std::int32_t fileDate) {
    const auto v = static_cast<std::uint32_t>(fileDate);
    // Seconds are stored halved, so an odd second comes back one lower; month and day are not
    // checked here.
    return {static_cast<int>(v >> 25) + 1980, static_cast<int>(v >> 21 & 15), static_cast<int>(v >> 16 & 31),
            static_cast<int>(v >> 11 & 31),   static_cast<int>(v >> 5 & 63),  static_cast<int>(v & 31) * 2};
}

} // namespace

std::optional<std::time_t> TimeOfFileDate(std::int32_t fileDate) {
    const TFileDateParts p = Split(fileDate);
    // Validating first keeps mktime from normalizing an impossible field, such as month 13, into
    // some other date.
    if (!FileDateToDateTime(fileDate))
        return std::nullopt;
    std::tm local{};
    local.tm_year = p.Year - 1900;
    local.tm_mon = p.Month - 1;
    local.tm_mday = p.Day;
    local.tm_hour = p.Hour;
    local.tm_min = p.Minute;
    local.tm_sec = p.Second;
    // -1 lets mktime decide whether daylight saving applies at that local time.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return t;
}

std::optional<double> FileDateToDateTime(std::int32_t fileDate) {
    const TFileDateParts p = Split(fileDate);
    auto date = TryEncodeDate(p.Year, p.Month, p.Day);
    auto time = TryEncodeTime(p.Hour, p.Minute, p.Second, 0);
    if (!date || !time)
        return std::nullopt;
    return *date + *time;
}

std::int32_t DateTimeToFileDate(double dateTime) {
    const TDateParts p = DecodeDateTime(dateTime);
    // Same bit layout as FileDateOf, taken from the decoded date-time instead of a host time.
    if (p.Year < 1980 || p.Year > 2107)
        return 0;
    return static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(p.Year - 1980) << 25) | (static_cast<std::uint32_t>(p.Month) << 21) |
        (static_cast<std::uint32_t>(p.Day) << 16) | (static_cast<std::uint32_t>(p.Hour) << 11) |
        (static_cast<std::uint32_t>(p.Minute) << 5) | static_cast<std::uint32_t>(p.Second / 2));
}

std::optional<struct stat> ReachedStatus(const std::string& path) {
    return platform::system::StatReached(platform::system::ProcessOwnPlaces(), path);
}

std::int32_t AttributesOf(const std::string& path, std::string_view name) {
    const std::optional<struct stat> reached = ReachedStatus(path);
    return reached ? AttributesOf(*reached, name) : -1;
}

std::int32_t AttributesOf(const struct stat& info, std::string_view name) {
    // Directories get faDirectory, all else faArchive; the owner write bit alone decides
    // faReadOnly, and dot-names other than "." and ".." get faHidden.
    std::int32_t attributes = S_ISDIR(info.st_mode) ? faDirectory : faArchive;
    if ((info.st_mode & S_IWUSR) == 0)
        attributes |= faReadOnly;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= faHidden;
    return attributes;
}

std::int32_t WindowsError(int error) {
    // errno values not listed here all map to ErrorAccessDenied.
    switch (error) {
    case ENOENT:
        return ErrorFileNotFound;
    case ENOTDIR:
        return ErrorPathNotFound;
    case EEXIST:
    case ENOTEMPTY:
        return ErrorAlreadyExists;
    case EBADF:
        return ErrorInvalidHandle;
    default:
        return ErrorAccessDenied;
    }
}

} // namespace platform::script
