#pragma once
// What tells one state of a file from another without reading it: device,
// inode, size, modification and change times. A file written again, replaced
// under its name, touched or given other rights has another identity.
#include <cstdint>
#include <optional>
#include <string>

namespace platform::system {

struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// Nothing when the file cannot be reached.
std::optional<TFileIdentity> FileIdentityOf(const std::string& path);

} // namespace platform::system
