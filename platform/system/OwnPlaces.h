#pragma once
// The program's own places, which no name given by a template, a script or
// the configuration may reach, for writing or for reading: the folders
// "Spool", "OldSpool", "MSpool", "Modelli" and "Bin" of the program folder,
// and the program's own files: "Stampora.cfg" (it holds the container
// passwords), the marker and journal files beside "Spool", the day logs and
// the running executable, wherever it lies. Paths are compared as the file
// system resolves them, links followed, so that no link leads around the
// refusal.
#include <string>

namespace platform::system {

// The files beside "Spool" in the program folder.
inline constexpr const char* kConfigurationFile = "Stampora.cfg";
inline constexpr const char* kConversionMarkerFile = "Spool.inconversione";
inline constexpr const char* kTemporaryJournalFile = "Spool.temporanei";
inline constexpr const char* kUnfiledSpoolsFile = "Spool.nonarchiviati";

// An absolute native path with every symbolic link of its longest existing
// prefix followed (a link that leads nowhere is followed too), "." and ".."
// taken away; the part that does not exist is appended as written. No
// trailing "/" except for the root.
std::string ResolvedPath(const std::string& path);

// Why path (an absolute native path) is one of the program's own places,
// e.g. "Percorso nella cartella Spool del programma"; empty text when it is
// none. programFolder holds the own folders and files; logPrefix is the day
// log's name prefix (empty: the program folder).
std::string OwnPlaceOf(const std::string& path, const std::string& programFolder,
                       const std::string& logPrefix);

} // namespace platform::system
