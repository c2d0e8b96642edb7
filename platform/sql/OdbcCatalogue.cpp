/*
 * Finds stored routines and tables by name in the server's catalogue, trying first the name as
 * written and then the spellings the server folds unquoted parts to. FindRoutines takes the
 * dialect's own catalogue when DialectRoutines gives one, else FindOdbcRoutines. That function,
 * for each spelling, groups the rows of SQLProcedureColumns into routines with
 * ReadProcedureColumns and adds the overloads SQLProcedures lists without parameter rows. Matching
 * then keeps exact hits before case-insensitive ones, and WithParamNames gives unnamed parameters
 * a "$n" name. FindTables walks the same spellings through SQLTables, and RoutinesOnPath narrows
 * routines found in several schemas to one schema.
 */
#include "platform/sql/OdbcCatalogue.h"

#include "core/Text.h"
#include "core/Win1252.h"
#include "platform/sql/SqlDialect.h"
#include "platform/sql/SqlNames.h"

#include <algorithm>
#include <charconv>

namespace platform::sql {

namespace {

// Reads a catalogue field as a decimal integer: a NULL field, or text with no leading digits,
// gives 0 because from_chars leaves number untouched on failure, and "12x" gives 12.
std::int64_t Number(const TSqlValue& value) {
    std::int64_t number = 0;
    if (value)
        std::from_chars(value->data(), value->data() + value->size(), number);
    return number;
}

// Column types other than the three listed, including unknown ones, count as input; callers test
// for SQL_RESULT_COL before asking.
TSqlParam::TDirection DirectionOf(std::int64_t columnType) {
    switch (columnType) {
    case SQL_PARAM_INPUT_OUTPUT:
        return TSqlParam::TDirection::InOut;
    case SQL_PARAM_OUTPUT:
        return TSqlParam::TDirection::Out;
    case SQL_RETURN_VALUE:
        return TSqlParam::TDirection::Result;
    default:
        return TSqlParam::TDirection::In;
    }
}

// A pattern argument of a catalogue function that matches text alone.
std::string Escaped(const std::string& text, const std::string& escape) {
    std::string escaped;
    for (const char c : text) {
        // Puts the escape before each '_', '%' and each character equal to the escape's first
        // character: with escape "\" the name "a_b" becomes "a\_b". An empty escape leaves the
        // text as it is.
        if (!escape.empty() && (c == '_' || c == '%' || escape.find(c) == 0))
            escaped += escape;
        escaped += c;
    }
    // The escaping works on the Win1252 text; the driver is given UTF-8.
    return core::Win1252ToUtf8(escaped);
}

// The names the server keeps for what a script wrote: as written first,
// then with the schema, the name or both folded as the server folds names
// not in quotes.
std::vector<TSqlObjectName> Spellings(TSqlConnection& connection, const TSqlObjectName& name) {
    // Each part is kept as written and, unless quoted, also as the server folds it.
    const std::string schemas[] = {name.Schema,
                                   name.SchemaQuoted ? name.Schema : FoldedName(connection, name.Schema)};
    const std::string names[] = {name.Name, name.NameQuoted ? name.Name : FoldedName(connection, name.Name)};
    std::vector<TSqlObjectName> spellings;
    // Names outer, schemas inner, so the as-written pair comes first; a pair already present is
    // skipped. If the server folds "Foo" to "foo", an unquoted "Foo" with no schema gives ("",
    // "Foo") then ("", "foo"); a quoted name gives one spelling.
    for (const std::string& table : names)
        for (const std::string& schema : schemas)
            if (std::none_of(spellings.begin(), spellings.end(), [&](const TSqlObjectName& known) {
                    return known.Schema == schema && known.Name == table;
                }))
                spellings.push_back({schema, table, name.SchemaQuoted, name.NameQuoted});
    return spellings;
}

// Keeps the entries whose name is spelled as one of the spellings (the first
// that finds any; the first spelling is the name as asked), else those that
// differ from the name asked only in case; the same for the schema when one
// was asked for.
template <class T, class NameOf>
std::vector<T> Matching(std::vector<T> found, const std::vector<TSqlObjectName>& spellings, NameOf nameOf) {
    // With exact set every part compares byte for byte; otherwise quoted parts still do and
    // unquoted parts compare letter case aside. An empty asked schema accepts every schema.
    auto keep = [&](const TSqlObjectName& asked, bool exact) {
        std::vector<T> kept;
        for (const T& item : found) {
            const TSqlObjectName& name = nameOf(item);
            const bool exactName = exact || asked.NameQuoted;
            const bool exactSchema = exact || asked.SchemaQuoted;
            const bool same = exactName ? name.Name == asked.Name : core::SameText(name.Name, asked.Name);
            const bool schema =
                asked.Schema.empty() ||
                (exactSchema ? name.Schema == asked.Schema : core::SameText(name.Schema, asked.Schema));
            if (same && schema)
                kept.push_back(item);
        }
        return kept;
    };
    // The first spelling whose exact pass keeps anything wins, so the name as written beats its
    // folded form.
    for (const TSqlObjectName& spelling : spellings)
        if (std::vector<T> exact = keep(spelling, true); !exact.empty())
            return exact;
    // The case-insensitive pass uses only the first spelling; no spellings give no entries.
    return spellings.empty() ? std::vector<T>() : keep(spellings.front(), false);
}

// Names the parameters the catalogue gives no name by their place among the
// routine's parameters ("$1"), so that each can be set on its own.
std::vector<TSqlRoutine> WithParamNames(std::vector<TSqlRoutine> routines) {
    for (TSqlRoutine& routine : routines) {
        std::size_t place = 0;
        // Result parameters are skipped before counting, so with a return value first the first
        // input is still "$1"; named parameters do take a place, so in (return, a, unnamed) the
        // unnamed one becomes "$2".
        for (TSqlProcedureParam& param : routine.Params) {
            if (param.Direction == TSqlParam::TDirection::Result)
                continue;
            ++place;
            if (param.Name.empty())
                param.Name = "$" + std::to_string(place);
        }
    }
    return routines;
}

} // namespace

// Row fields follow the ODBC layout of SQLProcedureColumns: 1 schema, 2 routine name, 3 column
// name, 4 column type, 5 data type, 6 type name, 7 column size, 17 ordinal position.
std::vector<TSqlRoutine> ReadProcedureColumns(const TOdbcStatement& statement) {
    TSqlResult result;
    ReadResult(statement, result);
    std::vector<TSqlRoutine> routines;
    // -1 lets the first parameter, at position 0 or 1, continue the routine it opened.
    std::int64_t lastPosition = -1;
    for (const auto& row : result.Rows) {
        // Rows without a routine name, column type or data type say nothing usable and are
        // skipped.
        if (row.size() < 6 || !row[2] || !row[4] || !row[5])
            continue;
        const TSqlObjectName name{row[1].value_or(""), *row[2]};
        const std::int64_t columnType = Number(row[4]);
        const bool resultColumn = columnType == SQL_RESULT_COL;
        // Without ORDINAL_POSITION each row is one past the last, so only a change of name starts
        // a routine.
        const std::int64_t position = row.size() > 17 && row[17] ? Number(row[17]) : lastPosition + 1;
        const bool sameRoutine = !routines.empty() && routines.back().Name.Schema == name.Schema &&
                                 routines.back().Name.Name == name.Name;
        // A position that does not rise starts an overload: rows of f at positions 1, 2, 1 give
        // two routines, the second from the third row. Result-set columns never split a routine
        // this way, yet a routine whose rows are all result columns still gets an entry with no
        // parameters.
        if (!sameRoutine || (!resultColumn && position <= lastPosition)) {
            routines.push_back({name, {}});
            lastPosition = -1;
        }
        if (resultColumn)
            continue; // a column of the result set, not a parameter
        // Only parameters move the position on, since result columns were skipped above.
        lastPosition = position;
        TSqlProcedureParam param;
        param.Name = row[3].value_or("");
        param.Direction = DirectionOf(columnType);
        param.DataType = static_cast<std::int32_t>(Number(row[5]));
        // Digits 1 makes DECIMAL and NUMERIC parameters read as floating values, as the row's
        // decimal digits are not read here.
        param.Kind = ColumnKind(static_cast<SQLSMALLINT>(param.DataType), 1);
        param.TypeName = row.size() > 6 ? row[6].value_or("") : "";
        // A NULL or negative size becomes 0.
        param.Size = row.size() > 7 ? std::max<std::int64_t>(Number(row[7]), 0) : 0;
        routines.back().Params.push_back(std::move(param));
    }
    return routines;
}

std::vector<TSqlRoutine> FindRoutines(TSqlConnection& connection, const TSqlObjectName& name) {
    // An unquoted name is found as the server folds it.
    if (auto routines = DialectRoutines(connection, name))
        return WithParamNames(Matching(std::move(*routines), Spellings(connection, name),
                                       [](const TSqlRoutine& r) -> const TSqlObjectName& { return r.Name; }));
    // Reached only when the dialect has no catalogue of its own; an empty list from the dialect is
    // returned as it is.
    return FindOdbcRoutines(connection, name);
}

std::vector<TSqlRoutine> FindOdbcRoutines(TSqlConnection& connection, const TSqlObjectName& name) {
    // The escape the driver expects in pattern arguments.
    const std::string escape = connection.InfoText(SQL_SEARCH_PATTERN_ESCAPE);
    const auto handle = static_cast<SQLHDBC>(connection.OdbcHandle());
    const std::vector<TSqlObjectName> spellings = Spellings(connection, name);
    for (const TSqlObjectName& spelling : spellings) {
        // Every schema: some drivers take a missing schema for the current one.
        std::string schema = spelling.Schema.empty() ? "%" : Escaped(spelling.Schema, escape);
        std::string routine = Escaped(spelling.Name, escape);
        // schemaArg points into schema, which lives through both catalogue calls of this spelling.
        SQLCHAR* schemaArg = OdbcText(schema);
        std::vector<TSqlRoutine> routines;
        {
            // The braces free this statement before the list of procedures opens the next.
            TOdbcStatement statement(handle);
            statement.Check(SQLProcedureColumns(statement.Handle, nullptr, 0, schemaArg, OdbcLength(schema),
                                                OdbcText(routine), OdbcLength(routine), nullptr, 0),
                            "Cannot list the procedure's parameters");
            routines = ReadProcedureColumns(statement);
        }
        // Overloads without parameters have no rows there; the list of
        // procedures names each overload once.
        TOdbcStatement statement(handle);
        statement.Check(SQLProcedures(statement.Handle, nullptr, 0, schemaArg, OdbcLength(schema),
                                      OdbcText(routine), OdbcLength(routine)),
                        "Cannot list the procedures");
        TSqlResult listed;
        ReadResult(statement, listed);
        for (const auto& row : listed.Rows) {
            if (row.size() < 3 || !row[2])
                continue;
            // The name is cut at ';', so a procedure listed as "p;1" compares as "p".
            TSqlObjectName listedName{row[1].value_or(""), row[2]->substr(0, row[2]->find(';'))};
            auto same = [&](const TSqlRoutine& r) {
                return r.Name.Schema == listedName.Schema && r.Name.Name == listedName.Name;
            };
            // Runs for each listed row, so a routine added for an earlier row counts here: with f
            // listed twice and only one overload described, the first row finds 1 < 2 and adds an
            // empty f, and the second finds 2 = 2 and adds none.
            const auto described = std::count_if(routines.begin(), routines.end(), same);
            const auto listedCount =
                std::count_if(listed.Rows.begin(), listed.Rows.end(), [&](const auto& other) {
                    return other.size() >= 3 && other[2] && other[1].value_or("") == listedName.Schema &&
                           other[2]->substr(0, other[2]->find(';')) == listedName.Name;
                });
            if (described < listedCount)
                routines.push_back({listedName, {}});
        }
        auto found = Matching(std::move(routines), spellings,
                              [](const TSqlRoutine& r) -> const TSqlObjectName& { return r.Name; });
        // A spelling that finds nothing queries the catalogue again with the next spelling.
        if (!found.empty())
            return WithParamNames(std::move(found));
    }
    return {};
}

std::vector<std::string> SchemasOf(const std::vector<TSqlRoutine>& routines) {
    std::vector<std::string> schemas;
    // A linear search keeps each schema once, in the order of the routines.
    for (const auto& routine : routines)
        if (std::find(schemas.begin(), schemas.end(), routine.Name.Schema) == schemas.end())
            schemas.push_back(routine.Name.Schema);
    return schemas;
}

std::vector<TSqlRoutine> RoutinesOnPath(TSqlConnection& connection, std::vector<TSqlRoutine> routines) {
    const auto schemas = SchemasOf(routines);
    // Routines in one schema or none are already unambiguous.
    if (schemas.size() < 2)
        return routines;
    // The first schema on the search path holding any routine keeps only its own; when no schema
    // on the path holds one, all routines stay.
    for (const std::string& schema : SearchPath(connection))
        if (std::find(schemas.begin(), schemas.end(), schema) != schemas.end()) {
            std::erase_if(routines,
                          [&](const TSqlRoutine& routine) { return routine.Name.Schema != schema; });
            break;
        }
    return routines;
}

std::vector<TSqlObjectName> FindTables(TSqlConnection& connection, const TSqlObjectName& name) {
    const std::string escape = connection.InfoText(SQL_SEARCH_PATTERN_ESCAPE);
    const auto handle = static_cast<SQLHDBC>(connection.OdbcHandle());
    const std::vector<TSqlObjectName> spellings = Spellings(connection, name);
    for (const TSqlObjectName& spelling : spellings) {
        std::string schema = spelling.Schema.empty() ? "%" : Escaped(spelling.Schema, escape);
        std::string table = Escaped(spelling.Name, escape);
        TOdbcStatement statement(handle);
        // No catalogue and no table types: every table-like object of the matching names in the
        // matching schemas.
        statement.Check(SQLTables(statement.Handle, nullptr, 0, OdbcText(schema), OdbcLength(schema),
                                  OdbcText(table), OdbcLength(table), nullptr, 0),
                        "Cannot list the tables");
        TSqlResult result;
        ReadResult(statement, result);
        std::vector<TSqlObjectName> tables;
        // Row field 1 is the schema (NULL gives ""), field 2 the table's name.
        for (const auto& row : result.Rows)
            if (row.size() > 2 && row[2])
                tables.push_back({row[1].value_or(""), *row[2]});
        auto found = Matching(std::move(tables), spellings,
                              [](const TSqlObjectName& n) -> const TSqlObjectName& { return n; });
        if (!found.empty())
            return found;
    }
    return {};
}

} // namespace platform::sql
