#pragma once
// The program's own places, which no name given by a template, a script or
// the configuration may reach, for writing or for reading: the folders
// "Spool", "OldSpool", "MSpool", "Modelli" and "Bin" of the program folder,
// and the program's own files: "Stampora.cfg" (it holds the container
// passwords), the marker and journal files beside "Spool" (with the damaged
// records set aside, "Spool.nonarchiviati.danneggiato" and its "(n)"
// siblings, and the temporaries the service writes them through), the day
// logs and the running executable, wherever it lies. Paths are compared as the file
// system resolves them, links followed, so that no link leads around the
// refusal. This is the check on names; what is then opened is judged again
// by device and inode (OwnIdentities.h, ReachedFiles.h).
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace platform::system {

// The files beside "Spool" in the program folder.
inline constexpr const char* kConfigurationFile = "Stampora.cfg";
inline constexpr const char* kConversionMarkerFile = "Spool.inconversione";
inline constexpr const char* kTemporaryJournalFile = "Spool.temporanei";
inline constexpr const char* kUnfiledSpoolsFile = "Spool.nonarchiviati";

// The own folders of the program folder and the files beside them.
inline constexpr std::array<const char*, 5> kOwnFolders = {"Spool", "OldSpool", "MSpool", "Modelli", "Bin"};
inline constexpr std::array<const char*, 4> kOwnFiles = {kConfigurationFile, kConversionMarkerFile,
                                                         kTemporaryJournalFile, kUnfiledSpoolsFile};

// The reasons a name or a file is refused, fit for the day log.
std::string OwnFolderReason(const char* folder);
std::string OwnFileReason(const char* file);

// Why a name in the program folder is one of the program's own files (letter
// case ignored): one of kOwnFiles, a damaged record set aside
// ("Spool.nonarchiviati.danneggiato", "...danneggiato(n)"), or a temporary
// one of those is written through (core/TemporaryFiles.h). Empty text for
// any other name, day logs included (IsDayLogName).
std::string OwnFileNameReason(std::string_view name);
inline constexpr const char* kDayLogReason = "Percorso su un log del programma";
inline constexpr const char* kExecutableReason = "Percorso sul programma stesso";
inline constexpr const char* kProgramFolderReason =
    "Percorso sulla cartella del programma o su una che la contiene";

// A day log's name after its prefix: "Impaginex " + date + ".log", or with
// "(n)" before ".log".
bool IsDayLogName(std::string_view name, std::string_view prefix);

// The folder (native, "." for none) and the name prefix of a day log prefix;
// an empty prefix gives none.
struct TLogPlace {
    std::string Folder;
    std::string NamePrefix;
};
TLogPlace LogPlaceOf(const std::string& logPrefix);

// An absolute native path with every symbolic link of its longest existing
// prefix followed (a link that leads nowhere is followed too), "." and ".."
// taken away; the part that does not exist is appended as written. No
// trailing "/" except for the root.
std::string ResolvedPath(const std::string& path);
// The same, telling visit(folder, name) each name it looks up in a folder
// (resolved, absolute): the names whose change would change the result.
std::string
ResolvedPath(const std::string& path,
             const std::function<void(const std::string& folder, const std::string& name)>& visit);

// Why path (an absolute native path) is one of the program's own places,
// e.g. "Percorso nella cartella Spool del programma"; empty text when it is
// none. programFolder holds the own folders and files; logPrefix is the day
// log's name prefix (empty: the program folder).
std::string OwnPlaceOf(const std::string& path, const std::string& programFolder,
                       const std::string& logPrefix);

} // namespace platform::system
