/*
 * Looks up a spool user's group in the running service's user=group lines; without a service
 * instance, every user gets "AZIENDA".
 */
#include "conversion/spool/UserGroup.h"

#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"

#include "core/NameValueList.h"

namespace conversion {

std::string GroupOfUser(const std::vector<std::string>* groups, std::string_view user) {
    if (groups == nullptr)
        return "AZIENDA";
    return core::Values(*groups, user);
}

std::string TDMMotore::GroupOfUser(const std::string& user) const {
    const TServiceHost* service = TServiceHost::Instance();
    // A null Instance passes null groups, which selects "AZIENDA".
    return conversion::GroupOfUser(service != nullptr ? &service->Groups : nullptr, user);
}

} // namespace conversion
