#pragma once
// The drive table of "Stampora.cfg": where the drives and shares that
// templates name lie on this machine. Each "Drive" child maps its "Letter"
// ("C" or "C:"), each "Share" child its "Prefix" ("\\server\share"), to its
// "Folder"; a relative folder is taken from the program folder. The printer
// map: each "Printer" child maps its "Name" onto its "Queue".
//
// A faulty entry is skipped and the others are still read; the readers add
// one line per skipped entry to skipped, for the day log.
#include "platform/printer/QueueNames.h"
#include "platform/system/WindowsPaths.h"
#include "platform/xml/XmlDocument.h"

#include <string>
#include <vector>

namespace service {

void ReadPathMap(const platform::xml::XmlNode& root, const std::string& programFolder,
                 platform::system::TWindowsPathMap& map, std::vector<std::string>& skipped);

// One line for the day log per drive or share of map whose folder is "/" or
// holds the program folder, folders compared by device and inode (links and
// bind mounts lead to the same): templates reach every file there that is
// not one of the program's own. Such entries stay in the table.
std::vector<std::string> WideDrives(const platform::system::TWindowsPathMap& map,
                                    const std::string& programFolder);

platform::printer::TQueueMap ReadQueueMap(const platform::xml::XmlNode& root,
                                          std::vector<std::string>& skipped);

// Why the folder of the log prefix (its text up to the last "/") cannot take
// the day log: missing, not a folder, or not writable; empty when it can.
std::string LogFolderProblem(const std::string& prefix);

} // namespace service
