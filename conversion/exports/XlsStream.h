#pragma once
// A minimal single-sheet spreadsheet stream of BIFF records: beginning of
// file, text cells, integer cells and end of file, little-endian.
#include <cstdint>
#include <string>
#include <string_view>

namespace conversion {

// Rows and columns are 16-bit in the records.
constexpr int kXlsMaxRow = 0xFFFF;
constexpr int kXlsMaxColumn = 0xFFFF;
// The longest text a cell holds: its record length is 16-bit.
constexpr std::size_t kXlsMaxText = 65527;

void XlsBeginOfFile(std::string& stream);
void XlsEndOfFile(std::string& stream);
// A text cell; a longer text is cut to kXlsMaxText bytes.
void XlsWriteLabel(std::string& stream, int column, int row, std::string_view text);
// An integer cell in the RK form (value shifted left by 2, bit 1 set).
void XlsWriteNumber(std::string& stream, int column, int row, std::int32_t value);

} // namespace conversion
