#pragma once
// What the file routines of a run share: the run's current folder (names
// without a drive are taken from it, or from the program folder while the
// script has set none), the way a Windows name becomes a path of this machine
// through the run's mapping, and the DOS date-times the class library gives
// files.
#include "platform/script/NativeCall.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform::script {

struct TFolderState : TRunState {
    std::string CurrentFolder; // a Windows name without trailing "\"; empty: the program folder
};

// True for a name with neither a drive ("C:") nor a leading separator.
bool IsRelativeName(std::string_view name);
// "\" and "/" separate; "." and ".." parts are folded; a ".." that would
// climb above the start of the name is kept for the mapping to refuse.
std::string NormalizeName(std::string_view name);
// ExpandFileName: a relative name joined to the run's current folder, folded.
std::string ExpandName(TRunContext& run, std::string_view name);
// The path of this machine for a name a script gave (expanded first).
std::string NativePath(TRunContext& run, std::string_view name);

// The status of the file or folder a path reaches, judged as every file
// operation of a script is (ReachedFiles.h): raises when it is one of the
// program's own; nullopt with errno when there is none.
std::optional<struct stat> ReachedStatus(const std::string& path);

// DOS date-times: the local time of a file, two-second steps.
std::int32_t FileDateOf(std::time_t time);
std::optional<std::time_t> TimeOfFileDate(std::int32_t fileDate);
// FileDateToDateTime; nullopt for a value that is no date.
std::optional<double> FileDateToDateTime(std::int32_t fileDate);
// DateTimeToFileDate: 0 outside the years 1980 to 2107.
std::int32_t DateTimeToFileDate(double dateTime);

// The Windows attributes of a path's file: faDirectory, faReadOnly when the
// owner may not write it, faHidden for names that start with ".", faArchive
// for other files; -1 when there is no such file.
std::int32_t AttributesOf(const std::string& path, std::string_view name);
// The same for a status already taken.
std::int32_t AttributesOf(const struct stat& info, std::string_view name);

// Windows error codes the file routines answer.
constexpr std::int32_t ErrorFileNotFound = 2;
constexpr std::int32_t ErrorPathNotFound = 3;
constexpr std::int32_t ErrorAccessDenied = 5;
constexpr std::int32_t ErrorInvalidHandle = 6;
constexpr std::int32_t ErrorNoMoreFiles = 18;
constexpr std::int32_t ErrorFileExists = 80;
constexpr std::int32_t ErrorAlreadyExists = 183;
// The Windows code of an errno value.
std::int32_t WindowsError(int error);

// The file attributes of the class library.
constexpr std::int32_t faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08,
                       faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F;

} // namespace platform::script
