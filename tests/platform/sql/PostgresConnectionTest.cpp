/*
 * Runs the SQL connection against a PostgreSQL test server. Each test gets a fixture that opens a
 * connection in SetUp, or skips when the test database reports a reason. The test then creates its
 * own tables and checks what Execute, the catalogue calls and ExecuteAll hand back. A TSqlResult
 * carries a kind for each column and holds every row value as text, so each check compares a
 * column kind or an exact text. In one test a second connection changes a table behind the first
 * connection's back.
 */
#include "platform/sql/OdbcConfiguration.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlError.h"
#include "support/PostgresTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::sql {
namespace {

class PostgresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A non-empty reason skips the test, and GTEST_SKIP inside SetUp also keeps the body from
        // running on a connection that was never opened.
        if (!database.SkipReason().empty())
            GTEST_SKIP() << database.SkipReason();
        connection.Open(database.ConnectionString());
    }
    // Lets a test look for one name without depending on the order or the other entries of a
    // catalogue list.
    bool Contains(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    testsupport::PostgresTestDatabase database;
    TSqlConnection connection;
};

TEST_F(PostgresTest, DatesNumericsAndBytesKeepTheirKinds) {
    connection.Execute("create table v (d date, t time, ts timestamp, n numeric(10,2), b bytea)");
    // Both the date and the timestamp go in as Date-kind parameters built by EncodeDateTime; the
    // trailing 250 of the second comes back as the .250 of the timestamp text.
    TSqlParam date{TSqlParam::TKind::Date, 0, EncodeDateTime({2026, 2, 28, 0, 0, 0, 0})};
    TSqlParam stamp{TSqlParam::TKind::Date, 0, EncodeDateTime({1999, 12, 31, 23, 59, 58, 250})};
    // 1234.5 goes in as a float, but the numeric(10,2) column keeps two places, so it reads back
    // as "1234.50" while its kind is still Float.
    TSqlParam number{TSqlParam::TKind::Float, 0, 1234.5};
    // The explicit length 4 is needed because the bytes hold zeros: built from the literal alone,
    // the string would stop at the first zero byte and be empty.
    TSqlParam bytes{TSqlParam::TKind::Bytes, 0, 0,
                    std::string("\x00\xFF"
                                "A\x00",
                                4)};
    // The time column gets a literal rather than a parameter, so this also checks reading a time
    // the server stored from text.
    connection.Execute("insert into v values (?, '13:14:15', ?, ?, ?)", {date, stamp, number, bytes});
    const TSqlResult result = connection.Execute("select d, t, ts, n, b from v");
    ASSERT_EQ(result.Rows.size(), 1u);
    const TSqlColumnKind kinds[] = {TSqlColumnKind::Date, TSqlColumnKind::Time, TSqlColumnKind::DateTime,
                                    TSqlColumnKind::Float, TSqlColumnKind::Bytes};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(result.Columns[i].Kind, kinds[i]) << i;
    EXPECT_EQ(result.Rows[0][0], "2026-02-28");
    EXPECT_EQ(result.Rows[0][1], "13:14:15");
    EXPECT_EQ(result.Rows[0][2], "1999-12-31 23:59:58.250");
    EXPECT_EQ(result.Rows[0][3], "1234.50");
    EXPECT_EQ(result.Rows[0][4], std::string("\x00\xFF"
                                             "A\x00",
                                             4));
}

// A query is described once while the tables stay as they are: a change on
// the same connection has it described again, a change made elsewhere that
// gives it dates it was not described with is refused once, never read as
// the driver gives those dates.
TEST_F(PostgresTest, AQueryWhoseTablesChangedIsDescribedAgain) {
    connection.Execute("create table kept (v text)");
    // The value is stored as text first, so the first select is described with a text column, and
    // the later checks show that description being replaced.
    connection.Execute("insert into kept values ('0044-03-15 BC')");
    EXPECT_EQ(connection.Execute("select v from kept").Rows.at(0).at(0), "0044-03-15 BC");
    // An alter on this same connection is enough for the next select to be described again: the
    // kind turns to Date and the date text, era included, is unchanged.
    connection.Execute("alter table kept alter v type date using v::date");
    TSqlResult result = connection.Execute("select v from kept");
    EXPECT_EQ(result.Columns.at(0).Kind, TSqlColumnKind::Date);
    EXPECT_EQ(result.Rows.at(0).at(0), "0044-03-15 BC");

    connection.Execute("alter table kept alter v type text");
    EXPECT_EQ(connection.Execute("select v from kept").Rows.at(0).at(0), "0044-03-15 BC");
    // A second connection makes the change out of this one's sight, so the next select on the
    // first connection still runs with its old text description.
    TSqlConnection other;
    other.Open(database.ConnectionString());
    other.Execute("alter table kept alter v type date using v::date");
    EXPECT_THROW(connection.Execute("select v from kept"), SqlError);
    // The very same statement run again succeeds, so the failure left the query to be described
    // afresh rather than failing from then on.
    result = connection.Execute("select v from kept");
    EXPECT_EQ(result.Columns.at(0).Kind, TSqlColumnKind::Date);
    EXPECT_EQ(result.Rows.at(0).at(0), "0044-03-15 BC");
}

TEST_F(PostgresTest, CatalogueListsTablesColumnsIndexesAndProcedures) {
    connection.Execute("create table orders (id integer primary key, customer varchar(40), placed date)");
    connection.Execute("create index orders_by_customer on orders (customer, placed)");
    connection.Execute(
        "create function order_total(id integer) returns numeric language sql as 'select 1.0'");
    // An empty pattern lists the new table, while a pattern ending in % that no table matches
    // gives an empty list.
    EXPECT_TRUE(Contains(connection.TableNames("", false), "orders"));
    EXPECT_TRUE(connection.TableNames("nomatch%", false).empty());
    // Field names come back in the order the columns were declared.
    EXPECT_EQ(connection.FieldNames("orders"), (std::vector<std::string>{"id", "customer", "placed"}));
    // The primary key shows up as a unique index on id. Its name is not checked, only its columns
    // and flag, while the named index keeps its two columns in declared order.
    const auto indexes = connection.Indexes("orders");
    auto byCustomer = std::find_if(indexes.begin(), indexes.end(),
                                   [](const TSqlIndex& index) { return index.Name == "orders_by_customer"; });
    ASSERT_NE(byCustomer, indexes.end());
    EXPECT_EQ(byCustomer->Columns, (std::vector<std::string>{"customer", "placed"}));
    EXPECT_FALSE(byCustomer->Unique);
    EXPECT_TRUE(std::any_of(indexes.begin(), indexes.end(), [](const TSqlIndex& index) {
        return index.Unique && index.Columns == std::vector<std::string>{"id"};
    }));
    EXPECT_TRUE(Contains(connection.ProcedureNames(), "order_total"));
    // The parameters are checked with any_of rather than by position, so the list may hold more
    // entries; the integer argument must read as an In parameter of Integer kind.
    const auto params = connection.ProcedureParams("order_total");
    ASSERT_FALSE(params.empty());
    EXPECT_TRUE(std::any_of(params.begin(), params.end(), [](const TSqlProcedureParam& p) {
        return p.Name == "id" && p.Direction == TSqlParam::TDirection::In &&
               p.Kind == TSqlColumnKind::Integer;
    }));
}

TEST_F(PostgresTest, ProcedureHandsBackItsOutputParameters) {
    connection.Execute(
        "create function add_tax(amount numeric, rate numeric, out total numeric, out tax numeric)"
        " language sql as 'select amount * (1 + rate), amount * rate'");
    // Four default parameters: the two inputs are then filled by aggregate, and the two outputs
    // get only a kind and the Out direction.
    std::vector<TSqlParam> params(4);
    params[0] = {TSqlParam::TKind::Float, 0, 100.0};
    params[1] = {TSqlParam::TKind::Float, 0, 0.25};
    params[2].Kind = TSqlParam::TKind::Float;
    params[2].Direction = TSqlParam::TDirection::Out;
    params[3].Kind = TSqlParam::TKind::Float;
    params[3].Direction = TSqlParam::TDirection::Out;
    // ExecuteAll writes the outputs back into params: 100 times (1 + 0.25) gives total 125 and 100
    // times 0.25 gives tax 25, in the order the function declares its out parameters.
    connection.ExecuteAll("{call add_tax(?, ?, ?, ?)}", params);
    EXPECT_DOUBLE_EQ(params[2].Float, 125.0);
    EXPECT_DOUBLE_EQ(params[3].Float, 25.0);
}

} // namespace
} // namespace platform::sql
