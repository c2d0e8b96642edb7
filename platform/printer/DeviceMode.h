#pragma once
// The device mode Windows printer drivers save: the ANSI DEVMODE record
// (little-endian) with the driver's private bytes after it. Only the fields
// its field mask marks are taken; the private bytes mean nothing here.
#include "platform/printer/PrinterSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::printer {

// The smallest record read: up to and including the collate field.
constexpr int MinimumDeviceModeSize = 70;

// Bytes after the device mode's own size and private bytes that are taken as
// the rounding of the memory block that held it.
constexpr std::size_t DeviceModeSlack = 16;

// The settings of a device mode. EPrinter when the bytes are not one device
// mode: fewer than MinimumDeviceModeSize, fewer than its own size plus its
// private bytes, or DeviceModeSlack bytes more or beyond.
TPrinterSettings ReadDeviceMode(std::span<const std::uint8_t> bytes);

} // namespace platform::printer
