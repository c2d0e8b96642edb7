/*
 * Runs the connection against an SQLite ODBC driver in a scratch folder, skipping when the driver
 * is not found. It checks bound parameters, column kinds, null and long values, error messages, a
 * failed connect, and how BuildConnectionString writes its pairs.
 */
#include "platform/sql/SqlConnection.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/SqlError.h"
#include "support/ScratchFolder.h"
#include "support/SqliteOdbcDriver.h"

#include <gtest/gtest.h>

namespace platform::sql {
namespace {

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty driver name means the driver library was not found; the database file lives in
        // the fixture's scratch folder.
        driver_ = testsupport::SqliteOdbcDriver();
        if (driver_.empty())
            GTEST_SKIP() << "libsqliteodbc is not installed";
        connection.Open(BuildConnectionString({{"DRIVER", driver_}, {"Database", folder / "test.db"}}));
    }
    testsupport::ScratchFolder folder;
    TSqlConnection connection;
    std::string driver_;
};

TEST_F(SqliteTest, RunsStatementsWithBoundParametersAndReadsRows) {
    connection.Execute("create table t (id integer, name varchar(20), amount real)");
    TSqlParam id{TSqlParam::TKind::Integer, 1};
    // The text holds a quote and a semicolon and is bound, not pasted into the statement; the
    // table still being listed at the end shows that none of it ran as SQL.
    TSqlParam name{TSqlParam::TKind::Text, 0, 0, "Caf\xE9 'x'; drop table t"};
    TSqlParam amount{TSqlParam::TKind::Float, 0, 2.5};
    EXPECT_EQ(connection.Execute("insert into t values (?, ?, ?)", {id, name, amount}).RowsAffected, 1);
    connection.Execute("insert into t values (2, null, null)");

    // The same id parameter is reused as the lower bound, so the rows with id 1 and 2 both come
    // back, ordered by id.
    TSqlResult result = connection.Execute("select id, name, amount from t where id >= ? order by id", {id});
    ASSERT_EQ(result.Columns.size(), 3u);
    EXPECT_EQ(result.Columns[1].Name, "name");
    EXPECT_EQ(result.Columns[0].Kind, TSqlColumnKind::Integer);
    EXPECT_EQ(result.Columns[2].Kind, TSqlColumnKind::Float);
    ASSERT_EQ(result.Rows.size(), 2u);
    EXPECT_EQ(result.Rows[0][0], "1");
    EXPECT_EQ(result.Rows[0][1], "Caf\xE9 'x'; drop table t"); // Windows-1252 back, stored as UTF-8
    EXPECT_EQ(result.Rows[0][2], "2.5");
    // A SQL null reads as an empty optional, not as empty text.
    EXPECT_FALSE(result.Rows[1][1].has_value());
    EXPECT_EQ(connection.Execute("update t set id = 3 where id = 99").RowsAffected, 0);
    EXPECT_EQ(connection.TableNames("", false), (std::vector<std::string>{"t"}));
}

TEST_F(SqliteTest, DatesReadAsDatesAndTextThatIsNoDateStaysText) {
    connection.Execute("create table d (day date, stamp timestamp)");
    connection.Execute("insert into d values ('2026-02-28', '2026-02-28 07:08:09')");
    connection.Execute("insert into d values ('not a date', null)");
    const TSqlResult result = connection.Execute("select day, stamp from d order by rowid");
    ASSERT_EQ(result.Rows.size(), 2u);
    EXPECT_EQ(result.Columns[0].Kind, TSqlColumnKind::Date);
    EXPECT_EQ(result.Columns[1].Kind, TSqlColumnKind::DateTime);
    EXPECT_EQ(result.Rows[0][0], "2026-02-28");
    EXPECT_EQ(result.Rows[0][1], "2026-02-28 07:08:09");
    // A date column holding text that is no date keeps that text as stored, while the column kind
    // stays Date.
    EXPECT_EQ(result.Rows[1][0], "not a date");
    EXPECT_EQ(result.Rows[1][1], std::nullopt);
}

TEST_F(SqliteTest, LongValuesAreReadWhole) {
    connection.Execute("create table t (v text)");
    // 20000 characters, enough to check that a long value is not cut short when read back.
    const std::string value(20000, 'a');
    connection.Execute("insert into t values (?)", {{TSqlParam::TKind::Text, 0, 0, value}});
    EXPECT_EQ(connection.Execute("select v from t").Rows.at(0).at(0), value);
}

TEST_F(SqliteTest, FailuresCarryTheDriversMessage) {
    try {
        connection.Execute("select * from missing_table");
        FAIL();
    } catch (const SqlError& error) {
        EXPECT_NE(std::string(error.what()).find("missing_table"), std::string::npos) << error.what();
    }
}

TEST(SqlConnection, FailedConnectDoesNotShowThePassword) {
    TSqlConnection connection;
    try {
        // The driver does not exist, so Open fails, and the error text must not echo the password
        // from the connection string.
        connection.Open(BuildConnectionString({{"DRIVER", "No Such Driver"}, {"PWD", "Secret42"}}));
        FAIL();
    } catch (const SqlError& error) {
        EXPECT_EQ(std::string(error.what()).find("Secret42"), std::string::npos);
    }
    // After the failed Open the connection counts as not connected, and Execute throws SqlError
    // instead of running.
    EXPECT_FALSE(connection.Connected());
    EXPECT_THROW(connection.Execute("select 1"), SqlError);
}

TEST(ConnectionString, BracesEveryValueAndRefusesBadKeywords) {
    // Every value is wrapped in braces and a closing brace inside it is doubled, so "a;b}c"
    // becomes "{a;b}}c}" and its semicolon cannot start a new pair. A keyword holding a separator,
    // or a value holding a line break, throws instead.
    EXPECT_EQ(BuildConnectionString({{"DRIVER", "x"}, {"PWD", "a;b}c"}}), "DRIVER=x;PWD={a;b}}c};");
    EXPECT_THROW(BuildConnectionString({{"PWD;DRIVER", "x"}}), SqlError);
    EXPECT_THROW(BuildConnectionString({{"PWD", "a\nb"}}), SqlError);
}

} // namespace
} // namespace platform::sql
