#include "conversion/delivery/PrinterSetup.h"

#include "core/Exception.h"
#include "platform/printer/Printer.h"
#include "platform/system/FileSystem.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace conversion {

namespace {

const char* const beyondEnd = "Read beyond end of file";

// A name field: its bytes up to the first zero, at most 255 of them.
std::string NameField(const std::array<char, PrinterSetupRecordSize>& record, std::size_t field) {
    const char* begin = record.data() + field * PrinterSetupNameSize;
    const char* end = std::find(begin, begin + PrinterSetupNameSize - 1, '\0');
    return std::string(begin, end);
}

} // namespace

void TPrinterSetup::ReadFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw core::ReadError("Cannot open file \"" + fileName + "\"");
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    std::array<char, PrinterSetupRecordSize> record{};
    if (fileSize < static_cast<std::streamoff>(PrinterSetupRecordSize) ||
        !in.read(record.data(), record.size()))
        throw core::ReadError(beyondEnd);

    TPrinterSetupRecord setup;
    setup.Device = NameField(record, 0);
    setup.Driver = NameField(record, 1);
    setup.Port = NameField(record, 2);
    const auto* size = reinterpret_cast<const unsigned char*>(record.data() + 3 * PrinterSetupNameSize);
    setup.DevModeSize =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(size[0]) | (size[1] << 8) | (size[2] << 16) |
                                  (static_cast<std::uint32_t>(size[3]) << 24));
    if (setup.DevModeSize <= 0)
        throw core::ReadError("Invalid device mode size " + std::to_string(setup.DevModeSize));
    // The size is checked against the file before anything is allocated.
    if (setup.DevModeSize > fileSize - static_cast<std::streamoff>(PrinterSetupRecordSize))
        throw core::ReadError(beyondEnd);
    std::vector<std::uint8_t> devMode(static_cast<std::size_t>(setup.DevModeSize));
    if (!in.read(reinterpret_cast<char*>(devMode.data()), static_cast<std::streamsize>(devMode.size())))
        throw core::ReadError(beyondEnd);
    Setup = std::move(setup);
    DevMode = std::move(devMode);
}

void TPrinterSetup::LoadFromFile(const std::string& fileName) {
    if (!platform::system::FileExists(fileName))
        return;
    ReadFromFile(fileName);
    try {
        platform::printer::Printer().SetPrinter(Setup.Device, Setup.Driver, Setup.Port, DevMode);
    } catch (const platform::printer::EPrinter& error) {
        throw core::ReadError(error.Message());
    }
}

} // namespace conversion
