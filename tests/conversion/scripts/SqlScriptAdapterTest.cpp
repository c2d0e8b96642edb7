/*
 * Checks the script adapter for the SQL classes in two ways: directly, and by running scripts
 * whose Log calls become the returned lines. The direct checks cover a new connection's presets,
 * exact argument counts, the ODBC connection string built from DriverName and Params, named
 * parameters turned into '?' markers, and the quoting of names. SqliteScriptTest runs scripts
 * against a database file in a scratch folder through the SQLite ODBC driver, and is skipped when
 * the driver is absent. Its preamble links the query Q to the connection C without opening either,
 * so the tests show connecting on first use.
 */
#include "conversion/scripts/SqlScriptAdapter.h"
#include "conversion/scripts/SqlParamText.h"
#include "core/Text.h"
#include "platform/script/ScriptProgram.h"
#include "platform/script/routines/StandardRoutines.h"
#include "support/ScratchFolder.h"
#include "support/SqlScriptRunner.h"
#include "support/SqliteOdbcDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace conversion {
namespace {

using platform::script::TAdapterRegistry;
using platform::script::TScriptError;
using platform::script::TScriptProgram;
using platform::script::TVariant;

// The entries of values become names the script can read, as DriverPath and DbPath are read in
// SqliteScriptTest.
std::vector<std::string> RunSql(const std::string& source,
                                const std::map<std::string, std::string>& values = {}) {
    return testsupport::RunSqlScript(source, values);
}

// Besides the AS400 presets, the transaction calls accept any single argument without a connection
// and do not raise. InTransaction stays False after StartTransaction.
TEST(SqlScriptAdapter, NewConnectionIsPresetForTheAs400DriverAndNotConnected) {
    auto log = RunSql(R"(
var C: Variant;
begin
  C := TSQLConnection.Create(nil);
  Log(C.ConnectionName); Log(C.DriverName);
  Log(C.GetDriverFunc); Log(C.LibraryName); Log(C.VendorLib);
  Log(C.LoginPrompt); Log(C.Connected);
  C.Commit(1); C.Rollback(nil); C.StartTransaction('x'); C.Execute(1, 2, 3);
  Log(C.InTransaction);
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{"AS400", "CA400", "getSQLDriverCA400", "dbexpca400.dll",
                                             "cwbdb.dll", "False", "False", "False"}));
}

// Each script passes one argument fewer than the member takes, or none at all, and must stop with
// "Not enough parameters". A script that runs through is reported as a failure.
TEST(SqlScriptAdapter, ArgumentCountsAreExact) {
    for (const char* script :
         {"begin TSQLConnection.Create(nil).Execute(1, 2); end.", "begin TSQLConnection.Create; end.",
          "begin TSQLConnection.Create(nil).Commit; end.", "begin TSQLQuery.Create(nil).ExecSQL; end."}) {
        try {
            RunSql(script);
            ADD_FAILURE() << script;
        } catch (const TScriptError& error) {
            EXPECT_EQ(error.Text(), "Not enough parameters") << script;
        }
    }
}

// For "CA400" the configured AS400 driver is used, and Database, User_Name and Password become
// SYSTEM, UID and PWD. The password is braced because it contains ';', and the line without '=' is
// dropped. Any other DriverName is the DRIVER itself, and its params pass through as written.
TEST(SqlScriptAdapter, ConnectionSettingsBecomeAnOdbcConnectionString) {
    TSqlExprSettings settings;
    settings.As400OdbcDriver = "IBM i Access ODBC Driver 64-bit";
    TScriptSqlConnection connection(settings);
    connection.DriverName = "CA400";
    connection.Params.Lines = {"Database=AS400SYS", "User_Name=ORVEX", "Password=pa;ss", "DBQ=LIB1", "junk"};
    EXPECT_EQ(connection.ConnectionString(),
              "DRIVER=IBM i Access ODBC Driver 64-bit;SYSTEM=AS400SYS;UID=ORVEX;PWD={pa;ss};DBQ=LIB1;");
    connection.DriverName = "/lib/driver.so";
    connection.Params.Lines = {"Database=/tmp/x.db"};
    EXPECT_EQ(connection.ConnectionString(), "DRIVER=/lib/driver.so;Database=/tmp/x.db;");
}

// Markers are replaced left to right, and names keep their case. Text inside single or double
// quotes, after '::', and inside either kind of comment is left alone. A doubled quote stays
// inside its literal, and an unclosed literal keeps the rest of the text as it is, with no names.
TEST(SqlScriptAdapter, NamedParametersBecomeMarkers) {
    struct Case {
        const char* Sql;
        const char* Expected;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {"select * from t where a = :A and b = :b_2", "select * from t where a = ? and b = ?", {"A", "b_2"}},
        {"select ':x', \":y\" from t where c = :x", "select ':x', \":y\" from t where c = ?", {"x"}},
        {"select a::text -- :no\nfrom t /* :no */ where d = :d",
         "select a::text -- :no\nfrom t /* :no */ where d = ?",
         {"d"}},
        {"select 'it''s :x' || :x || ':'", "select 'it''s :x' || ? || ':'", {"x"}},
        {"select 'open :x", "select 'open :x", {}},
    };
    for (const Case& c : cases) {
        const TSqlParamText parsed = ParseSqlParams(c.Sql);
        EXPECT_EQ(parsed.Sql, c.Expected);
        EXPECT_EQ(parsed.Names, c.Names) << c.Sql;
    }
}

// Text is the statement as it goes to the server; SQL keeps it as written.
TEST(SqlScriptAdapter, QueryTextIsTheStatementAsSent) {
    // Both texts end in CRLF, as a string list's text does. ParamCount is 2 because ':no' sits
    // inside a literal.
    auto log = RunSql(R"(
var Q: Variant;
begin
  Q := TSQLQuery.Create(nil);
  Q.SQL.Text := 'select * from t where a = :a and b = '':no'' and c = :c_2';
  Log(Q.Text); Log(Q.SQL.Text); Log(Q.ParamCount);
end.)");
    EXPECT_EQ(log, (std::vector<std::string>{"select * from t where a = ? and b = ':no' and c = ?\r\n",
                                             "select * from t where a = :a and b = ':no' and c = :c_2\r\n", "2"}));
}

// Plain names and dotted pairs of plain names stay as they are. A space, a leading digit or an
// empty part between dots causes quoting. An embedded quote is doubled, so the whole name stays
// one quoted identifier.
TEST(SqlScriptAdapter, NamesThatAreNoPlainIdentifiersAreQuoted) {
    const std::pair<const char*, const char*> cases[] = {
        {"orders", "orders"},
        {"lib1.orders_2", "lib1.orders_2"},
        {"Order Lines", "\"Order Lines\""},
        {"x\"; drop table t; --", "\"x\"\"; drop table t; --\""},
        {"1st", "\"1st\""},
        {"a..b", "\"a..b\""},
    };
    for (const auto& [name, quoted] : cases)
        EXPECT_EQ(QuoteSqlName(name, "\""), quoted) << name;
}

class SqliteScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        values_["DriverPath"] = testsupport::SqliteOdbcDriver();
        if (values_["DriverPath"].empty())
            GTEST_SKIP() << "libsqliteodbc is not installed";
        values_["DbPath"] = folder_ / "orders.db";
    }
    // The connection is only configured here and never opened; the first statement connects it.
    std::vector<std::string> Run(const std::string& body) {
        return RunSql(R"(
var C, Q: Variant; I: Integer;
begin
  C := TSQLConnection.Create(nil);
  C.DriverName := DriverPath;
  C.Params.Values['Database'] := DbPath;
  Q := TSQLQuery.Create(nil);
  Q.SQLConnection := C;
)" + body + "\nend.",
                      values_);
    }
    // An empty result means the body ran without failing, so any search for an expected message in
    // it finds nothing.
    std::string FailureOf(const std::string& body) {
        try {
            Run(body);
        } catch (const TScriptError& error) {
            return error.Text();
        }
        return {};
    }

    testsupport::ScratchFolder folder_;
    std::map<std::string, std::string> values_;
};

// The customer text is bound as a parameter, so it is stored verbatim. The second insert keeps
// total 12.5 from the first, which is why both rows log 25. It also logs an empty customer with
// IsNull True after Clear. ExecSQL logs 1 row each time, and the select gives 2 records, 3 fields,
// and "customer" as the second field's name.
TEST_F(SqliteScriptTest, ScriptQueriesAndReadsFields) {
    auto log = Run(R"(
  C.ExecuteDirect('create table orders (id integer, customer varchar(40), total real)');
  Q.SQL.Text := 'insert into orders values (:id, :customer, :total)';
  Q.ParamByName('id').AsInteger := 1;
  Q.ParamByName('customer').AsString := 'O''Brien''); drop table orders; --';
  Q.ParamByName('total').AsFloat := 12.5;
  Log(Q.ExecSQL(False));
  Q.ParamByName('id').Value := 2;
  Q.ParamByName('customer').Clear;
  Log(Q.ExecSQL(False));
  Q.SQL.Clear;
  Q.SQL.Add('select id, customer, total from orders');
  Q.SQL.Add('where id >= :low order by id');
  Q.ParamByName('low').AsInteger := 1;
  Q.Open;
  Log(Q.RecordCount); Log(Q.FieldCount); Log(Q.Fields[1].FieldName);
  while not Q.Eof do begin
    Log(Q.FieldByName('id').AsInteger + 100);
    Log(Q.FieldByName('customer').AsString);
    Log(Q.FieldByName('customer').IsNull);
    Log(Q.Fields[2].AsFloat * 2);
    Q.Next;
  end;
  Q.Close;
  Log(C.Connected);)");
    EXPECT_EQ(log, (std::vector<std::string>{"1", "1", "2", "3", "customer", "101",
                                             "O'Brien'); drop table orders; --", "False", "25", "102", "",
                                             "True", "25", "True"}));
}

// Every case runs a new script on the same database file, so the cases create differently named
// tables. The password given in the last case must not appear in any message.
TEST_F(SqliteScriptTest, FailuresEndTheScriptWithTheirMessage) {
    struct Case {
        const char* Body;
        const char* Message;
    };
    const Case cases[] = {
        {"Q.SQL.Text := 'select * from missing_table'; Q.Open;", "missing_table"},
        {"C.ExecuteDirect('create table t (a)'); Q.SQL.Text := 'select a from t'; Q.Open; "
         "Q.FieldByName('b');",
         "Field 'b' not found"},
        {"C.ExecuteDirect('create table u (a)'); Q.SQL.Text := 'insert into u values (1)'; Q.Open;",
         "Cursor not returned from Query"},
        {"Q.SQL.Text := 'select :a'; Q.ParamByName('b');", "Parameter 'b' not found"},
        {"Q.SQLConnection := nil; Q.SQL.Text := 'select 1'; Q.Open;", "Missing SQLConnection property"},
        {"C.Free; Q.SQL.Text := 'select 1'; Q.Open;", "Missing SQLConnection property"},
        {"C.DriverName := 'No Such Driver'; C.Params.Add('Password=Hidden99'); C.Open;", "Cannot connect"},
    };
    for (const Case& c : cases) {
        const std::string failure = FailureOf(c.Body);
        EXPECT_NE(failure.find(c.Message), std::string::npos) << c.Body << ": " << failure;
        EXPECT_EQ(failure.find("Hidden99"), std::string::npos);
    }
}

// Changing the SQL text in any of these ways closes the query, so Active is False and the next
// Open runs the new statement.
TEST_F(SqliteScriptTest, NewSqlTextClosesTheQuerySoOpenReadsTheNewRows) {
    auto log = Run(R"(
  Q.SQL.Text := 'select 1 as a';
  Q.Open; Log(Q.Fields[0].AsInteger);
  Q.SQL.Text := 'select 2 as a';
  Log(Q.Active);
  Q.Open; Log(Q.Fields[0].AsInteger);
  Q.SQL.Clear; Q.SQL.Add('select 3 as a');
  Q.Open; Log(Q.Fields[0].AsInteger);
  Q.SQL.Strings[0] := 'select 4 as a';
  Q.Open; Log(Q.Fields[0].AsInteger);)");
    EXPECT_EQ(log, (std::vector<std::string>{"1", "False", "2", "3", "4"}));
}

// The error uses the parameter name as written in the SQL, 'Second' with its capital.
TEST_F(SqliteScriptTest, AParameterWithoutValueIsAnErrorNamingIt) {
    EXPECT_NE(
        FailureOf("Q.SQL.Text := 'select :first, :Second'; Q.ParamByName('first').AsInteger := 1; Q.Open;")
            .find("No value for parameter 'Second'"),
        std::string::npos);
    // Clear gives the value NULL on purpose.
    auto log = Run(
        "Q.SQL.Text := 'select :a is null'; Q.ParamByName('a').Clear; Q.Open; Log(Q.Fields[0].AsInteger);");
    EXPECT_EQ(log, (std::vector<std::string>{"1"}));
}

// The three bytes, including NUL and 255, come back as a string of length 3 whose second byte is
// 255.
TEST_F(SqliteScriptTest, BlobsReadBackAsTheirBytes) {
    auto log = Run(R"(
  C.ExecuteDirect('create table b (data blob)');
  Q.SQL.Text := 'insert into b values (:data)';
  Q.ParamByName('data').AsBlob := Chr(0) + Chr(255) + 'A';
  Q.ExecSQL(False);
  Q.SQL.Text := 'select data from b';
  Q.Open;
  Log(Length(Q.Fields[0].AsString));
  Log(Ord(Copy(Q.Fields[0].AsString, 2, 1)));)");
    EXPECT_EQ(log, (std::vector<std::string>{"3", "255"}));
}

} // namespace
} // namespace conversion
