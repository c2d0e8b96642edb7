#pragma once
// What the ODBC catalogue functions leave to each server: the schemas an
// unqualified name is looked up in, and on PostgreSQL the overloads of a
// routine and the way routines are called. Other servers take the ODBC way.
#include "platform/sql/SqlConnection.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::sql {

enum class TSqlServerKind : std::uint8_t { Other, PostgreSQL, Db2 };

TSqlServerKind ServerKind(TSqlConnection& connection);

// The schemas in which the server looks for a routine whose name is not
// qualified, in the order it looks; empty when the server does not say.
std::vector<std::string> SearchPath(TSqlConnection& connection);

// The routines of the name in its schema (every schema when none is given)
// from the server's own catalogue, the overloads apart, each routine's name
// matched without regard to case; nothing when the ODBC catalogue serves.
std::optional<std::vector<TSqlRoutine>> DialectRoutines(TSqlConnection& connection,
                                                        const TSqlObjectName& name);

// The words the server's own catalogue says it reserves in some place a name
// may stand (every keyword PostgreSQL does not call unreserved); nothing
// when the server has no such list.
std::optional<std::vector<std::string>> DialectReservedWords(TSqlConnection& connection);

// True when the server hands a routine's output values back as the row of
// a result set (read whole, whatever their length) rather than through
// bound output parameters.
bool OutputsAsRow(TSqlConnection& connection);

// Runs a statement of the layer's own, which no trace is told of.
TSqlResult QuietQuery(TSqlConnection& connection, const std::string& sql,
                      const std::vector<TSqlParam>& params = {});

} // namespace platform::sql
