#pragma once
// The group a spool user belongs to, from the configuration's user=group lines.
#include <string>
#include <string_view>
#include <vector>

namespace conversion {

// The group of the first line whose name part (up to its first "=") equals
// `user`, letter case ignored; empty text when none does. Without a service
// (`groups` null) every user belongs to "AZIENDA".
std::string GroupOfUser(const std::vector<std::string>* groups, std::string_view user);

} // namespace conversion
