#pragma once
// The values that pass between the system and a database: statement
// parameters, and result sets read whole into memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sql {

// A parameter value bound to a statement; text is Windows-1252, bytes are
// taken as they are, a date is a date-time value (days since 30 December
// 1899, the time as the fraction).
struct TSqlParam {
    enum class TKind : std::uint8_t { Null, Integer, Float, Text, Date, Bytes };
    // Out and InOut parameters receive the value the statement hands back.
    enum class TDirection : std::uint8_t { In, Out, InOut, Result };
    TKind Kind = TKind::Null;
    std::int64_t Integer = 0;
    double Float = 0; // also the date-time value of a Date
    std::string Text; // also the bytes of Bytes
    TDirection Direction = TDirection::In;
};

// How a column's values read. Dates and times come as "yyyy-mm-dd",
// "hh:nn:ss" and "yyyy-mm-dd hh:nn:ss" (".zzz" added for milliseconds);
// bytes as they are.
enum class TSqlColumnKind : std::uint8_t { Integer, Float, Text, Date, Time, DateTime, Bytes };

struct TSqlColumn {
    std::string Name;
    TSqlColumnKind Kind = TSqlColumnKind::Text;
    std::int16_t SqlType = 0; // the driver's type (SQL_INTEGER...)
};

// One value of a row: empty for NULL, else its text in Windows-1252 (the
// bytes of a Bytes column).
using TSqlValue = std::optional<std::string>;

struct TSqlResult {
    std::vector<TSqlColumn> Columns; // none for a statement without a result set
    std::vector<std::vector<TSqlValue>> Rows;
    std::int64_t RowsAffected = -1; // -1 when the driver does not tell
};

// A parameter of a stored procedure as the catalogue describes it.
struct TSqlProcedureParam {
    std::string Name;
    TSqlParam::TDirection Direction = TSqlParam::TDirection::In;
    TSqlColumnKind Kind = TSqlColumnKind::Text;
};

// The columns of one index of a table, in their order.
struct TSqlIndex {
    std::string Name;
    std::vector<std::string> Columns;
    bool Unique = false;
};

} // namespace platform::sql
