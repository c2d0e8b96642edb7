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
#include <unordered_map>
#include <vector>

namespace platform::sql {

// The query of sql when it is one statement that only reads rows: it begins
// with SELECT, VALUES, TABLE or WITH (a WITH that changes no rows), maybe
// after comments and opening parentheses. A closing ";" is left out; empty
// for anything else (several statements, calls, changes, commands).
std::optional<std::string> SingleQuery(const std::string& sql);

// True when sql leaves what statements' columns and markers are as they are:
// a single query or a change of rows. Anything else (a table altered, a
// search path set, a transaction rolled back) may change them, so that what
// a connection knows of its statements is forgotten.
bool KeepsDescriptions(const std::string& sql);

// Where the "?" markers of sql stand, in order, outside strings, quoted
// names, comments and dollar-quoted text; empty where a quote or comment
// never ends.
std::optional<std::vector<std::size_t>> MarkerOffsets(const std::string& sql);

struct TServerDateTexts {
    std::string Sql;                 // the query with the texts alongside
    std::vector<TSqlColumn> Columns; // the columns of the query itself
    std::vector<std::size_t> Dates;  // its date and timestamp columns
};

// How sql (UTF-8) runs on a PostgreSQL connection, found by preparing it on
// statement (its parameters bound as they will run): a query with date or
// timestamp columns as Sql, the query read from with each such value's text
// beside the row where the driver cannot give the value; a query without
// them as it is (no Dates). Empty when sql is not a single query or the
// server does not describe it, or does not take the query read from: sql
// then runs as it is.
std::optional<TServerDateTexts> PlanServerDateTexts(const TOdbcStatement& statement, const std::string& sql);

// The rows of a planned statement as its query gives them: the texts beside
// each row left out, each standing for its value where there is one.
void TakeServerDateTexts(const TServerDateTexts& plan, TSqlResult& result);

// The plans of the queries a connection runs, each query described once
// while the connection stays open, so that a query run again costs nothing
// more. A plan is kept under a key naming the query's text and the kinds of
// the parameters bound to it, which may decide its columns' types. Any
// statement but a single query or a change of rows may change what queries
// give (a table altered, a transaction rolled back): the plans are then
// forgotten.
class TServerDatePlans {
public:
    // The plan sql runs by; null where it runs as it is.
    const TServerDateTexts* Plan(const TOdbcStatement& statement, const std::string& sql,
                                 const std::string& key);
    // The first result the statement of key gave, run by its plan: its
    // texts taken. A result with date or timestamp columns that were not
    // planned (the server's tables changed since) is refused, never read as
    // the driver gives them.
    void Take(const std::string& key, TSqlResult& result);
    // Forgets the plan of key, whose statement failed to run.
    void Forget(const std::string& key) { plans_.erase(key); }
    void Clear() { plans_.clear(); }

private:
    std::unordered_map<std::string, TServerDateTexts> plans_;
};

} // namespace platform::sql
