#pragma once
// Calling a stored procedure or function of the catalogue: the statement
// that calls it, the values going in, and the output values coming back
// whole or refused by name, never cut.
#include "platform/sql/SqlConnection.h"

#include <string>
#include <vector>

namespace platform::sql {

// Runs routine, written in the statement as calledName, with values (one
// per parameter of the routine, in its order). Out, InOut and Result values
// receive what the server hands back; the result sets come back in order.
std::vector<TSqlResult> CallRoutine(TSqlConnection& connection, const TSqlRoutine& routine,
                                    const std::string& calledName, std::vector<TSqlParam>& values);

// The ODBC way CallRoutine takes on servers that bind output values:
// "{? = call name(?, ...)}", each output bound at the size the catalogue
// declares; a value longer than that raises SqlError naming the parameter.
std::vector<TSqlResult> CallBound(TSqlConnection& connection, const TSqlRoutine& routine,
                                  const std::string& calledName, std::vector<TSqlParam>& values);

// A value a server handed back in a row, as a parameter value of the kind
// the catalogue gives the parameter (its ODBC data type).
TSqlParam ParamFromRow(const TSqlValue& value, const TSqlProcedureParam& param);

} // namespace platform::sql
