#pragma once
// The drive table of "Stampora.cfg": where the drives and shares that
// templates name lie on this machine. Each "Drive" child maps its "Letter"
// ("C" or "C:"), each "Share" child its "Prefix" ("\\server\share"), to its
// "Folder"; a relative folder is taken from the program folder.
#include "platform/printer/QueueNames.h"
#include "platform/system/WindowsPaths.h"
#include "platform/xml/XmlDocument.h"

#include <string>

namespace service {

// Throws core::Exception on the first faulty entry; entries before it stay.
void ReadPathMap(const platform::xml::XmlNode& root, const std::string& programFolder,
                 platform::system::TWindowsPathMap& map);

// The printer queues of Windows printer names: each "Printer" child maps its
// "Name" onto its "Queue". Throws core::Exception on an entry without either.
platform::printer::TQueueMap ReadQueueMap(const platform::xml::XmlNode& root);

} // namespace service
