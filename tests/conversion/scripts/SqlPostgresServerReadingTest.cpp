// Values and names as the private PostgreSQL server of the tests reads them:
// floating values equal to the decimals written alike, money whatever the
// server's monetary locale, boolean columns, schemas, quoted names, variadic
// routines, routines that do not exist, and dates before year 1 or infinite.
#include "platform/script/ScriptError.h"
#include "platform/sql/SqlConnection.h"
#include "support/PostgresDataSetTest.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace conversion {
namespace {

class SqlPostgresServerReadingTest : public testsupport::PostgresDataSetTest {};

// Sets the database's monetary locale to it_IT, which writes "," for the
// decimal point and "." between thousands; the reason to skip where the
// machine has no such locale.
std::string UseItalianMoney(const testsupport::PostgresTestDatabase& database) {
    try {
        platform::sql::TSqlConnection admin;
        admin.Open(database.ConnectionString());
        admin.Execute("alter database " + database.Name() + " set lc_monetary = 'it_IT.UTF-8'");
        return {};
    } catch (const std::exception& error) {
        return std::string("the locale it_IT.UTF-8 is not on this machine (") + error.what() +
               "): the monetary locale test skipped";
    }
}

// A value set with AsFloat reaches the server as the shortest text of its
// double: equal to the numeric written alike, stored and passed as written.
TEST_F(SqlPostgresServerReadingTest, FloatsReachTheServerAsTheirShortestDecimal) {
    const std::string setup = R"(
  C.ExecuteDirect('drop table if exists prices');
  C.ExecuteDirect('create table prices (id integer, price numeric(20,10))');
  C.ExecuteDirect('create or replace function shown(amount numeric, out r text) language sql as ''select amount::text''');
)";
    for (const char* value : {"19.99", "0.1", "1234567.89"}) {
        const std::string v = value;
        EXPECT_EQ(Run(setup + R"(
  C.ExecuteDirect('insert into prices values (1, )" +
                      v + R"()');
  Q.SQL.Text := 'select id from prices where price = :p';
  Q.ParamByName('p').AsFloat := )" +
                      v + R"(; Q.Open; Log(Q.RecordCount); Q.Close;
  Q.SQL.Text := 'insert into prices values (2, :p)'; Q.ParamByName('p').AsFloat := )" +
                      v + R"(; Q.ExecSQL(False);
  Q.SQL.Text := 'select (price - )" +
                      v + R"()::text from prices where id = 2'; Q.Open; Log(Q.Fields[0].AsString); Q.Close;
  P.StoredProcName := 'shown'; P.ParamByName('amount').AsFloat := )" +
                      v + R"(; P.ExecProc;
  Log(P.ParamByName('r').AsString);)"),
                  (std::vector<std::string>{"1", "0.0000000000", v}))
            << value;
    }
}

// Money passed as a number keeps its amount where the server's monetary
// locale writes "," for the decimal point and "." between thousands.
TEST_F(SqlPostgresServerReadingTest, MoneyArgumentsKeepTheirAmountInAnyMonetaryLocale) {
    if (const std::string missing = UseItalianMoney(database); !missing.empty())
        GTEST_SKIP() << missing;
    auto log = Run(R"(
  Q.SQL.Text := 'select 1000.25::numeric::money::text'; Q.Open; Log(Pos(',25', Q.Fields[0].AsString) > 0); Q.Close;
  C.ExecuteDirect('create function pay(amount money, out shown text, out back money) language sql as ' +
    '''select amount::numeric::text, amount''');
  P.StoredProcName := 'pay';
  P.ParamByName('amount').AsFloat := 1000.25; P.ExecProc;
  Log(P.ParamByName('shown').AsString); Log(P.ParamByName('back').AsFloat);
  P.ParamByName('amount').AsFloat := 0.5; P.ExecProc; Log(P.ParamByName('shown').AsString);
  P.ParamByName('amount').AsInteger := 12; P.ExecProc; Log(P.ParamByName('shown').AsString);
  C.ExecuteDirect('create table cash (amount money)');
  C.ExecuteDirect('insert into cash values (1000.25::numeric)');
  Q.SQL.Text := 'select amount from cash'; Q.Open; Log(Q.Fields[0].ClassName); Log(Q.Fields[0].AsFloat);)");
    EXPECT_EQ(log, (std::vector<std::string>{"True", "1000.25", "1000.25", "0.50", "12.00", "TCurrencyField",
                                             "1000.25"}));
}

// A number set with AsFloat on a query's parameter keeps its amount where
// the server takes the parameter as money, in any monetary locale; the
// statement's other parameters, a "?" in its quotes and comments, and a
// parameter the server takes as text stay as they were.
TEST_F(SqlPostgresServerReadingTest, MoneyParametersOfQueriesKeepTheirAmountInAnyMonetaryLocale) {
    if (const std::string missing = UseItalianMoney(database); !missing.empty())
        GTEST_SKIP() << missing;
    struct TCase {
        const char* Name;
        std::string Body;     // {a} stands for the amount; it logs what the server holds
        std::string Expected; // {m} stands for the amount as money holds it
    };
    const std::string read = R"(
  Q.SQL.Text := 'select amount::numeric::text || '' '' || rate::text || '' '' || note from cash';
  Q.Open; Log(Q.Fields[0].AsString); Q.Close;)";
    const TCase cases[] = {
        {"insert",
         R"(
  Q.SQL.Text := 'insert into cash values (1, :m, :r, ''?'')';
  Q.ParamByName('m').AsFloat := {a}; Q.ParamByName('r').AsFloat := 0.1; Q.ExecSQL(False);)" +
             read,
         "{m} 0.1 ?"},
        {"update",
         R"(
  C.ExecuteDirect('insert into cash values (1, 0::numeric, 0, ''-'')');
  Q.SQL.Text := 'update cash set note = ''?'', amount = :m /* ? */, rate = :r';
  Q.ParamByName('m').AsFloat := {a}; Q.ParamByName('r').AsFloat := 0.1; Q.ExecSQL(False);)" +
             read,
         "{m} 0.1 ?"},
        {"where", R"(
  C.ExecuteDirect('insert into cash values (1, {a}::numeric, 0.1, ''?'')');
  Q.SQL.Text := 'select count(*) from cash where note = ''?'' -- ?' + #10 + ' and amount = :m and rate = :r';
  Q.ParamByName('m').AsFloat := {a}; Q.ParamByName('r').AsFloat := 0.1;
  Q.Open; Log(Q.Fields[0].AsString); Q.Close;)",
         "1"},
        {"text", R"(
  Q.SQL.Text := 'select :m::text';
  Q.ParamByName('m').AsFloat := {a}; Q.Open; Log(Q.Fields[0].AsString); Q.Close;)",
         "{a}"},
    };
    const std::pair<std::string, std::string> amounts[] = {{"1000.25", "1000.25"}, {"0.5", "0.50"}};
    for (const auto& [amount, money] : amounts) {
        for (const TCase& c : cases) {
            std::string body = "\n  C.ExecuteDirect('delete from cash');" + c.Body;
            std::string expected = c.Expected;
            for (auto [text, from, to] :
                 {std::tuple(&body, "{a}", amount), std::tuple(&expected, "{a}", amount),
                  std::tuple(&expected, "{m}", money)})
                for (auto at = text->find(from); at != std::string::npos; at = text->find(from, at))
                    text->replace(at, 3, to);
            // Run twice: described, then as the connection keeps it.
            EXPECT_EQ(Run("\n  C.ExecuteDirect('create table if not exists cash (id integer, amount money, "
                          "rate float8, note text)');" +
                          body + body),
                      (std::vector<std::string>{expected, expected}))
                << c.Name << " " << amount;
        }
    }
}

// The driver hands booleans over as '1' and '0' text unless told otherwise:
// the column is a boolean field all the same.
TEST_F(SqlPostgresServerReadingTest, BooleanColumnsAreBooleanFields) {
    auto log = Run(R"(
  C.ExecuteDirect('create table flags (id integer, on_hold boolean)');
  C.ExecuteDirect('insert into flags values (1, true), (2, false), (3, null)');
  Q.SQL.Text := 'select on_hold from flags order by id'; Q.Open;
  Log(Q.Fields[0].ClassName);
  while not Q.Eof do begin
    Log(Q.Fields[0].AsBoolean); Log(Q.Fields[0].AsString); Log(Q.Fields[0].IsNull); Q.Next;
  end;
  Q.First; Log(Q.Locate('on_hold', False, [])); Log(Q.RecNo);
  D := TDataSource.Create(nil); D.DataSet := Q;
  T.TableName := 'flags'; T.IndexFieldNames := 'on_hold'; T.MasterSource := D; T.MasterFields := 'on_hold';
  T.Open; Log(T.RecordCount); Log(T.FieldByName('id').AsInteger); T.Close;
  C.ExecuteDirect('create function held(n integer, out b boolean) language sql as ''select n > 1''');
  P.StoredProcName := 'held'; P.ParamByName('n').AsInteger := 2; P.ExecProc;
  Log(P.ParamByName('b').AsBoolean); Log(P.ParamByName('b').AsString);)");
    EXPECT_EQ(log,
              (std::vector<std::string>{"TBooleanField", "True", "True", "False", "False", "False", "False",
                                        "False", "", "True", "True", "2", "1", "2", "True", "True"}));
}

// SchemaName names the schema of the routine and of the table, not the
// search path; a routine or a table missing there is an error naming both.
TEST_F(SqlPostgresServerReadingTest, SchemaNameIsTheSchemaUsed) {
    auto log = Run(R"(
  C.ExecuteDirect('create schema rs');
  C.ExecuteDirect('create function total(out r text) language sql as ''select ''''public''''''');
  C.ExecuteDirect('create function rs.total(out r text) language sql as ''select ''''rs''''''');
  C.ExecuteDirect('create function only_public(out r text) language sql as ''select ''''p''''''');
  C.ExecuteDirect('create table items (id integer)'); C.ExecuteDirect('insert into items values (1)');
  C.ExecuteDirect('create table rs.items (id integer)'); C.ExecuteDirect('insert into rs.items values (7)');
  P.SchemaName := 'rs'; P.StoredProcName := 'total'; P.ExecProc; Log(P.ParamByName('r').AsString);
  P.SchemaName := ''; P.ExecProc; Log(P.ParamByName('r').AsString);
  P.SchemaName := 'RS'; P.ExecProc; Log(P.ParamByName('r').AsString);
  T.SchemaName := 'rs'; T.TableName := 'items'; T.Open; Log(T.Fields[0].AsInteger); T.Close;
  T.SchemaName := ''; T.Open; Log(T.Fields[0].AsInteger); T.Close;
  T.SchemaName := 'rs'; T.DeleteRecords;
  Q.SQL.Text := 'select (select count(*) from rs.items) * 10 + (select count(*) from public.items)';
  Q.Open; Log(Q.Fields[0].AsInteger); Q.Close;
  P.SchemaName := 'rs'; P.StoredProcName := 'only_public';
  try P.ExecProc; except on E: EDatabaseError do Log(E.Message); end;
  T.TableName := 'only_public';
  try T.Open; except on E: EDatabaseError do Log(E.Message); end;)");
    EXPECT_EQ(log, (std::vector<std::string>{"rs", "public", "rs", "7", "1", "1",
                                             "Procedure 'only_public' not found in schema 'rs'",
                                             "Table 'only_public' not found in schema 'rs'"}));
}

// Names the script already wrote in double quotes are taken as written.
TEST_F(SqlPostgresServerReadingTest, QuotedNamesAreTakenAsWritten) {
    auto log = Run(R"(
  C.ExecuteDirect('create table "Orders" ("OrderId" integer, "Customer" text)');
  C.ExecuteDirect('create table orders (id integer)');
  C.ExecuteDirect('insert into "Orders" values (1, ''b''), (2, ''a''), (3, ''c'')');
  T.TableName := '"Orders"'; T.IndexFieldNames := '"Customer"'; T.Open;
  Log(T.FieldByName('OrderId').AsInteger); Log(T.IndexFields[0].FieldName); T.Close;
  T.TableName := 'public."Orders"'; T.IndexFieldNames := '"OrderId"'; T.Open;
  Log(T.FieldByName('Customer').AsString); T.Close;
  C.ExecuteDirect('create function "GetTotal"("OrderId" integer, out total integer) language sql as ''select $1 * 10''');
  C.ExecuteDirect('create function gettotal("OrderId" integer, out total integer) language sql as ''select $1''');
  P.StoredProcName := '"GetTotal"'; P.ParamByName('OrderId').AsInteger := 4; P.ExecProc;
  Log(P.ParamByName('total').AsInteger);
  P.StoredProcName := 'public."GetTotal"'; P.ParamByName('OrderId').AsInteger := 5; P.ExecProc;
  Log(P.ParamByName('total').AsInteger);
  T.TableName := '"ORDERS"';
  try T.Open; except on E: EDatabaseError do Log(Pos('"ORDERS"', E.Message) > 0); end;
  T.TableName := '"Orders"'; T.DeleteRecords;
  Q.SQL.Text := 'select count(*) from "Orders"'; Q.Open; Log(Q.Fields[0].AsInteger);)");
    EXPECT_EQ(log, (std::vector<std::string>{"2", "Customer", "b", "40", "50", "True", "0"}));
}

// A variadic routine takes the values of its last parameter as one array.
TEST_F(SqlPostgresServerReadingTest, VariadicRoutinesTakeTheirLastParameterAsAnArray) {
    auto log = Run(R"(
  C.ExecuteDirect('create function f_var(variadic n integer[]) returns integer language sql as ' +
    '''select sum(x)::integer from unnest(n) x''');
  C.ExecuteDirect('create function f_join(sep text, variadic parts text[], out joined text) language sql as ' +
    '''select array_to_string(parts, sep)''');
  P.StoredProcName := 'f_var'; P.ParamByName('n').AsString := '{1,2,3}'; P.Open; Log(P.Fields[0].AsInteger); P.Close;
  P.StoredProcName := 'f_join'; P.ParamByName('sep').AsString := '-'; P.ParamByName('parts').AsString := '{a,b,c}';
  P.ExecProc; Log(P.ParamByName('joined').AsString);)");
    EXPECT_EQ(log, (std::vector<std::string>{"6", "a-b-c"}));
}

// A date or timestamp the driver cannot give (before year 1, 'infinity',
// '-infinity', after 9999) reads as an error naming the server's text, in a
// query's rows and in a function's output alike; every other value reads as
// it is.
TEST_F(SqlPostgresServerReadingTest, DatesTheDriverCannotGiveAreErrorsNamingTheServerText) {
    struct Case {
        std::string Type;
        std::string Ordinary;             // read back as written
        std::vector<std::string> Special; // before year 1, infinity, -infinity, after 9999
        std::string Error;                // what the value is not
    };
    const Case cases[] = {
        {"date", "2024-02-29", {"0044-03-15 BC", "infinity", "-infinity", "10000-01-01"}, "date"},
        {"timestamp",
         "1850-06-01 10:20:30.250",
         {"0044-03-15 10:00:00 BC", "infinity", "-infinity", "10000-01-01 00:00:00"},
         "date and time"},
        {"timestamptz",
         "2024-03-31 02:30:00.125",
         {"0044-03-15 10:00:00+00 BC", "infinity", "-infinity", "10000-01-01 00:00:00+00"},
         "date and time"},
    };
    for (const Case& c : cases) {
        std::string values = "(0, ''" + c.Ordinary + "'')";
        std::vector<std::string> errors;
        for (std::size_t i = 0; i < c.Special.size(); ++i) {
            values += ", (" + std::to_string(i + 1) + ", ''" + c.Special[i] + "'')";
            errors.push_back("EConvertError '" + c.Special[i] + "' is not a valid " + c.Error);
        }
        std::vector<std::string> expected{c.Type == "date" ? "TDateField" : "TDateTimeField", c.Ordinary};
        expected.insert(expected.end(), errors.begin(), errors.end());
        expected.push_back("5 v");
        expected.insert(expected.end(), errors.begin(), errors.end());
        expected.push_back(c.Ordinary);
        const std::string format = c.Type == "date" ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn:ss.zzz";
        auto log = Run(R"(
  C.ExecuteDirect('set time zone ''UTC''');
  C.ExecuteDirect('drop function if exists day_of(integer)'); C.ExecuteDirect('drop table if exists days');
  C.ExecuteDirect('create table days (id integer, v )" +
                       c.Type + R"()');
  C.ExecuteDirect('insert into days values )" +
                       values + R"(');
  Q.SQL.Text := 'select v, id as v from days where id >= :first order by id; -- every row';
  Q.ParamByName('first').AsInteger := 0; Q.Open;
  Log(Q.Fields[0].ClassName);
  while not Q.Eof do begin
    try Log(FormatDateTime(')" +
                       format + R"(', Q.Fields[0].AsDateTime));
    except on E: EConvertError do Log('EConvertError ' + E.Message); end;
    Q.Next;
  end;
  Log(IntToStr(Q.RecordCount) + ' ' + Q.Fields[1].FieldName); Q.Close;
  C.ExecuteDirect('create function day_of(n integer, out v )" +
                       c.Type + R"() language sql as ''select v from days where id = n''');
  P.StoredProcName := 'day_of';
  for I := 1 to 5 do begin
    P.ParamByName('n').AsInteger := I mod 5; P.ExecProc;
    try Log(FormatDateTime(')" +
                       format + R"(', P.ParamByName('v').AsDateTime));
    except on E: EConvertError do Log('EConvertError ' + E.Message); end;
  end;)");
        EXPECT_EQ(log, expected) << c.Type;
    }
}

// A routine the catalogue does not have is named in the error, whichever
// member of the procedure comes first.
TEST_F(SqlPostgresServerReadingTest, ARoutineThatDoesNotExistIsNamed) {
    auto log = Run(R"(
  P.StoredProcName := 'no_such_proc';
  try P.ParamByName('a').AsInteger := 1; except on E: EDatabaseError do Log(E.Message); end;
  try P.ExecProc; except on E: EDatabaseError do Log(E.Message); end;
  P.StoredProcName := 'nowhere.no_such_proc';
  try P.Open; except on E: EDatabaseError do Log(E.Message); end;)");
    EXPECT_EQ(log, (std::vector<std::string>{"Procedure 'no_such_proc' not found",
                                             "Procedure 'no_such_proc' not found",
                                             "Procedure 'no_such_proc' not found in schema 'nowhere'"}));
}

} // namespace
} // namespace conversion
