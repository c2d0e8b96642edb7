// The catalogue as the connection finds names in it, and output values
// bound at a size, on the private PostgreSQL server of the tests.
#include "platform/sql/OdbcCatalogue.h"
#include "platform/sql/ProcedureCall.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlDialect.h"
#include "platform/sql/SqlError.h"
#include "platform/sql/SqlNames.h"
#include "support/PostgresTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::sql {
namespace {

// Each test gets its own fixture, so SetUp opens a new connection per test. When the test server
// cannot be used, SkipReason is not empty and GTEST_SKIP ends SetUp and the test before Open is
// reached.
class PostgresCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!database.SkipReason().empty())
            GTEST_SKIP() << database.SkipReason();
        connection.Open(database.ConnectionString());
    }
    // Each routine as "schema.name(param direction, ...)".
    static std::vector<std::string> Signatures(const std::vector<TSqlRoutine>& routines) {
        // The direction is printed as its number, and a parameter with no name still gets its
        // space, so a leading unnamed return value reads "public.ov( 3, x 0)".
        std::vector<std::string> signatures;
        for (const auto& routine : routines) {
            std::string text = routine.Name.Schema + "." + routine.Name.Name + "(";
            for (const auto& param : routine.Params)
                text += (text.back() == '(' ? "" : ", ") + param.Name + " " +
                        std::to_string(static_cast<int>(param.Direction));
            signatures.push_back(text + ")");
        }
        return signatures;
    }
    // Declared before connection, so it is built before the connection and destroyed after it.
    testsupport::PostgresTestDatabase database;
    TSqlConnection connection;
};

// Unqualified names search every schema, public first. A schema or name in capitals is folded to
// lower case, and a quoted mixed-case name is also found by its lower-case spelling when it is the
// only match. A function's value comes first with direction 3, and the set-returning ov() shows no
// parameters.
TEST_F(PostgresCatalogueTest, RoutinesAreFoundBySchemaWithTheirOverloadsApart) {
    connection.Execute("create schema s2");
    connection.Execute("create function ov(x integer) returns integer language sql as 'select x'");
    connection.Execute("create function ov(x integer, y integer, out r integer) language sql as 'select x'");
    connection.Execute("create function ov() returns setof integer language sql as 'select 1'");
    connection.Execute("create procedure s2.ov(inout b text) language sql as 'select b'");
    connection.Execute("create procedure \"MixedProc\"() language sql as 'select 1'");
    connection.Execute("create function \"ov_\"() returns integer language sql as 'select 1'");
    struct Case {
        TSqlObjectName Asked;
        std::vector<std::string> Expected;
    };
    // Directions: 0 in, 1 out, 2 in and out, 3 return value.
    const Case cases[] = {
        {{"", "ov"}, {"public.ov( 3, x 0)", "public.ov(x 0, y 0, r 1)", "public.ov()", "s2.ov(b 2)"}},
        {{"s2", "ov"}, {"s2.ov(b 2)"}},
        {{"S2", "OV"}, {"s2.ov(b 2)"}},
        {{"", "MixedProc"}, {"public.MixedProc()"}},
        {{"", "mixedproc"}, {"public.MixedProc()"}},
        {{"", "o_"}, {}},
    };
    // "o_" finding nothing shows that '_' is matched literally, since as a pattern it would match
    // "ov".
    for (const Case& c : cases)
        EXPECT_EQ(Signatures(FindRoutines(connection, c.Asked)), c.Expected) << c.Asked.Name;
    // The function's value comes first, as a return value.
    const auto first = FindRoutines(connection, {"public", "ov"});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].Params.front().Direction, TSqlParam::TDirection::Result);
    EXPECT_FALSE(first[0].Procedure);
    EXPECT_TRUE(FindRoutines(connection, {"s2", "ov"}).front().Procedure);
    // A new connection's search path is pg_catalog then public.
    EXPECT_EQ(SearchPath(connection), (std::vector<std::string>{"pg_catalog", "public"}));
    // The parameter list of a name: its schema's overloads, each name once.
    auto names = [&](const std::string& procedure) {
        std::string text;
        for (const auto& param : connection.ProcedureParams(procedure))
            text += "[" + param.Name + "]";
        return text;
    };
    // ProcedureParams merges the overloads in the name's schema and keeps each name once: the
    // return value's empty name, then x, y and r, with x shared by two overloads.
    EXPECT_EQ(names("ov"), "[][x][y][r]");
    EXPECT_EQ(names("s2.ov"), "[b]");
    // With s2 first on the search path, an unqualified ov resolves to s2's procedure only.
    connection.Execute("set search_path to s2, public");
    EXPECT_EQ(names("ov"), "[b]");
}

// The driver's rows for procedure columns are split into one routine per overload. The void
// function has no return-value row, and the table-returning one shows only its argument a, not its
// columns id and n.
TEST_F(PostgresCatalogueTest, TheOdbcCatalogueSplitsOverloadsWhereItsRowsShowThem) {
    connection.Execute("create function odd(a integer, b integer) returns void language sql as ''");
    connection.Execute(
        "create function odd(a text) returns table (id integer, n text) language sql as 'select 1, ''a'''");
    TOdbcStatement statement(static_cast<SQLHDBC>(connection.OdbcHandle()));
    std::string name = "odd";
    statement.Check(SQLProcedureColumns(statement.Handle, nullptr, 0, nullptr, 0, OdbcText(name),
                                        OdbcLength(name), nullptr, 0),
                    "list");
    const auto routines = ReadProcedureColumns(statement);
    EXPECT_EQ(Signatures(routines), (std::vector<std::string>{"public.odd(a 0, b 0)", "public.odd(a 0)"}));
    // By schema and spelling; an overload without parameters has no rows of
    // parameters but is a routine all the same.
    connection.Execute("create schema s2");
    connection.Execute("create procedure s2.odd() language sql as 'select 1'");
    connection.Execute("create procedure s2.\"Odd\"(inout q integer) language sql as 'select 1'");
    struct Case {
        TSqlObjectName Asked;
        std::vector<std::string> Expected;
    };
    // A procedure without parameters has no rows but still appears. "S2"/"ODD" folds to s2.odd and
    // not s2.Odd, an exact "Odd" finds the quoted one, and "o_d" would match "odd" if '_' were a
    // wildcard.
    const Case cases[] = {
        {{"", "odd"}, {"public.odd(a 0, b 0)", "public.odd(a 0)", "s2.odd()"}},
        {{"S2", "ODD"}, {"s2.odd()"}},
        {{"s2", "Odd"}, {"s2.Odd(q 2)"}},
        {{"", "o_d"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Signatures(FindOdbcRoutines(connection, c.Asked)), c.Expected) << c.Asked.Name;
}

// Names stay bare only when the server would not change them: lower-case letters, digits and '_',
// with no leading digit. Other names are quoted, with inner quotes doubled, so say"what becomes
// "say""what".
TEST_F(PostgresCatalogueTest, CatalogueNamesAreQuotedWhereTheServerWouldFoldThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"orders", "orders"},
        {"MixedTable", "\"MixedTable\""},
        {"two words", "\"two words\""},
        {"say\"what", "\"say\"\"what\""},
        {"_x9", "_x9"},
        {"9x", "\"9x\""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(CatalogueName(connection, std::string(name)), expected) << name;
    EXPECT_EQ(CatalogueName(connection, TSqlObjectName{"S2", "t"}), "\"S2\".t");
    connection.Execute("create table \"MixedTable\" (id integer)");
    connection.Execute("create schema s2");
    connection.Execute("create table s2.\"MixedTable\" (id integer)");
    connection.Execute("create table s2.\"MixedTablex\" (id integer)");
    // Both public and s2 hold a MixedTable, and MixedTablex is not taken for it, so exactly two
    // are found.
    const auto tables = FindTables(connection, {"", "MixedTable"});
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].Name, "MixedTable");
    const auto inS2 = FindTables(connection, {"S2", "MixedTable"});
    ASSERT_EQ(inS2.size(), 1u);
    EXPECT_EQ(inS2[0].Schema, "s2");
    // '_' is literal here too, so mixed_able matches no table.
    EXPECT_EQ(FindTables(connection, {"", "mixed_able"}).size(), 0u);
}

// Words the server reserves are quoted even in lower case, while a non-reserved keyword such as
// name stays bare.
TEST_F(PostgresCatalogueTest, CatalogueNamesTheServerReservesAreQuoted) {
    const std::pair<const char*, const char*> cases[] = {
        {"user", "\"user\""}, {"order", "\"order\""},     {"select", "\"select\""},
        {"left", "\"left\""}, {"between", "\"between\""}, {"name", "name"},
        {"orders", "orders"}, {"Select", "\"Select\""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(CatalogueName(connection, std::string(name)), expected) << name;
    EXPECT_EQ(CatalogueName(connection, TSqlObjectName{"user", "order"}), "\"user\".\"order\"");
    // The list is the server's own, kept for the connection.
    const auto& words = connection.ReservedWords();
    // binary_search needs ReservedWords in sorted order.
    EXPECT_TRUE(std::binary_search(words.begin(), words.end(), "user"));
    EXPECT_FALSE(std::binary_search(words.begin(), words.end(), "name"));
}

// With both "MixedProc" and mixedproc present, a name in capitals folds to mixedproc, and only the
// exact mixed spelling finds the quoted one. Unnamed parameters are named by their place among all
// arguments, so the out parameter after b is $3. Both catalogue readers must agree.
TEST_F(PostgresCatalogueTest, RoutinesAreFoundAsTheServerFoldsTheirNamesAndUnnamedParametersByPlace) {
    connection.Execute("create function \"MixedProc\"(out r text) language sql as 'select ''mixed'''");
    connection.Execute("create function mixedproc(out r text) language sql as 'select ''lower'''");
    connection.Execute("create function logun(integer, b text, out integer) language sql as 'select $1'");
    struct Case {
        TSqlObjectName Asked;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {{"", "MIXEDPROC"}, {"public.mixedproc(r 1)"}},
        {{"", "MixedProc"}, {"public.MixedProc(r 1)"}},
        {{"", "mixedproc"}, {"public.mixedproc(r 1)"}},
        {{"PUBLIC", "LOGUN"}, {"public.logun($1 0, b 0, $3 1)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Signatures(FindRoutines(connection, c.Asked)), c.Expected) << c.Asked.Name;
        EXPECT_EQ(Signatures(FindOdbcRoutines(connection, c.Asked)), c.Expected) << c.Asked.Name;
    }
    // The server's catalogue gives each argument's type for the call.
    const auto routines = FindRoutines(connection, {"", "logun"});
    ASSERT_EQ(routines.size(), 1u);
    // CallType carries the catalogue's schema-qualified type name for each argument.
    EXPECT_EQ(routines[0].Params[0].CallType, "pg_catalog.int4");
    EXPECT_EQ(routines[0].Params[1].CallType, "pg_catalog.text");
}

// An output of 40000 characters into room for 1000 must raise SqlError naming the parameter as 't'
// rather than return a cut value; with room for 40000 the whole text comes back.
TEST_F(PostgresCatalogueTest, AnOutputLongerThanItsRoomIsRefusedByNameNotCut) {
    connection.Execute("create function big(out t text) language sql as 'select repeat(''x'', 40000)'");
    std::vector<TSqlParam> params(1);
    params[0].Direction = TSqlParam::TDirection::Out;
    params[0].Kind = TSqlParam::TKind::Text;
    params[0].Name = "t";
    params[0].OutputSize = 1000;
    try {
        connection.ExecuteAll("{call big(?)}", params);
        ADD_FAILURE() << "a cut value passed";
    } catch (const SqlError& error) {
        EXPECT_NE(std::string(error.what()).find("'t'"), std::string::npos) << error.what();
    }
    params[0].OutputSize = 40000;
    connection.ExecuteAll("{call big(?)}", params);
    EXPECT_EQ(params[0].Text, std::string(40000, 'x'));
}

// CallBound binds outputs at the sizes the ODBC catalogue declares, so 8000 characters fit and
// 40000 is refused by name. The date output arrives as a Date whose Float is the encoded day.
TEST_F(PostgresCatalogueTest, BoundOutputsTakeTheSizesTheCatalogueDeclares) {
    // The driver declares text 8,190 characters long.
    connection.Execute("create function sized(n integer, out t text, out d date) language sql as "
                       "'select repeat(''x'', n), date ''2024-02-29'''");
    const auto routines = FindOdbcRoutines(connection, {"", "sized"});
    ASSERT_EQ(routines.size(), 1u);
    std::vector<TSqlParam> values(3);
    values[0].Kind = TSqlParam::TKind::Integer;
    // Only the input is set; the call fills values[1] and values[2] as outputs.
    values[0].Integer = 8000;
    CallBound(connection, routines[0], "sized", values);
    EXPECT_EQ(values[1].Text, std::string(8000, 'x'));
    EXPECT_EQ(values[2].Kind, TSqlParam::TKind::Date);
    EXPECT_EQ(values[2].Float, EncodeDateTime({2024, 2, 29, 0, 0, 0, 0}));
    values[0].Integer = 40000;
    try {
        CallBound(connection, routines[0], "sized", values);
        ADD_FAILURE() << "a cut value passed";
    } catch (const SqlError& error) {
        EXPECT_NE(std::string(error.what()).find("'t'"), std::string::npos) << error.what();
    }
}

// ParamFromRow picks the kind from the catalogue's data type first: SQL_BIT gives Boolean though
// the column kind is Integer. Text that does not read as its type stays Text, and no value gives
// Null.
TEST_F(PostgresCatalogueTest, OutputsOfARowTakeTheKindsTheCatalogueGives) {
    struct Case {
        const char* Value;
        std::int32_t DataType;
        TSqlColumnKind Kind;
        TSqlParam::TKind Expected;
    };
    const Case cases[] = {
        {"1", SQL_BIT, TSqlColumnKind::Integer, TSqlParam::TKind::Boolean},
        {"42", SQL_INTEGER, TSqlColumnKind::Integer, TSqlParam::TKind::Integer},
        {"1.5", SQL_NUMERIC, TSqlColumnKind::Float, TSqlParam::TKind::Float},
        {"2024-02-29", SQL_TYPE_DATE, TSqlColumnKind::Date, TSqlParam::TKind::Date},
        {"abc", SQL_INTEGER, TSqlColumnKind::Integer, TSqlParam::TKind::Text},
    };
    for (const Case& c : cases) {
        TSqlProcedureParam param;
        param.DataType = c.DataType;
        param.Kind = c.Kind;
        EXPECT_EQ(ParamFromRow(std::string(c.Value), param).Kind, c.Expected) << c.Value;
    }
    EXPECT_EQ(ParamFromRow(std::nullopt, TSqlProcedureParam{}).Kind, TSqlParam::TKind::Null);
}

} // namespace
} // namespace platform::sql
