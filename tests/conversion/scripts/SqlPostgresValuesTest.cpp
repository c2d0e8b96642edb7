// What scripts hand to and read from the private PostgreSQL server of the
// tests, value for value: the overload chosen is the one called, names the
// server reserves reach it quoted, unnamed and date parameters, numbers with
// every digit, and text that the server cannot take whole.
#include "platform/script/ScriptError.h"
#include "support/PostgresDataSetTest.h"

#include <gtest/gtest.h>

namespace conversion {
namespace {

// Adds nothing to its base: each test hands a script to Run and compares the lines the script's
// Log calls write with the expected vector.
class SqlPostgresValuesTest : public testsupport::PostgresDataSetTest {};

// Overloads told apart by the type of one argument: the value a script sets
// goes to the overload whose parameter it set, as that parameter's type.
TEST_F(SqlPostgresValuesTest, TheOverloadChosenIsTheOneCalled) {
    // P sets the integer overload's parameter with a string and D sets the text overload's with an
    // integer, so the overload follows the name set, not the value's type. The two ovn overloads
    // list their outputs in opposite order, so reading a and b by name checks that outputs are
    // matched by name, not by place. The last step passes 'x' to the integer overload, and the
    // server's error mentions integer.
    auto log = Run(R"(
  C.ExecuteDirect('create function doc(id integer) returns text language sql as ''select ''''by id '''' || id''');
  C.ExecuteDirect('create function doc(code text) returns text language sql as ''select ''''by code '''' || code''');
  P.StoredProcName := 'doc';
  P.ParamByName('id').AsString := '42';
  P.Open; Log(P.Fields[0].AsString); P.Close;
  D := TSQLStoredProc.Create(nil); D.SQLConnection := C; D.StoredProcName := 'doc';
  D.ParamByName('code').AsInteger := 7;
  D.Open; Log(D.Fields[0].AsString); D.Close;
  C.ExecuteDirect('create function ovn(id integer, out a text, out b text) language sql as ' +
    '''select ''''a'''' || id, ''''b'''' || id''');
  C.ExecuteDirect('create function ovn(code text, out b text, out a text) language sql as ' +
    '''select ''''b:'''' || code, ''''a:'''' || code''');
  P.StoredProcName := 'ovn';
  P.ParamByName('id').AsString := '42'; P.ExecProc;
  Log(P.ParamByName('a').AsString); Log(P.ParamByName('b').AsString);
  D.StoredProcName := 'ovn';
  D.ParamByName('code').AsInteger := 7; D.ExecProc;
  Log(D.ParamByName('a').AsString); Log(D.ParamByName('b').AsString);
  C.ExecuteDirect('create procedure pick(id integer, inout r text) language plpgsql as ''begin r := ''''id '''' || id; end''');
  C.ExecuteDirect('create procedure pick(code text, inout r text) language plpgsql as ''begin r := ''''code '''' || code; end''');
  P.StoredProcName := 'pick';
  P.ParamByName('id').AsString := '5'; P.ParamByName('r').AsString := ''; P.ExecProc;
  Log(P.ParamByName('r').AsString);
  D.StoredProcName := 'pick';
  D.ParamByName('code').AsInteger := 6; D.ParamByName('r').AsString := ''; D.ExecProc;
  Log(D.ParamByName('r').AsString);
  P.StoredProcName := 'doc';
  P.ParamByName('id').AsString := 'x';
  try P.Open; except on E: EDatabaseError do Log(Pos('integer', E.Message) > 0); end;)");
    // From "by id 42" to "code 6", each value names the overload that ran. The final "True" is the
    // integer error.
    EXPECT_EQ(log, (std::vector<std::string>{"by id 42", "by code 7", "a42", "b42", "a:7", "b:7", "id 5",
                                             "code 6", "True"}));
}

// A column, a table and an index field whose names the server reserves.
TEST_F(SqlPostgresValuesTest, ReservedNamesFromTheCatalogueAreQuoted) {
    // The table "select" and its columns "user" and "order" are reserved words. Sorting by
    // user;order gives (2,al,1), (3,bob,1), (1,bob,2), (4,cy,0), logged as "2314". Sorting by
    // order alone starts at order 0, which is id 4. Q's rows are (bob,1) then (cy,0). Master
    // who=bob matches 2 rows, the first by user;order being id 3. who;n narrows that to 1 row, id
    // 3. After Q.Next, (cy,0) matches only id 4.
    auto log = Run(R"(
  C.ExecuteDirect('create table "select" (id integer primary key, "user" varchar(10), "order" integer)');
  C.ExecuteDirect('create index select_by_user on "select" ("user", "order")');
  C.ExecuteDirect('insert into "select" values (1, ''bob'', 2), (2, ''al'', 1), (3, ''bob'', 1), (4, ''cy'', 0)');
  T.TableName := 'select';
  T.IndexFieldNames := 'user;order';
  T.Open;
  S := ''; while not T.Eof do begin S := S + T.FieldByName('id').AsString; T.Next; end; Log(S);
  T.Close; T.IndexFieldNames := 'order';
  T.Open; Log(T.FieldByName('id').AsInteger); T.Close;
  T.IndexName := 'select_by_user';
  T.Open; Log(T.FieldByName('user').AsString); T.Close;
  Q.SQL.Text := 'select ''bob'' as who, 1 as n union all select ''cy'', 0 order by who';
  Q.Open;
  D := TDataSource.Create(nil); D.DataSet := Q;
  T.IndexFieldNames := 'user;order';
  T.MasterSource := D; T.MasterFields := 'who';
  T.Open;
  Log(T.RecordCount); Log(T.FieldByName('id').AsInteger);
  T.MasterFields := 'who;n';
  T.Open; Log(T.RecordCount); Log(T.FieldByName('id').AsInteger);
  Q.Next; Log(T.RecordCount); Log(T.FieldByName('id').AsInteger);
  T.MasterSource := nil; T.MasterFields := ''; T.Close;
  C.GetFieldNames('select', L); Log(L.Text);
  C.GetIndexNames('select', L); L.Sort; Log(L.Text);
  T.GetIndexNames(L); L.Sort; Log(L.Text);
  Log(T.GetKeyFieldNames(L)); Log(L.Text);
  T.DeleteRecords;
  Q.Close; Q.SQL.Text := 'select count(*) from "select"'; Q.Open; Log(Q.Fields[0].AsInteger);)");
    // Each L.Text ends every name with "\r\n". select_pkey is the index the server makes for the
    // primary key. The "1" before "id\r\n" is what GetKeyFieldNames returns.
    EXPECT_EQ(log, (std::vector<std::string>{"2314", "4", "al", "2", "3", "1", "3", "1", "4",
                                             "id\r\nuser\r\norder\r\n", "select_by_user\r\nselect_pkey\r\n",
                                             "select_by_user\r\nselect_pkey\r\n", "1", "id\r\n", "0"}));
}

// A routine whose parameters have no names: each is its own parameter,
// named by its place, and passed there.
TEST_F(SqlPostgresValuesTest, UnnamedParametersAreSetAndPassedByPlace) {
    // The unnamed parameters are reached as $1 and $2. ParamCount and GetProcedureParams both
    // count 2. twice doubles 21 into the inout $2, giving 42. The one row in logged shows logun
    // received 7 and 'seven' in their places.
    auto log = Run(R"(
  C.ExecuteDirect('create table logged (n integer, t text)');
  C.ExecuteDirect('create function logun(integer, text) returns void language sql as ''insert into logged values ($1, $2)''');
  P.StoredProcName := 'logun';
  Log(P.ParamCount);
  P.ParamByName('$1').AsInteger := 7; P.ParamByName('$2').AsString := 'seven';
  P.ExecProc;
  D := TList.Create; C.GetProcedureParams('logun', D); Log(D.Count);
  C.ExecuteDirect('create procedure twice(integer, inout integer) language plpgsql as ''begin $2 := 2 * $1; end''');
  P.StoredProcName := 'twice';
  P.ParamByName('$1').AsInteger := 21; P.ParamByName('$2').AsInteger := 0; P.ExecProc;
  Log(P.ParamByName('$2').AsInteger);
  Q.SQL.Text := 'select n, t from logged'; Q.Open;
  Log(Q.RecordCount); Log(Q.Fields[0].AsInteger); Log(Q.Fields[1].AsString);)");
    EXPECT_EQ(log, (std::vector<std::string>{"2", "2", "42", "1", "7", "seven"}));
}

// Dates set by AsDateTime go in as the parameter's type; dates handed back
// are dates, read as the date fields read them.
TEST_F(SqlPostgresValuesTest, DateParametersGoInAsTheirTypeAndComeBackAsDates) {
    // 2024 is a leap year, so 28 February plus one day is 29 February. The "29/02/2024" strings
    // show the script's day/month/year format. pdate reads hour 18 from 18:30, so the timestamptz
    // arrives as that local time in the session's Europe/Rome zone. The literal with +01 reads
    // back as 13:45:10 in Rome in February. AsString drops the half second, while FormatDateTime
    // 'zzz' still shows "500".
    auto log = Run(R"(
  C.ExecuteDirect('set time zone ''Europe/Rome''');
  C.ExecuteDirect('create function fdate(d date, out next_day date, out at timestamptz) language sql as ' +
    '''select d + 1, (d + 1) + time ''''13:45:10''''''');
  P.StoredProcName := 'fdate';
  P.ParamByName('d').AsDateTime := EncodeDate(2024, 2, 28);
  P.ExecProc;
  Log(P.ParamByName('next_day').AsString); Log(VarType(P.ParamByName('next_day').Value) = varDate);
  Log(P.ParamByName('at').AsString); Log(VarType(P.ParamByName('at').AsDateTime) = varDate);
  Log(FormatDateTime('yyyy-mm-dd hh:nn', P.ParamByName('at').AsDateTime));
  C.ExecuteDirect('create procedure pdate(d timestamptz, inout n integer) language plpgsql as ' +
    '''begin n := extract(hour from d); end''');
  P.StoredProcName := 'pdate';
  P.ParamByName('d').AsDateTime := EncodeDate(2024, 2, 29) + EncodeTime(18, 30, 0, 0);
  P.ParamByName('n').AsInteger := 0; P.ExecProc; Log(P.ParamByName('n').AsInteger);
  Q.SQL.Text := 'select timestamptz ''2024-02-29 13:45:10.5+01'' as at';
  Q.Open;
  Log(Q.Fields[0].ClassName); Log(Q.Fields[0].AsString); Log(FormatDateTime('zzz', Q.Fields[0].AsDateTime));)");
    EXPECT_EQ(log, (std::vector<std::string>{"29/02/2024", "True", "29/02/2024 13:45:10", "True",
                                             "2024-02-29 13:45", "18", "TDateTimeField",
                                             "29/02/2024 13:45:10", "500"}));
}

// Each column kind whose values a double would not hold, read as its field.
TEST_F(SqlPostgresValuesTest, NumbersKeepEveryDigitAndTheFloatValues) {
    // Every column holds a value a double cannot carry exactly or at all. dec has 28 integer
    // digits and 10 decimals; nan is a numeric NaN; f, r and g hold NaN, -Infinity and Infinity.
    const std::string setup = R"(
  C.ExecuteDirect('create temporary table nums (dec numeric(38,10), small numeric(10,2), whole numeric, ' +
    'nan numeric, cash money, debt money, f double precision, r real, g double precision)');
  C.ExecuteDirect('insert into nums values (1234567890123456789012345678.0123456789, -0.50, 12345678901234567890, ' +
    '''NaN'', 1234.56, -7.5, ''NaN'', ''-Infinity'', ''Infinity'')');
  Q.SQL.Text := 'select * from nums';
  Q.Open;
)";
    // One column of nums: its name, the field class expected, and the expected AsString and Text.
    struct Case {
        const char* Field;
        const char* ClassName;
        const char* AsString;
        const char* Text;
    };
    // Trailing zeros go, so -0.50 reads "-0.5". A numeric NaN is still a TBCDField reading "NAN".
    // Money columns are TCurrencyField.
    const Case cases[] = {
        {"dec", "TBCDField", "1234567890123456789012345678.0123456789",
         "1234567890123456789012345678.0123456789"},
        {"small", "TBCDField", "-0.5", "-0.5"},
        {"whole", "TBCDField", "12345678901234567890", "12345678901234567890"},
        {"nan", "TBCDField", "NAN", "NAN"},
        {"cash", "TCurrencyField", "1234.56", "1234.56"},
        {"debt", "TCurrencyField", "-7.5", "-7.5"},
        {"f", "TFloatField", "NAN", "NAN"},
        {"r", "TFloatField", "-INF", "-INF"},
        {"g", "TFloatField", "INF", "INF"},
    };
    // Each column gets its own Run with the setup repeated, and << c.Field names the column that
    // failed. The Run after the loop checks arithmetic: -0.50 * 4 is -2, 1234.56 * 2 is 2469.12,
    // and 1234.56 + -7.5 is 1227.06. The two amounts rows differ only in the last decimal digit,
    // so matching exactly one row, 'exact', shows the master key reached the server with all 38
    // digits.
    for (const Case& c : cases) {
        // For dec this is Q.FieldByName('dec'), spliced three times into the script.
        const std::string field = std::string("Q.FieldByName('") + c.Field + "')";
        EXPECT_EQ(Run(setup + "Log(" + field + ".ClassName); Log(" + field + ".AsString); Log(" + field +
                      ".Text);"),
                  (std::vector<std::string>{c.ClassName, c.AsString, c.Text}))
            << c.Field;
    }
    // The values as numbers, and as a detail's key with every digit.
    EXPECT_EQ(Run(setup + R"(
  Log(Q.FieldByName('dec').AsFloat > 1.2345678E27); Log(Q.FieldByName('small').Value * 4);
  Log(Q.FieldByName('cash').AsCurrency * 2); Log(Q.FieldByName('cash').AsFloat + Q.FieldByName('debt').AsFloat);
  Log(Q.FieldByName('g').AsFloat > 1E308);
  C.ExecuteDirect('create table amounts (k numeric(38,10), label text)');
  C.ExecuteDirect('create index amounts_by_k on amounts (k)');
  C.ExecuteDirect('insert into amounts values (1234567890123456789012345678.0123456789, ''exact''), ' +
    '(1234567890123456789012345678.0123456788, ''near'')');
  D := TDataSource.Create(nil); D.DataSet := Q;
  T.TableName := 'amounts'; T.IndexFieldNames := 'k'; T.MasterSource := D; T.MasterFields := 'dec';
  T.Open; Log(T.RecordCount); Log(T.FieldByName('label').AsString);)"),
              (std::vector<std::string>{"True", "-2", "2469.12", "1227.06", "True", "1", "exact"}));
}

// A bigint beyond the 53 bits of a double's digits, read, handed back and
// passed as an Int64 with every digit.
TEST_F(SqlPostgresValuesTest, BigintsAreInt64WithEveryDigit) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. Sorted descending it comes first.
    // Subtracting 2^53 leaves 1, and adding 1 gives ...994. Q.Last reaches 5, which is still a
    // varInt64. next_id returns ...994 as Int64. As a master key ...993 matches only 'odd', and
    // the parameter ...992 finds 'even'.
    auto log = Run(R"(
  C.ExecuteDirect('create table bigs (id bigint primary key, label text)');
  C.ExecuteDirect('insert into bigs values (9007199254740993, ''odd''), (9007199254740992, ''even''), (5, ''small'')');
  Q.SQL.Text := 'select id from bigs order by id desc'; Q.Open;
  Log(Q.Fields[0].ClassName); Log(Q.Fields[0].AsString); Log(Q.Fields[0].DisplayText);
  Log(VarType(Q.Fields[0].Value) = varInt64); Log(Q.Fields[0].Value - 9007199254740992);
  Log(IntToStr(Q.Fields[0].Value + 1));
  Q.Last; Log(VarType(Q.Fields[0].Value) = varInt64); Q.First;
  C.ExecuteDirect('create function next_id(n bigint, out r bigint) language sql as ''select n + 1''');
  P.StoredProcName := 'next_id'; P.ParamByName('n').Value := Q.Fields[0].Value; P.ExecProc;
  Log(P.ParamByName('r').AsString); Log(VarType(P.ParamByName('r').Value) = varInt64);
  D := TDataSource.Create(nil); D.DataSet := Q;
  T.TableName := 'bigs'; T.IndexFieldNames := 'id'; T.MasterSource := D; T.MasterFields := 'id';
  T.Open; Log(T.RecordCount); Log(T.FieldByName('label').AsString);
  T.Close; T.MasterSource := nil;
  Q.Close; Q.SQL.Text := 'select label from bigs where id = :id';
  Q.ParamByName('id').Value := 9007199254740992; Q.Open; Log(Q.Fields[0].AsString);)");
    EXPECT_EQ(log, (std::vector<std::string>{"TIntegerField", "9007199254740993", "9007199254740993", "True",
                                             "1", "9007199254740994", "True", "9007199254740994", "True", "1",
                                             "odd", "even"}));
}

// Outputs of a routine keep the same digits and float values.
TEST_F(SqlPostgresValuesTest, OutputNumbersKeepEveryDigit) {
    // The numeric output keeps its 38 digits as text, and the money output doubles to 2469.12. The
    // float and real outputs read back as "NAN" and "-INF", as the fields do.
    auto log = Run(R"(
  C.ExecuteDirect('create function nums(out amount numeric(38,10), out cash money, out f double precision, ' +
    'out r real) language sql as ''select 1234567890123456789012345678.0123456789::numeric(38,10), ' +
    '1234.56::money, ''''NaN''''::float8, ''''-Infinity''''::real''');
  P.StoredProcName := 'nums'; P.ExecProc;
  Log(P.ParamByName('amount').AsString); Log(P.ParamByName('amount').AsFloat > 1.2345678E27);
  Log(P.ParamByName('cash').AsFloat * 2); Log(P.ParamByName('f').AsString); Log(P.ParamByName('r').AsString);)");
    EXPECT_EQ(log, (std::vector<std::string>{"1234567890123456789012345678.0123456789", "True", "2469.12",
                                             "NAN", "-INF"}));
}

// A zero character would end the text where the server reads it: the
// statement is refused, naming the parameter.
TEST_F(SqlPostgresValuesTest, TextHoldingAZeroCharacterIsRefusedByName) {
    // Text parameters holding Chr(0) are refused before running, for the query and the routine
    // alike, with the parameter's name in the message. The same three characters set with AsBlob
    // and cast to bytea arrive whole, so length gives 3.
    auto log = Run(R"(
  C.ExecuteDirect('create table words (w text)');
  C.ExecuteDirect('insert into words values (''a'')');
  Q.SQL.Text := 'select count(*) from words where w = :word';
  Q.ParamByName('word').AsString := 'a' + Chr(0) + 'x';
  try Q.Open; Log('opened'); except on E: EDatabaseError do Log(E.Message); end;
  C.ExecuteDirect('create function echo(t text, out r text) language sql as ''select t''');
  P.StoredProcName := 'echo';
  P.ParamByName('t').AsString := 'b' + Chr(0);
  try P.ExecProc; Log('ran'); except on E: EDatabaseError do Log(E.Message); end;
  Q.SQL.Text := 'select length(:word::bytea)'; Q.ParamByName('word').AsBlob := 'a' + Chr(0) + 'x';
  Q.Open; Log(Q.Fields[0].AsInteger);)");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Parameter 'word' holds a zero character, which a text value cannot carry",
                       "Parameter 't' holds a zero character, which a text value cannot carry", "3"}));
}

// A routine name written without quotes is the one the server would call.
TEST_F(SqlPostgresValuesTest, UpperCaseRoutineNamesAreFoldedAsTheServerFoldsThem) {
    // Both "MixedProc" and mixedproc exist. 'MIXEDPROC' calls mixedproc and 'mixedProc' also calls
    // mixedproc, while 'MixedProc', which matches the quoted name exactly, calls "MixedProc".
    auto log = Run(R"(
  C.ExecuteDirect('create function "MixedProc"(out r text) language sql as ''select ''''mixed''''''');
  C.ExecuteDirect('create function mixedproc(out r text) language sql as ''select ''''lower''''''');
  P.StoredProcName := 'MIXEDPROC'; P.ExecProc; Log(P.ParamByName('r').AsString);
  P.StoredProcName := 'MixedProc'; P.ExecProc; Log(P.ParamByName('r').AsString);
  P.StoredProcName := 'mixedProc'; P.ExecProc; Log(P.ParamByName('r').AsString);)");
    // In call order: MIXEDPROC, MixedProc, mixedProc.
    EXPECT_EQ(log, (std::vector<std::string>{"lower", "mixed", "lower"}));
}

} // namespace
} // namespace conversion
