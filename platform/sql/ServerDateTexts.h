#pragma once
// Dates and timestamps as PostgreSQL writes them where its ODBC driver hands
// back another value: the driver reads a date before year 1 as the same date
// after Christ, 'infinity' and '-infinity' as "0000-00-00" or as 31 December
// 9999, and years after 9999 as other dates, whatever type the value is
// fetched as. A query with date or timestamp columns is therefore run with
// the server's own text of each such value alongside its column, and that
// text stands for the value (it reads as no date at all); every other value
// stays as the driver gives it.
#include "platform/sql/OdbcStatement.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::sql {

// The query of sql when it is one statement that only reads rows: it begins
// with SELECT, VALUES, TABLE or WITH (a WITH that changes no rows), maybe
// after comments and opening parentheses. A closing ";" is left out; empty
// for anything else (several statements, calls, changes, commands).
std::optional<std::string> SingleQuery(const std::string& sql);

struct TServerDateTexts {
    std::string Sql;                 // the query with the texts alongside
    std::vector<TSqlColumn> Columns; // the columns of the query itself
    std::vector<std::size_t> Dates;  // its date and timestamp columns
};

// The statement to run for sql (UTF-8) on a PostgreSQL connection when its
// query has date or timestamp columns, found by preparing it on statement
// (its parameters bound as they will run): the query read from with each
// such value's text beside the row where the driver cannot give the value.
// Empty when the query has no such column, or is not a single query, or the
// server does not take the statement (sql then runs as it is).
std::optional<TServerDateTexts> PlanServerDateTexts(const TOdbcStatement& statement, const std::string& sql);

// The rows of a planned statement as its query gives them: the texts beside
// each row left out, each standing for its value where there is one.
void TakeServerDateTexts(const TServerDateTexts& plan, TSqlResult& result);

} // namespace platform::sql
