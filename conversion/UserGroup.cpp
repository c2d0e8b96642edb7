/*
 * Finds a user's group in the service's list of "user=group" lines, or falls back to "AZIENDA"
 * when there is no service.
 */
#include "conversion/UserGroup.h"

#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"

#include "core/Text.h"

namespace conversion {

// The first line whose text before its first '=' matches user through core::SameText gives the
// rest of that line. For example, "u1=SALES" gives "SALES" for "u1". Lines without '=' are
// skipped, and no match gives an empty string.
std::string GroupOfUser(const std::vector<std::string>* groups, std::string_view user) {
    if (groups == nullptr)
        return "AZIENDA";
    for (const std::string& line : *groups) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && core::SameText(std::string_view(line).substr(0, equals), user))
            return line.substr(equals + 1);
    }
    return {};
}

std::string TDMMotore::GroupOfUser(const std::string& user) const {
    const TServiceHost* service = TServiceHost::Instance();
    return conversion::GroupOfUser(service != nullptr ? &service->Groups : nullptr, user);
}

} // namespace conversion
