#pragma once
// The values that pass between the system and a database: statement
// parameters, and result sets read whole into memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sql {

// A parameter value bound to a statement; text is Windows-1252.
struct TSqlParam {
    enum class TKind : std::uint8_t { Null, Integer, Float, Text };
    TKind Kind = TKind::Null;
    std::int64_t Integer = 0;
    double Float = 0;
    std::string Text;
};

// How a column's values read: whole numbers, other numbers, or text (dates
// and times included, in the driver's text form).
enum class TSqlColumnKind : std::uint8_t { Integer, Float, Text };

struct TSqlColumn {
    std::string Name;
    TSqlColumnKind Kind = TSqlColumnKind::Text;
};

// One value of a row: empty for NULL, else its text in Windows-1252.
using TSqlValue = std::optional<std::string>;

struct TSqlResult {
    std::vector<TSqlColumn> Columns; // none for a statement without a result set
    std::vector<std::vector<TSqlValue>> Rows;
    std::int64_t RowsAffected = -1; // -1 when the driver does not tell
};

} // namespace platform::sql
