#pragma once
// The values that pass between the system and a database: statement
// parameters, and result sets read whole into memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sql {

// A parameter value bound to a statement; text is Windows-1252 (a zero
// character in it is refused), bytes are taken as they are, a date is a
// date-time value (days since 30 December 1899, the time as the fraction), a
// boolean is Integer 0 or 1 bound as the server's boolean type. A Float may
// carry its exact decimal digits in Text ("-1234.50"): it goes in as a
// decimal number of those digits, and a decimal value handed back keeps the
// server's digits there.
struct TSqlParam {
    enum class TKind : std::uint8_t { Null, Integer, Float, Text, Date, Bytes, Boolean };
    // Out and InOut parameters receive the value the statement hands back.
    enum class TDirection : std::uint8_t { In, Out, InOut, Result };
    TKind Kind = TKind::Null;
    std::int64_t Integer = 0;
    double Float = 0;   // also the date-time value of a Date
    std::string Text{}; // also the bytes of Bytes, the digits of a decimal Float
    TDirection Direction = TDirection::In;
    // For a value handed back: the parameter's name, for errors, and the
    // room a text or bytes value may take (0: the driver's usual room), in
    // characters for text and bytes for bytes.
    std::string Name{};
    std::int64_t OutputSize = 0;
    // An Out or Result text or bytes value read in pieces after the
    // statement ran (a streamed output parameter), whatever its length.
    bool Stream = false;
};

// How a column's values read. Dates and times come as "yyyy-mm-dd",
// "hh:nn:ss" and "yyyy-mm-dd hh:nn:ss" (".zzz" added for milliseconds);
// bytes as they are.
enum class TSqlColumnKind : std::uint8_t { Integer, Float, Text, Date, Time, DateTime, Bytes };

struct TSqlColumn {
    std::string Name;
    TSqlColumnKind Kind = TSqlColumnKind::Text;
    std::int16_t SqlType = 0; // the driver's type (SQL_INTEGER...)
    std::string TypeName{};   // the server's name of the type ("money"), when the driver tells it
};

// One value of a row: empty for NULL, else its text in Windows-1252 (the
// bytes of a Bytes column).
using TSqlValue = std::optional<std::string>;

struct TSqlResult {
    std::vector<TSqlColumn> Columns; // none for a statement without a result set
    std::vector<std::vector<TSqlValue>> Rows;
    std::int64_t RowsAffected = -1; // -1 when the driver does not tell
};

// A parameter of a stored procedure as the catalogue describes it: its
// ODBC data type and type name, and the size it declares (characters of
// text, bytes of bytes; 0 when it declares none).
// A parameter the catalogue gives no name is named "$" and its place among
// the routine's parameters ("$1").
struct TSqlProcedureParam {
    std::string Name;
    TSqlParam::TDirection Direction = TSqlParam::TDirection::In;
    TSqlColumnKind Kind = TSqlColumnKind::Text;
    std::int32_t DataType = 0;
    std::string TypeName;
    std::int64_t Size = 0;
    // The type, as a statement writes it, that a value passed for the
    // parameter is cast to where the server chooses among overloads by the
    // arguments' types ("" where no cast is made).
    std::string CallType{};
    // The last parameter of a routine taking any number of values there: a
    // call passes them as one array, marked as such (PostgreSQL's VARIADIC).
    bool Variadic = false;
};

// A name of the catalogue: a table or a procedure and the schema holding it
// (empty when not known or not given).
struct TSqlObjectName {
    std::string Schema;
    std::string Name;
    // A part a script wrote between double quotes: taken as written, neither
    // folded nor matched without regard to case.
    bool SchemaQuoted = false;
    bool NameQuoted = false;
};

// One stored procedure or function of the catalogue; overloads are routines
// of the same schema and name.
struct TSqlRoutine {
    TSqlObjectName Name;
    std::vector<TSqlProcedureParam> Params; // in order, a return value first
    // A procedure of a server that calls procedures and functions in
    // different ways (CALL for a procedure).
    bool Procedure = false;
};

// The columns of one index of a table, in their order.
struct TSqlIndex {
    std::string Name;
    std::vector<std::string> Columns;
    bool Unique = false;
};

} // namespace platform::sql
