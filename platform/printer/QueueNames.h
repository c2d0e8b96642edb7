#pragma once
// Windows printer names ("HP LaserJet 4250") and the CUPS queues that stand
// for them ("hp4250", "HP_LaserJet_4250"). A name finds its queue, letter
// case ignored, in this order: the queue the configuration maps it onto; the
// queue whose name is the Windows name with each character a queue name
// cannot hold made "_"; the queue whose description (printer-info) is the
// Windows name.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::printer {

// Windows printer name = queue name, as the configuration gives them.
using TQueueMap = std::vector<std::pair<std::string, std::string>>;

// The Windows name with blanks, "/", "#" and control characters made "_".
std::string QueueNameOf(std::string_view windowsName);

// The index in queues of the queue that stands for name; none when no queue
// does. description gives a queue's description (Windows-1252).
std::optional<std::size_t> FindQueue(const std::string& name, const std::vector<std::string>& queues,
                                     const TQueueMap& map,
                                     const std::function<std::string(const std::string&)>& description);

} // namespace platform::printer
