#pragma once
// Finding names in the catalogue through the driver's catalogue functions:
// stored procedures with their overloads and parameters, and tables, each
// with the schema that holds it and its name as the catalogue spells it.
#include "platform/sql/OdbcStatement.h"
#include "platform/sql/SqlConnection.h"

#include <string>
#include <vector>

namespace platform::sql {

// The rows of SQLProcedureColumns as routines. A routine's rows come
// together; a new one starts with another name or where the parameters'
// positions begin again (a return value is position 0).
std::vector<TSqlRoutine> ReadProcedureColumns(const TOdbcStatement& statement);

// The routines named name.Name in schema name.Schema (empty: in every
// schema): those spelled exactly so, else those spelled as the server folds
// a name written without quotes, else those whose name differs only in
// case. A schema holding overloads gives a routine for each; a parameter
// without a name is named by its place ("$1").
std::vector<TSqlRoutine> FindRoutines(TSqlConnection& connection, const TSqlObjectName& name);
// The same through the driver's catalogue functions alone, whatever the
// server (FindRoutines takes the server's own catalogue where it has one).
std::vector<TSqlRoutine> FindOdbcRoutines(TSqlConnection& connection, const TSqlObjectName& name);

// Of routines found in several schemas, those of the first schema on the
// server's search path that holds one; all of them when the server names
// no such schema.
std::vector<TSqlRoutine> RoutinesOnPath(TSqlConnection& connection, std::vector<TSqlRoutine> routines);

// The schemas holding the routines, each once, in the routines' order.
std::vector<std::string> SchemasOf(const std::vector<TSqlRoutine>& routines);

// The tables and views named name.Name in schema name.Schema (empty: in
// every schema), found as FindRoutines finds routines.
std::vector<TSqlObjectName> FindTables(TSqlConnection& connection, const TSqlObjectName& name);

} // namespace platform::sql
