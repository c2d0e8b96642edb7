#pragma once
// Printer session files built in memory: a device mode as Windows drivers
// write it and the record that leads it.
#include <cstdint>
#include <limits>
#include <string>

namespace testsupport {

inline void PutWord(std::string& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A device mode of the usual 156 bytes with driverExtra private bytes, its
// field mask and orientation (1 portrait, 2 landscape), paper and copies.
inline std::string DeviceMode(int orientation = 2, int paper = 9, int copies = 2, int driverExtra = 8) {
    std::string bytes(156 + driverExtra, '\0');
    bytes.replace(0, 5, "Laser");
    PutWord(bytes, 32, 0x401);
    PutWord(bytes, 36, 156);
    PutWord(bytes, 38, driverExtra);
    PutWord(bytes, 40, 0x1 | 0x2 | 0x100 | 0x1000); // orientation, paper, copies, duplex
    PutWord(bytes, 44, orientation);
    PutWord(bytes, 46, paper);
    PutWord(bytes, 54, copies);
    PutWord(bytes, 62, 2);
    return bytes;
}

// The session record: three zero-ended names of 256 bytes and the device
// mode's size (unless declaredSize says otherwise), then the device mode.
inline std::string SessionFile(const std::string& device, const std::string& devMode,
                               std::int32_t declaredSize = std::numeric_limits<std::int32_t>::min()) {
    std::string bytes(772, '\0');
    bytes.replace(0, device.size(), device);
    bytes.replace(256, 11, "HP PCL 6 XL");
    bytes.replace(512, 5, "LPT1:");
    const std::int32_t size = declaredSize != std::numeric_limits<std::int32_t>::min()
                                  ? declaredSize
                                  : static_cast<std::int32_t>(devMode.size());
    for (int i = 0; i < 4; ++i)
        bytes[768 + i] = static_cast<char>((static_cast<std::uint32_t>(size) >> (8 * i)) & 0xFF);
    return bytes + devMode;
}

} // namespace testsupport
