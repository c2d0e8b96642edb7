/*
 * Picks each server's way from the DBMS name the connection reports, then runs that server's own
 * catalogue queries through QuietQuery, which keeps them out of the trace. SearchPath and
 * DialectReservedWords read the first column of a result and turn a failed query into no answer.
 * DialectRoutines groups rows by routine oid, keeping a list of return types in step with the
 * routines, and from it adds a Result parameter to plain functions. Functions other than
 * ServerKind call ServerKind first and answer nothing for servers without their own way.
 */
#include "platform/sql/SqlDialect.h"

#include "platform/sql/OdbcStatement.h"

#include <algorithm>
#include <utility>

namespace platform::sql {

// Asked on every call; "PostgreSQL" must match whole, while any name beginning with "DB2" counts
// as DB2.
TSqlServerKind ServerKind(TSqlConnection& connection) {
    const std::string dbms = connection.InfoText(SQL_DBMS_NAME);
    if (dbms == "PostgreSQL")
        return TSqlServerKind::PostgreSQL;
    if (dbms.rfind("DB2", 0) == 0)
        return TSqlServerKind::Db2;
    return TSqlServerKind::Other;
}

TSqlResult QuietQuery(TSqlConnection& connection, const std::string& sql,
                      const std::vector<TSqlParam>& params) {
    // Clears OnTrace for the statement and moves the saved callback back in the destructor, so
    // tracing returns even when Execute throws.
    struct TRestore {
        std::function<void(const std::string&)>& Slot;
        std::function<void(const std::string&)> Saved;
        ~TRestore() { Slot = std::move(Saved); }
    } restore{connection.OnTrace, std::exchange(connection.OnTrace, nullptr)};
    return connection.Execute(sql, params);
}

namespace {

// Empty rows and null first cells are skipped; the rest keep row order.
std::vector<std::string> FirstColumn(const TSqlResult& result) {
    std::vector<std::string> values;
    for (const auto& row : result.Rows)
        if (!row.empty() && row[0])
            values.push_back(*row[0]);
    return values;
}

// The names of a DB2 path: "A","B" (quotes inside doubled).
std::vector<std::string> PathNames(const std::string& path) {
    std::vector<std::string> names;
    std::string name;
    bool quoted = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        // A doubled quote inside quotes is one quote: "SYSIBM", "MY""LIB" gives SYSIBM and MY"LIB;
        // blanks outside quotes are dropped.
        if (c == '"' && quoted && i + 1 < path.size() && path[i + 1] == '"') {
            name += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // A comma ends a name even when it is empty, so two commas in a row give an empty
            // name.
            names.push_back(std::move(name));
            name.clear();
        } else if (quoted || c != ' ') {
            name += c;
        }
    }
    // A name that is still empty at the end is not added.
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

} // namespace

std::vector<std::string> SearchPath(TSqlConnection& connection) {
    try {
        switch (ServerKind(connection)) {
        case TSqlServerKind::PostgreSQL:
            // current_schemas(true) includes the implicit schemas as well, and the ordinality
            // keeps the order the server searches them in.
            return FirstColumn(QuietQuery(
                connection,
                "select s from unnest(current_schemas(true)) with ordinality as p(s, i) order by i"));
        case TSqlServerKind::Db2: {
            const auto path = FirstColumn(QuietQuery(connection, "values current path"));
            // A path without *LIBL is split as written; an empty answer gives an empty list.
            if (path.empty() || path.front().find("*LIBL") == std::string::npos)
                return path.empty() ? path : PathNames(path.front());
            // System naming: the job's library list.
            return FirstColumn(QuietQuery(
                connection, "select schema_name from qsys2.library_list_info order by ordinal_position"));
        }
        case TSqlServerKind::Other:
            break;
        }
    } catch (const std::exception&) {
        // A server that does not answer leaves the choice to the catalogue.
    }
    return {};
}

std::optional<std::vector<std::string>> DialectReservedWords(TSqlConnection& connection) {
    if (ServerKind(connection) != TSqlServerKind::PostgreSQL)
        return std::nullopt;
    try {
        return FirstColumn(
            QuietQuery(connection, "select word from pg_catalog.pg_get_keywords() where catcode <> 'U'"));
    } catch (const std::exception&) {
        return std::nullopt; // a server that does not answer: the ODBC list
    }
}

bool OutputsAsRow(TSqlConnection& connection) {
    return ServerKind(connection) == TSqlServerKind::PostgreSQL;
}

namespace {

struct TPostgresType {
    const char* Name;
    std::int32_t DataType;
    TSqlColumnKind Kind;
};

// Maps pg_type names to an ODBC type and a column kind; a name not listed keeps PostgresParam's
// defaults, text as SQL_LONGVARCHAR.
constexpr TPostgresType PostgresTypes[] = {
    {"bool", SQL_BIT, TSqlColumnKind::Integer},
    {"int2", SQL_SMALLINT, TSqlColumnKind::Integer},
    {"int4", SQL_INTEGER, TSqlColumnKind::Integer},
    {"int8", SQL_BIGINT, TSqlColumnKind::Integer},
    {"oid", SQL_INTEGER, TSqlColumnKind::Integer},
    {"numeric", SQL_NUMERIC, TSqlColumnKind::Float},
    {"float4", SQL_REAL, TSqlColumnKind::Float},
    {"float8", SQL_DOUBLE, TSqlColumnKind::Float},
    {"money", SQL_FLOAT, TSqlColumnKind::Float},
    {"date", SQL_TYPE_DATE, TSqlColumnKind::Date},
    {"time", SQL_TYPE_TIME, TSqlColumnKind::Time},
    {"timetz", SQL_TYPE_TIME, TSqlColumnKind::Time},
    {"timestamp", SQL_TYPE_TIMESTAMP, TSqlColumnKind::DateTime},
    {"timestamptz", SQL_TYPE_TIMESTAMP, TSqlColumnKind::DateTime},
    {"bytea", SQL_LONGVARBINARY, TSqlColumnKind::Bytes},
    {"varchar", SQL_VARCHAR, TSqlColumnKind::Text},
    {"bpchar", SQL_CHAR, TSqlColumnKind::Text},
};

TSqlProcedureParam PostgresParam(std::string name, TSqlParam::TDirection direction, const std::string& type,
                                 std::string typeName) {
    TSqlProcedureParam param{std::move(name), direction,           TSqlColumnKind::Text,
                             SQL_LONGVARCHAR, std::move(typeName), 0};
    for (const TPostgresType& known : PostgresTypes)
        if (type == known.Name) {
            param.DataType = known.DataType;
            param.Kind = known.Kind;
        }
    return param;
}

TSqlParam::TDirection PostgresDirection(const std::string& mode) {
    // "o" is out, "b" in-out, and "i", "v" or anything else in; "t" never arrives here, as the
    // loop skips it.
    return mode == "o"   ? TSqlParam::TDirection::Out
           : mode == "b" ? TSqlParam::TDirection::InOut
                         : TSqlParam::TDirection::In;
}

} // namespace

std::optional<std::vector<TSqlRoutine>> DialectRoutines(TSqlConnection& connection,
                                                        const TSqlObjectName& name) {
    if (ServerKind(connection) != TSqlServerKind::PostgreSQL)
        return std::nullopt;
    // One row per argument (one with no argument for a routine without),
    // routines in the order they were made.
    std::string sql =
        "select n.nspname, p.proname, p.oid::bigint, p.prokind, a.ord, coalesce(p.proargnames[a.ord], ''), "
        "coalesce(p.proargmodes[a.ord], 'i'), t.typname, format_type(a.typ, null), r.typname, "
        "format_type(p.prorettype, null), p.proretset::int, "
        // The argument's type by its own name (no length that a cast would
        // apply), none for a pseudo-type such as anyelement.
        "case when t.typtype <> 'p' then quote_ident(tn.nspname) || '.' || quote_ident(t.typname) end "
        "from pg_catalog.pg_proc p join pg_catalog.pg_namespace n on n.oid = p.pronamespace "
        "join pg_catalog.pg_type r on r.oid = p.prorettype "
        "left join lateral unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) with ordinality as "
        "a(typ, ord) "
        "on true left join pg_catalog.pg_type t on t.oid = a.typ "
        "left join pg_catalog.pg_namespace tn on tn.oid = t.typnamespace "
        "where p.prokind in ('f', 'p') and lower(p.proname) = lower(?)";
    auto text = [](const std::string& value) {
        TSqlParam param;
        param.Kind = TSqlParam::TKind::Text;
        param.Text = value;
        return param;
    };
    // The name binds the first ? and the schema, when given, the second, matching the order the
    // clauses are appended in.
    std::vector<TSqlParam> params{text(name.Name)};
    if (!name.Schema.empty()) {
        sql += " and lower(n.nspname) = lower(?)";
        params.push_back(text(name.Schema));
    }
    // Ordering by oid within a schema keeps each routine's rows together, which the oid test in
    // the loop depends on.
    sql += " order by n.nspname, p.oid, a.ord";
    // Errors of this query pass to the caller, unlike those in SearchPath.
    const TSqlResult result = QuietQuery(connection, sql, params);
    std::vector<TSqlRoutine> routines;
    std::string lastOid;
    // One entry per routine, at the same index as in routines.
    struct TReturn {
        std::string Type, TypeName;
        bool Set = false;
    };
    std::vector<TReturn> returns;
    // Columns by index: 0 schema, 1 name, 2 oid, 3 kind, 4 argument position, 5 argument name, 6
    // mode, 7 and 8 argument type, 9 and 10 return type, 11 set flag, 12 qualified argument type.
    for (const auto& row : result.Rows) {
        if (row.size() < 13 || !row[0] || !row[1] || !row[2])
            continue;
        // A new oid starts a routine, a procedure when its kind is "p"; the set flag comes back as
        // "1" or "0" from the int cast.
        if (*row[2] != lastOid) {
            lastOid = *row[2];
            TSqlRoutine routine{{*row[0], *row[1]}, {}, row[3].value_or("") == "p"};
            routines.push_back(std::move(routine));
            returns.push_back({row[9].value_or(""), row[10].value_or(""), row[11].value_or("") == "1"});
        }
        // The left joins give null position and type for a routine without arguments, so it gets
        // no parameter from that row.
        if (!row[4] || !row[7])
            continue; // no arguments
        const std::string mode = row[6].value_or("i");
        if (mode == "t")
            continue; // a column of the rows it gives
        TSqlProcedureParam param =
            PostgresParam(row[5].value_or(""), PostgresDirection(mode), *row[7], row[8].value_or(""));
        param.CallType = row[12].value_or("");
        param.Variadic = mode == "v";
        routines.back().Params.push_back(std::move(param));
    }
    // A plain function gets its return value as a leading Result parameter: f(int4) returning int8
    // gets Result as SQL_BIGINT, then In as SQL_INTEGER. Procedures, routines with any output
    // parameter, set-returning ones and those returning void or record get none.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        TSqlRoutine& routine = routines[i];
        const bool outputs = std::any_of(routine.Params.begin(), routine.Params.end(), [](const auto& p) {
            return p.Direction != TSqlParam::TDirection::In;
        });
        if (routine.Procedure || outputs || returns[i].Set || returns[i].Type == "void" ||
            returns[i].Type == "record")
            continue;
        routine.Params.insert(routine.Params.begin(), PostgresParam("", TSqlParam::TDirection::Result,
                                                                    returns[i].Type, returns[i].TypeName));
    }
    return routines;
}

} // namespace platform::sql
