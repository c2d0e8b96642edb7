#pragma once
// Printer session files: a saved printer setting that another program writes
// and the service only reads. The file is one record of three names of 256
// bytes each (device, driver and port, ANSI text ended by a zero byte) and
// the 32-bit little-endian size of the device mode that follows it; the
// device mode is the driver's own. Bytes after the device mode are ignored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace conversion {

constexpr std::size_t PrinterSetupNameSize = 256;
constexpr std::size_t PrinterSetupRecordSize = 3 * PrinterSetupNameSize + 4; // 772

struct TPrinterSetupRecord {
    std::string Device;
    std::string Driver;
    std::string Port;
    std::int32_t DevModeSize = 0;
};

class TPrinterSetup {
public:
    TPrinterSetupRecord Setup;
    std::vector<std::uint8_t> DevMode;

    // Reads a session file and selects its printer with its settings on the
    // process's printer object; nothing happens when the file does not
    // exist. A file that is shorter than it claims, or whose device mode is
    // not one, fails with core::ReadError and leaves the selection as it
    // was.
    void LoadFromFile(const std::string& fileName);
    // Reads the file into Setup and DevMode without applying it.
    void ReadFromFile(const std::string& fileName);

    // The same for a file already open at its start (size bytes long);
    // fileName names it in messages.
    void LoadFromHandle(int fd, std::int64_t size, const std::string& fileName);
    void ReadFromHandle(int fd, std::int64_t size, const std::string& fileName);

private:
    void Apply();
};

} // namespace conversion
