// Scripts reaching procedures and tables as the catalogue names them, on the
// private PostgreSQL server of the tests: procedures of the same name in
// several schemas, overloads, names with capitals, long output values and
// booleans.
#include "platform/script/ScriptError.h"
#include "support/PostgresScript.h"
#include "support/SqlScriptRunner.h"

#include <gtest/gtest.h>

namespace conversion {
namespace {

// Fixture for one test: the database member belongs to that test, and every script run in the test
// connects to it. Procedures and tables made by one script are therefore still there for the next
// script in the same test.
class SqlProcedureCatalogueTest : public ::testing::Test {
protected:
    // If the test database cannot be provided, the test is skipped and the reason is shown in
    // place of a failure.
    void SetUp() override {
        if (!database.SkipReason().empty())
            GTEST_SKIP() << database.SkipReason();
    }
    // body runs with C connected, P a stored procedure and Q a query on it.
    std::vector<std::string> Run(const std::string& body) {
        // Builds a whole script from a variable block, the connect lines, a preamble that links P
        // and Q to C and creates the list L, the body, and a closing "end.". It returns the lines
        // the script logged. The database values are handed to the script so the connect lines can
        // use them.
        return testsupport::RunSqlScript("var C, P, Q, T, L: Variant; S: String;\nbegin" +
                                             std::string(testsupport::PostgresConnectLines()) + R"(
  P := TSQLStoredProc.Create(nil);
  P.SQLConnection := C;
  Q := TSQLQuery.Create(nil);
  Q.SQLConnection := C;
  L := TStringList.Create;
)" + body + "\nend.",
                                         testsupport::PostgresScriptValues(database));
    }
    // The script's failure: its class and text.
    std::pair<std::string, std::string> Failure(const std::string& body) {
        // Only TScriptError is caught here; any other exception still reaches the test and fails
        // it.
        try {
            Run(body);
        } catch (const platform::script::TScriptError& error) {
            return {error.ClassName(), error.Text()};
        }
        // A script that runs to its end yields "no failure", so the caller's check on the class
        // fails and prints that text.
        return {"no failure", ""};
    }
    testsupport::PostgresTestDatabase database;
};

// Each of the two procedures named add_one gives a different result for the same input, so the
// result shows which one ran. With a = 1 and b = 2, public gives 3 and s2 gives 1 + 2 + 100 = 103.
const char* const TwoSchemas = R"(
  C.ExecuteDirect('create schema s2');
  C.ExecuteDirect('create procedure add_one(a integer, inout b integer) language plpgsql as ''begin b := a + b; end''');
  C.ExecuteDirect('create procedure s2.add_one(a integer, inout b integer) language plpgsql as ''begin b := a + b + 100; end''');
)";

// The expected log shows 'a' keeping the 1 it was first given across each change of name. The
// results are: PackageName 's2' gives 103, 's2.add_one' gives 103, and bare 'add_one' on the
// default path gives 3. After s2 is put first on the search path, 'ADD_ONE' in capitals still
// finds the lowercase add_one, and s2 wins with 103.
TEST_F(SqlProcedureCatalogueTest, SameNamedProceduresAreTakenFromTheSchemaNamed) {
    // Each way of naming the schema: the parameters are those of one
    // procedure, and that procedure runs.
    auto log = Run(std::string(TwoSchemas) + R"(
  P.PackageName := 's2'; P.StoredProcName := 'add_one';
  Log(P.ParamCount);
  P.ParamByName('a').AsInteger := 1; P.ParamByName('b').AsInteger := 2; P.ExecProc;
  Log(P.ParamByName('b').AsInteger);
  P.PackageName := ''; P.StoredProcName := 's2.add_one';
  Log(P.ParamCount);
  P.ParamByName('b').AsInteger := 2; P.ExecProc;
  Log(P.ParamByName('b').AsInteger);
  P.StoredProcName := 'add_one';
  Log(P.ParamCount);
  P.ParamByName('b').AsInteger := 2; P.ExecProc;
  Log(P.ParamByName('b').AsInteger);
  C.ExecuteDirect('set search_path to s2, public');
  P.StoredProcName := ''; P.StoredProcName := 'ADD_ONE';
  P.ParamByName('b').AsInteger := 2; P.ExecProc;
  Log(P.ParamByName('b').AsInteger);)");
    EXPECT_EQ(log, (std::vector<std::string>{"2", "103", "2", "103", "2", "3", "103"}));
}

// s3 and s4 are both off the search path, so the bare name 'elsewhere' matches two procedures.
// Reading ParamCount already fails, and the error names both schemas in the order "s3, s4".
TEST_F(SqlProcedureCatalogueTest, AProcedureInSeveralSchemasOffTheSearchPathNeedsItsSchema) {
    const auto [cls, text] = Failure(R"(
  C.ExecuteDirect('create schema s3'); C.ExecuteDirect('create schema s4');
  C.ExecuteDirect('create procedure s3.elsewhere(a integer) language sql as ''select 1''');
  C.ExecuteDirect('create procedure s4.elsewhere(a integer) language sql as ''select 1''');
  P.StoredProcName := 'elsewhere';
  Log(P.ParamCount);)");
    EXPECT_EQ(cls, "EDatabaseError");
    EXPECT_NE(text.find("s3, s4"), std::string::npos) << text;
}

// The three overloads of ov differ in their input parameters and share the output r. The tests
// read which overload ran from the prefix of r.
const char* const Overloads = R"(
  C.ExecuteDirect('create function ov(x integer, out r text) language sql as ''select ''''one '''' || x''');
  C.ExecuteDirect('create function ov(x integer, y integer, out r text) language sql as ''select ''''two '''' || (x + y)''');
  C.ExecuteDirect('create function ov(z text, out r text) language sql as ''select ''''text '''' || z''');
  P.StoredProcName := 'ov';
)";

// ParamCount is 4 because it counts x, y, z and r, the union of the parameters of all three
// overloads. Setting only x picks the first overload, "one 4". Adding y = 5 while x keeps its 4
// picks the second, 4 + 5 = 9. A separate T given only z picks the text overload.
TEST_F(SqlProcedureCatalogueTest, AnOverloadIsChosenByTheParametersGiven) {
    auto log = Run(std::string(Overloads) + R"(
  Log(P.ParamCount);
  P.ParamByName('x').AsInteger := 4; P.ExecProc; Log(P.ParamByName('r').AsString);
  P.ParamByName('y').AsInteger := 5; P.ExecProc; Log(P.ParamByName('r').AsString);
  T := TSQLStoredProc.Create(nil); T.SQLConnection := C; T.StoredProcName := 'ov';
  T.ParamByName('z').AsString := 'abc'; T.ExecProc; Log(T.ParamByName('r').AsString);)");
    EXPECT_EQ(log, (std::vector<std::string>{"4", "one 4", "two 9", "text abc"}));
}

// In the first case, no overload takes both x and z, so all three are listed. In the second, a
// single string fits both varchar and text, so both amb functions are listed with the catalogue's
// type names.
TEST_F(SqlProcedureCatalogueTest, OverloadsThatNoneOrSeveralFitAreNamedInTheError) {
    struct Case {
        const char* Body;
        const char* Expected;
    };
    // Each case makes its own functions: the database is the test's.
    const Case cases[] = {
        {R"(P.ParamByName('x').AsInteger := 1; P.ParamByName('z').AsString := 'a'; P.ExecProc;)",
         "public.ov(x integer, r text); public.ov(x integer, y integer, r text); public.ov(z text, r text)"},
        {R"(C.ExecuteDirect('create function amb(z varchar, out r text) language sql as ''select z''');
            C.ExecuteDirect('create function amb(z text, out r text) language sql as ''select z''');
            P.StoredProcName := 'amb'; P.ParamByName('z').AsString := 'a'; P.ExecProc;)",
         "public.amb(z character varying, r text); public.amb(z text, r text)"},
    };
    // The ov functions are created only with the first case, because a second "create function"
    // with the same signature would fail in the database this test shares.
    bool first = true;
    for (const Case& c : cases) {
        const auto [cls, text] = Failure((first ? std::string(Overloads) : std::string()) + c.Body);
        first = false;
        EXPECT_EQ(cls, "EDatabaseError") << c.Body;
        EXPECT_NE(text.find(c.Expected), std::string::npos) << cls << ": " << text;
    }
}

// The traced results are: 6 * 7 = 42. Ordered by "Name", the rows ('b', 1) and ('a', 2) put Id 2
// first. Ordered by the primary key index, Id 1 comes first. GetIndexNames gives the one index
// with a CRLF ending. DeleteRecords leaves a count of 0. The schema-qualified table, ordered by
// the lowercase 'code', has 2 rows with 5 first.
TEST_F(SqlProcedureCatalogueTest, NamesWithCapitalsAreWrittenAsTheCatalogueSpellsThem) {
    auto log = Run(R"(
  C.ExecuteDirect('create procedure "MixedProc"(a integer, inout b integer) language plpgsql as ''begin b := a * b; end''');
  C.ExecuteDirect('create table "MixedTable" ("Id" integer primary key, "Name" varchar(20))');
  C.ExecuteDirect('insert into "MixedTable" values (1, ''b''), (2, ''a'')');
  P.StoredProcName := 'MixedProc';
  P.ParamByName('a').AsInteger := 6; P.ParamByName('b').AsInteger := 7; P.ExecProc;
  Log(P.ParamByName('b').AsInteger);
  T := TSQLTable.Create(nil); T.SQLConnection := C;
  T.TableName := 'MixedTable'; T.IndexFieldNames := 'Name';
  T.Open; Log(T.FieldByName('Id').AsInteger); T.Close;
  T.IndexFieldNames := ''; T.IndexName := 'MixedTable_pkey';
  T.Open; Log(T.FieldByName('Id').AsInteger);
  T.GetIndexNames(L); Log(L.Text);
  T.Close; T.DeleteRecords;
  Q.SQL.Text := 'select count(*) from "MixedTable"'; Q.Open; Log(Q.Fields[0].AsInteger);
  C.ExecuteDirect('create schema "Other"');
  C.ExecuteDirect('create table "Other"."MixedTable" ("Code" integer)');
  C.ExecuteDirect('insert into "Other"."MixedTable" values (7), (5)');
  T.IndexName := ''; T.TableName := 'Other.MixedTable'; T.IndexFieldNames := 'code';
  T.Open; Log(T.RecordCount); Log(T.Fields[0].AsInteger);)");
    EXPECT_EQ(log, (std::vector<std::string>{"42", "2", "1", "MixedTable_pkey\r\n", "0", "2", "5"}));
}

// The function returns 39999 'x' and '!' as 40000 characters, so Copy(S, 39998, 3) is "xx!". It
// also returns the hex '00ff7f80' decoded 10000 times, 40000 bytes, where byte 2 is 255 and byte
// 40000 is 128. The procedure doubles 20000 'y' and 'z', 20001 characters, to 40002, so its last
// three characters are "yyz".
TEST_F(SqlProcedureCatalogueTest, LongOutputValuesComeBackWhole) {
    // 40,000 characters and 40,000 bytes (every byte value) from a function,
    // and a text doubled by a procedure.
    auto log = Run(R"(
  C.ExecuteDirect('create function big(out t text, out b bytea) language sql as ' +
    '''select repeat(''''x'''', 39999) || ''''!'''', decode(repeat(''''00ff7f80'''', 10000), ''''hex'''')''');
  C.ExecuteDirect('create procedure twice(inout s text) language plpgsql as ''begin s := s || s; end''');
  P.StoredProcName := 'big'; P.ExecProc;
  S := P.ParamByName('t').AsString; Log(Length(S)); Log(Copy(S, 39998, 3));
  S := P.ParamByName('b').AsBlob; Log(Length(S)); Log(Ord(S[2])); Log(Ord(S[40000]));
  P.StoredProcName := 'twice';
  P.ParamByName('s').AsString := StringOfChar('y', 20000) + 'z'; P.ExecProc;
  S := P.ParamByName('s').AsString; Log(Length(S)); Log(Copy(S, 40000, 3));)");
    EXPECT_EQ(log, (std::vector<std::string>{"40000", "xx!", "40000", "255", "128", "40002", "yyz"}));
}

// The parameter is set before the connection is first used. The expected log shows true and false
// stored and read back, flip(True) giving False, and the procedure big with 11 > 10 giving True.
TEST_F(SqlProcedureCatalogueTest, BooleansGoAsTheServersBooleanType) {
    // psqlODBC hands boolean columns over as '1'/'0' text unless told not to,
    // as a site's odbc.ini or the connection's Params may say.
    auto log = Run(R"(
  C.Params.Values['BoolsAsChar'] := '0';
  C.ExecuteDirect('create table flags (id integer, b boolean)');
  Q.SQL.Text := 'insert into flags values (:id, :b)';
  Q.ParamByName('id').AsInteger := 1; Q.ParamByName('b').AsBoolean := True; Q.ExecSQL(False);
  Q.ParamByName('id').AsInteger := 2; Q.ParamByName('b').AsBoolean := False; Q.ExecSQL(False);
  Q.SQL.Text := 'select b from flags order by id'; Q.Open;
  Log(Q.Fields[0].AsBoolean); Q.Next; Log(Q.Fields[0].AsBoolean); Q.Close;
  C.ExecuteDirect('create function flip(v boolean, out r boolean) language sql as ''select not v''');
  P.StoredProcName := 'flip';
  P.ParamByName('v').AsBoolean := True; P.ExecProc; Log(P.ParamByName('r').AsBoolean);
  C.ExecuteDirect('create procedure big(n integer, out b boolean) language plpgsql as ''begin b := n > 10; end''');
  P.StoredProcName := 'big';
  P.ParamByName('n').AsInteger := 11; P.ExecProc; Log(P.ParamByName('b').AsBoolean);)");
    EXPECT_EQ(log, (std::vector<std::string>{"True", "False", "False", "True"}));
}

} // namespace
} // namespace conversion
