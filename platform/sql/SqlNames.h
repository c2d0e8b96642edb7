#pragma once
// Names in statements. A name a script writes is used as it is when it is a
// plain identifier and quoted otherwise, so that it can never be more than
// a name; a name the catalogue gives is spelled as the catalogue spells it,
// quoted where the server would otherwise fold its case.
#include "platform/sql/SqlConnection.h"

#include <string>

namespace platform::sql {

// Letters, digits and "_", not starting with a digit; with dotted true,
// several such parts joined by ".".
bool IsPlainSqlName(const std::string& name, bool dotted);

// name between quote characters ('"' when quote is empty), a quote inside
// doubled.
std::string QuotedSqlName(const std::string& name, const std::string& quote);

// name as the server keeps a name written without quotes: in upper or lower
// case where the server folds names, else as it is.
std::string FoldedName(TSqlConnection& connection, const std::string& name);

// A name of the catalogue (a schema, a table, a field, an index, a
// procedure) as a statement writes it: as it is when it is a plain
// identifier that the server keeps as it is and does not reserve, else
// quoted with the server's quote character.
std::string CatalogueName(TSqlConnection& connection, const std::string& name);
// "schema.name", or name alone when it has no schema.
std::string CatalogueName(TSqlConnection& connection, const TSqlObjectName& name);

// The words the server reserves, in lower case and sorted: those its own
// catalogue lists where it has one (PostgreSQL), else the reserved words of
// ODBC's grammar and those the driver names. TSqlConnection::ReservedWords
// keeps them for the connection.
std::vector<std::string> ReadReservedWords(TSqlConnection& connection);

// Splits a name a script wrote as "schema.name" at its first "." outside
// double quotes; a name without one has no schema. A part in double quotes
// ("Orders", a quote inside doubled) is the name between them, marked as
// quoted.
TSqlObjectName SplitObjectName(const std::string& name);

// name without the double quotes a script wrote around it ("Customer"
// gives Customer, a doubled quote inside gives one); other names as they
// are.
std::string UnquotedSqlName(const std::string& name);

// A schema and a name given apart, each taken whole (a "." in them is part
// of the name), without the double quotes a script wrote around it.
TSqlObjectName QualifiedName(const std::string& schema, const std::string& name);
// name in schema (taken whole, as QualifiedName takes it) when name is
// given in no schema of its own and schema is not empty.
TSqlObjectName InSchema(TSqlObjectName name, const std::string& schema);

// A name a script wrote, as a statement writes it when the catalogue does
// not know it: each part as it is when it is a plain identifier not quoted
// by the script, else quoted with quote.
std::string WrittenSqlName(const TSqlObjectName& name, const std::string& quote);

} // namespace platform::sql
