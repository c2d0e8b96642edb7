/*
 * Resolves a Windows printer name to an index in a list of CUPS queue names. It tries the
 * configured map first, then the name rewritten by QueueNameOf, then each queue's description, and
 * every comparison ignores letter case.
 */
#include "platform/printer/QueueNames.h"

#include "core/Text.h"

namespace platform::printer {
namespace {

std::optional<std::size_t> IndexOf(const std::vector<std::string>& queues, const std::string& name) {
    for (std::size_t i = 0; i < queues.size(); ++i)
        if (core::SameText(queues[i], name))
            return i;
    return std::nullopt;
}

} // namespace

std::string QueueNameOf(std::string_view windowsName) {
    std::string name(windowsName);
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        // Bytes up to 0x20 cover the space and the control characters, so "Lab/2 #1" becomes
        // "Lab_2__1"; bytes from 0x80 up stay as they are.
        if (code <= 0x20 || code == 0x7F || c == '/' || c == '#')
            c = '_';
    }
    return name;
}

std::optional<std::size_t> FindQueue(const std::string& name, const std::vector<std::string>& queues,
                                     const TQueueMap& map,
                                     const std::function<std::string(const std::string&)>& description) {
    if (name.empty())
        return std::nullopt;
    for (const auto& [windowsName, queue] : map)
        if (core::SameText(windowsName, name)) {
            if (auto found = IndexOf(queues, queue))
                return found;
            // Only the first map entry with this name is tried; when its queue is not in the list,
            // the search goes on with the rewritten name.
            break;
        }
    if (auto found = IndexOf(queues, QueueNameOf(name)))
        return found;
    if (description)
        for (std::size_t i = 0; i < queues.size(); ++i)
            if (core::SameText(description(queues[i]), name))
                return i;
    return std::nullopt;
}

} // namespace platform::printer
