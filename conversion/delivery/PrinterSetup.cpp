/*
 * Reads a printer session file and applies it to the process's printer. The file holds a fixed
 * record of three name fields and a 4-byte little-endian device-mode size, followed by that many
 * device-mode bytes. ReadFromFile and ReadFromHandle read, LoadFromFile and LoadFromHandle read
 * and then apply, and Apply turns printer errors into read errors.
 */
#include "conversion/delivery/PrinterSetup.h"

#include "core/Exception.h"
#include "core/FileBytes.h"
#include "platform/printer/Printer.h"
#include "platform/system/FileInFolder.h"
#include "platform/system/FilePaths.h"
#include "platform/system/FileSystem.h"

#include <algorithm>

namespace conversion {

namespace {

// The message for every read that ends short of what the record or size demands.
const char* const beyondEnd = "Read beyond end of file";

// A name field: its bytes up to the first zero, at most 255 of them.
std::string NameField(const std::string& record, std::size_t field) {
    // Field n starts at n times PrinterSetupNameSize. The search stops one byte before the field's
    // end, so a field with no zero still yields one byte less than its size.
    const char* begin = record.data() + field * PrinterSetupNameSize;
    const char* end = std::find(begin, begin + PrinterSetupNameSize - 1, '\0');
    return std::string(begin, end);
}

} // namespace

void TPrinterSetup::ReadFromFile(const std::string& fileName) {
    // A session is a regular file: neither a link nor a FIFO under its name
    // is read (nor waited on).
    const platform::system::TFileInFolder file(platform::system::ExtractFilePath(fileName),
                                               platform::system::ExtractFileName(fileName));
    // A name that is not a regular file is rejected as unopenable before any byte is read.
    if (file.Kind() != platform::system::TFileInFolder::TKind::File)
        throw core::ReadError("Cannot open file \"" + fileName + "\"");
    ReadFromHandle(file.Handle(), file.Size(), fileName);
}

void TPrinterSetup::ReadFromHandle(int fd, std::int64_t fileSize, const std::string& fileName) {
    const std::string record = core::ReadHandleBytes(fd, PrinterSetupRecordSize, fileName);
    // Both the reported file size and the bytes actually read must reach the record size.
    if (fileSize < static_cast<std::int64_t>(PrinterSetupRecordSize) ||
        record.size() < PrinterSetupRecordSize)
        throw core::ReadError(beyondEnd);

    TPrinterSetupRecord setup;
    setup.Device = NameField(record, 0);
    setup.Driver = NameField(record, 1);
    setup.Port = NameField(record, 2);
    const auto* size = reinterpret_cast<const unsigned char*>(record.data() + 3 * PrinterSetupNameSize);
    // Bytes 00 04 00 00 give 1024. Stored as int32, a set top bit gives a negative size, which the
    // next check rejects.
    setup.DevModeSize =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(size[0]) | (size[1] << 8) | (size[2] << 16) |
                                  (static_cast<std::uint32_t>(size[3]) << 24));
    if (setup.DevModeSize <= 0)
        throw core::ReadError("Invalid device mode size " + std::to_string(setup.DevModeSize));
    // The size is checked against the file before anything is allocated.
    if (setup.DevModeSize > fileSize - static_cast<std::int64_t>(PrinterSetupRecordSize))
        throw core::ReadError(beyondEnd);
    const std::string devMode =
        core::ReadHandleBytes(fd, static_cast<std::size_t>(setup.DevModeSize), fileName);
    if (devMode.size() < static_cast<std::size_t>(setup.DevModeSize))
        throw core::ReadError(beyondEnd);
    // Setup and DevMode change only after every check has passed, so a failed read leaves the
    // previous values.
    Setup = std::move(setup);
    DevMode.assign(devMode.begin(), devMode.end());
}

void TPrinterSetup::LoadFromFile(const std::string& fileName) {
    // A missing file loads nothing and raises no error.
    if (!platform::system::FileExists(fileName))
        return;
    ReadFromFile(fileName);
    Apply();
}

void TPrinterSetup::LoadFromHandle(int fd, std::int64_t size, const std::string& fileName) {
    ReadFromHandle(fd, size, fileName);
    Apply();
}

void TPrinterSetup::Apply() {
    try {
        // Device, driver, port and device-mode bytes are passed together, so the printer takes the
        // whole session at once.
        platform::printer::Printer().SetPrinter(Setup.Device, Setup.Driver, Setup.Port, DevMode);
    } catch (const platform::printer::EPrinter& error) {
        throw core::ReadError(error.Message());
    }
}

} // namespace conversion
