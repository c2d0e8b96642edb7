// Template scripts against a real database server: the private PostgreSQL
// server of the tests, through its ODBC driver.
#include "conversion/ServiceHost.h"
#include "conversion/scripts/ScriptFileNames.h"
#include "platform/script/ScriptError.h"
#include "platform/sql/OdbcConfiguration.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchFolder.h"
#include "support/SqlScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace conversion {
namespace {

// Drops every log line. The tests use only its PathMap, where drive T maps to a scratch folder and
// the scripts' "T:\" files appear.
class TestService : public TServiceHost {
public:
    void WriteLog(int, const std::string&) override {}
};

// SetUp skips the test when the server cannot be used. values carries the names that the script
// reads as identifiers.
class PostgresScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!database.SkipReason().empty())
            GTEST_SKIP() << database.SkipReason();
        // Each key of values becomes a script identifier: Script's prefix reads DriverPath, Server
        // and Db.
        values["DriverPath"] = testsupport::PostgresOdbcDriver();
        values["Server"] = testsupport::PostgresSocketFolder();
        values["Db"] = database.Name();
    }
    // body runs with C connected through the driver and Q a query on it.
    std::vector<std::string> Run(const std::string& body) { return testsupport::RunSqlScript(Script(body), values); }
    // The prefix connects C through the driver itself, with an empty ConnectionName, binds Q to C
    // and makes L. The body follows and "end." closes the program, so every body may use any of
    // the declared variables.
    std::string Script(const std::string& body) {
        return R"(
var C, Q, P, T, M, L, S, D: Variant; I: Integer; B: String;
begin
  C := TSQLConnection.Create(nil);
  C.ConnectionName := '';
  C.DriverName := DriverPath;
  C.Params.Values['HostName'] := Server;
  C.Params.Values['Port'] := '5432';
  C.Params.Values['Database'] := Db;
  C.Params.Values['User_Name'] := 'impaginex';
  Q := TSQLQuery.Create(nil);
  Q.SQLConnection := C;
  L := TStringList.Create;
)" + body + "\nend.";
    }
    // Each test gets its own database, and its name is what Db reads.
    testsupport::PostgresTestDatabase database;
    std::map<std::string, std::string> values;
};

// add_tax has two inputs and two outputs, so ParamCount is 4, and 80 at rate 0.25 gives total 100
// and tax 20. Each new StoredProcName brings that routine's parameters, and add_one's inout b
// comes back as 5 + 7 = 12. An out parameter logs ParamType 2 and the inout one logs 3. The
// set-returning big_orders opens as a dataset of 4 and 5, with no second result set.
TEST_F(PostgresScriptTest, StoredProcedureTakesInputAndHandsBackOutput) {
    auto log = Run(R"(
  C.ExecuteDirect('create function add_tax(amount numeric, rate numeric, out total numeric, out tax numeric) ' +
    'language sql as ''select amount * (1 + rate), amount * rate''');
  C.ExecuteDirect('create function big_orders(low integer) returns table (id integer) ' +
    'language sql as ''select g from generate_series(1, 5) g where g >= low''');
  P := TSQLStoredProc.Create(nil);
  P.SQLConnection := C;
  P.StoredProcName := 'add_tax';
  Log(P.ParamCount);
  P.ParamByName('amount').AsFloat := 80;
  P.ParamByName('rate').AsFloat := 0.25;
  P.ExecProc;
  Log(P.ParamByName('total').AsFloat); Log(P.ParamByName('tax').AsFloat);
  Log(P.ParamByName('tax').ParamType);
  C.ExecuteDirect('create procedure add_one(a integer, inout b integer) language plpgsql as ''begin b := a + b; end''');
  P.StoredProcName := 'add_one';
  P.ParamByName('a').AsInteger := 5;
  P.ParamByName('b').AsInteger := 7;
  P.ExecProc;
  Log(P.ParamByName('b').AsInteger); Log(P.ParamByName('b').ParamType);
  P.StoredProcName := 'big_orders';
  P.ParamByName('low').AsInteger := 4;
  P.Open;
  while not P.Eof do begin Log(P.Fields[0].AsInteger); P.Next; end;
  Log(P.NextRecordSet = nil);)");
    EXPECT_EQ(log, (std::vector<std::string>{"4", "100", "20", "2", "12", "3", "4", "5", "True"}));
}

// ExecProc with an input left without a value raises an error that leaves the script as a
// TScriptError naming the parameter. Reaching ADD_FAILURE means no error came.
TEST_F(PostgresScriptTest, AProcedureInputWithoutValueIsRefusedByName) {
    try {
        Run(R"(
  C.ExecuteDirect('create function twice(n integer) returns integer language sql as ''select 2 * n''');
  P := TSQLStoredProc.Create(nil);
  P.SQLConnection := C;
  P.StoredProcName := 'twice';
  P.ExecProc;)");
        ADD_FAILURE() << "no error";
    } catch (const platform::script::TScriptError& error) {
        EXPECT_NE(error.Text().find("No value for parameter 'n'"), std::string::npos) << error.Text();
    }
}

// Field names come in column order, and L.Text ends each with CRLF. The index list holds the
// primary key's index too, and GetKeyFieldNames answers 1 with "id". SetSchemaInfo with kind 4 and
// table 'orders' opens 3 rows, whose first field reads "id".
TEST_F(PostgresScriptTest, MetadataListsComeFromTheCatalogue) {
    auto log = Run(R"(
  C.ExecuteDirect('create table orders (id integer primary key, customer varchar(40), placed date)');
  C.ExecuteDirect('create index orders_by_customer on orders (customer)');
  C.ExecuteDirect('create function order_count() returns bigint language sql as ''select count(*) from orders''');
  C.GetTableNames(L, '', False); Log(L.IndexOf('orders') >= 0);
  C.GetFieldNames('orders', L); Log(L.Text);
  C.GetIndexNames('orders', L); Log(L.IndexOf('orders_by_customer') >= 0); Log(L.IndexOf('orders_pkey') >= 0);
  C.GetProcedureNames(L); Log(L.IndexOf('order_count') >= 0);
  T := TSQLTable.Create(nil);
  T.SQLConnection := C;
  T.TableName := 'orders';
  Log(T.GetKeyFieldNames(L)); Log(L.Text);
  Q.SetSchemaInfo(4, 'orders', '', '');
  Q.Open; Log(Q.RecordCount); Log(Q.Fields[0].AsString);)");
    EXPECT_EQ(log, (std::vector<std::string>{"True", "id\r\ncustomer\r\nplaced\r\n", "True", "True", "True",
                                             "1", "id\r\n", "3", "id"}));
}

// ExecSQL answers the 1 row inserted. The .75 fraction of the day serial reads back as 18:00,
// which is after the .5 filter, and the date column reads back with no time. The server computes
// day + 1, which reads as the next day, and 1234.56 doubled logs 2469.12.
TEST_F(PostgresScriptTest, DatesAndNumericsRoundTrip) {
    auto log = Run(R"(
  C.ExecuteDirect('create table visits (day date, at timestamp, amount numeric(12,2))');
  Q.SQL.Text := 'insert into visits values (:day, :at, :amount)';
  Q.ParamByName('day').AsDateTime := 46081;
  Q.ParamByName('at').AsDateTime := 46081.75;
  Q.ParamByName('amount').AsFloat := 1234.56;
  Log(Q.ExecSQL(False));
  Q.SQL.Text := 'select day, at, amount, day + 1 as next_day from visits where at > :after';
  Q.ParamByName('after').AsDateTime := 46081.5;
  Q.Open;
  Log(Q.FieldByName('day').AsDateTime);
  Log(FormatDateTime('dd/mm/yyyy hh:nn', Q.FieldByName('at').AsDateTime));
  Log(Q.FieldByName('at').AsString);
  Log(Q.FieldByName('amount').AsFloat * 2);
  Log(FormatDateTime('yyyy-mm-dd', Q.FieldByName('next_day').AsDateTime));)");
    EXPECT_EQ(log, (std::vector<std::string>{"1", "28/02/2026", "28/02/2026 18:00", "28/02/2026 18:00:00",
                                             "2469.12", "2026-03-01"}));
}

// B holds a NUL, byte 255, 'A', CR and LF, and all five bytes survive bytea whole. Read(B, 2)
// answers 2 and leaves byte 255 second. The TSQLBlobStream set at position 2 asks for 10 bytes,
// but only the last three, "A\r\n", remain.
TEST_F(PostgresScriptTest, BlobsRoundTripAsBytes) {
    auto log = Run(R"(
  C.ExecuteDirect('create table pictures (id integer, data bytea)');
  Q.SQL.Text := 'insert into pictures values (1, :data)';
  B := Chr(0) + Chr(255) + 'A' + Chr(13) + Chr(10);
  Q.ParamByName('data').AsBlob := B;
  Q.ExecSQL(False);
  Q.SQL.Text := 'select data from pictures';
  Q.Open;
  Log(Q.Fields[0].AsString = B);
  S := Q.CreateBlobStream(Q.Fields[0], 0);
  Log(S.Size);
  I := S.Read(B, 2);
  Log(I); Log(Ord(Copy(B, 2, 1)));
  S := TSQLBlobStream.Create(Q.FieldByName('data'), 0);
  S.Position := 2;
  S.Read(B, 10);
  Log(B);)");
    EXPECT_EQ(log, (std::vector<std::string>{"True", "5", "2", "255", "A\r\n"}));
}

// Setting SQL.Text on an open query drops its rows, so the next Open runs the new text: 2 rows,
// then 1 row holding 2. SQL.Add appends a line, making the condition n > 1 and n > 5, which
// matches no row.
TEST_F(PostgresScriptTest, ChangingTheSqlOfAnOpenQueryDropsItsRows) {
    auto log = Run(R"(
  C.ExecuteDirect('create table a (n integer)');
  C.ExecuteDirect('insert into a values (1), (2)');
  Q.SQL.Text := 'select n from a order by n';
  Q.Open; Log(Q.RecordCount);
  Q.SQL.Text := 'select n from a where n > 1';
  Q.Open; Log(Q.RecordCount); Log(Q.Fields[0].AsInteger);
  Q.SQL.Add('and n > 5');
  Q.Open; Log(Q.RecordCount);)");
    EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "2", "0"}));
}

TEST_F(PostgresScriptTest, TableReadsDetailRowsOfTheMasterRow) {
    auto log = Run(R"(
  C.ExecuteDirect('create table customers (id integer primary key, name varchar(20))');
  C.ExecuteDirect('create table lines (customer integer, line integer, item varchar(20))');
  C.ExecuteDirect('create index lines_by_customer on lines (customer, line)');
  C.ExecuteDirect('insert into customers values (1, ''Rossi''), (2, ''Bianchi'')');
  C.ExecuteDirect('insert into lines values (1, 2, ''b''), (1, 1, ''a''), (2, 1, ''c'')');
  Q.SQL.Text := 'select id from customers order by id';
  Q.Open;
  D := TDataSource.Create(nil);
  D.DataSet := Q;
  T := TSQLTable.Create(nil);
  T.SQLConnection := C;
  T.TableName := 'lines';
  T.IndexName := 'lines_by_customer';
  T.MasterSource := D;
  T.MasterFields := 'id';
  T.Open;
  Log(T.IndexFieldCount); Log(T.IndexFields[1].FieldName);
  while not T.Eof do begin Log(T.FieldByName('item').AsString); T.Next; end;
  Q.Next;
  Log(T.RecordCount); Log(T.FieldByName('item').AsString);
  T.IndexFields[1] := T.FieldByName('item');
  Log(T.IndexFieldNames);
  T.MasterSource := nil;
  T.DeleteRecords;
  T.Open; Log(T.RecordCount);)");
    EXPECT_EQ(log, (std::vector<std::string>{"2", "line", "a", "b", "1", "c", "customer;item", "0"}));
}

// MaxTraceCount 2 keeps the first two statements and drops "select 3", and SaveToFile and
// LoadFromFile go through drive T. Once AutoSave is set with no limit, "select 4" joins the two
// loaded lines and the whole list is written to auto.txt. The password set on the connection never
// appears in that file.
TEST_F(PostgresScriptTest, TraceMonitorKeepsTheStatementsAndFilesThemThroughTheDriveTable) {
    testsupport::ScratchFolder folder;
    TestService service;
    service.PathMap.Add("T", folder.Path());
    auto log = Run(R"(
  M := TSQLMonitor.Create(nil);
  M.SQLConnection := C;
  M.Active := True;
  M.MaxTraceCount := 2;
  C.Params.Values['Password'] := 'Secret42';
  C.ExecuteDirect('select 1');
  C.ExecuteDirect('select 2');
  C.ExecuteDirect('select 3');
  Log(M.TraceCount); Log(M.TraceList.Strings[1]);
  M.SaveToFile('T:\trace.txt');
  M.TraceList.Clear;
  M.LoadFromFile('T:\trace.txt');
  Log(M.TraceCount);
  M.FileName := 'T:\auto.txt'; M.AutoSave := True; M.MaxTraceCount := -1;
  C.ExecuteDirect('select 4');)");
    EXPECT_EQ(log, (std::vector<std::string>{"2", "select 2", "2"}));
    // Binary mode keeps the CRLF line ends, which the comparison includes.
    std::ifstream saved(folder / "trace.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "select 1\r\nselect 2\r\n");
    std::ifstream autoSaved(folder / "auto.txt", std::ios::binary);
    std::string autoText((std::istreambuf_iterator<char>(autoSaved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(autoText, "select 1\r\nselect 2\r\nselect 4\r\n");
    EXPECT_EQ(autoText.find("Secret42"), std::string::npos);
}

// Navigation through the records of an open query, each case from the first
// of the three records.
TEST_F(PostgresScriptTest, DataSetNavigationAndSearches) {
    // Every case's script repeats this setup with a connection of its own, so each case starts on
    // record 1 of 3. A temporary table ends with its session, so the next case can create it
    // again.
    const std::string setup = R"(
  C.ExecuteDirect('create temporary table people (id integer, name varchar(20))');
  C.ExecuteDirect('insert into people values (1, ''Anna''), (2, ''Bruno''), (3, ''Carla'')');
  Q.SQL.Text := 'select id, name from people order by id';
  Q.Open;
)";
    struct Case {
        const char* Body;
        std::vector<std::string> Log;
    };
    // From record 3, Next sets Eof and keeps RecNo 3, and Last sets Eof too. Locate matches case
    // and the whole value unless options say otherwise, and leaves the cursor where it was on a
    // miss. Lookup does not move the cursor and answers Null on a miss. MoveBy answers the rows
    // actually moved: from record 2, 5 moves 1 to record 3, and then -9 moves -2 to record 1.
    // After Close, FieldDefs still counts 2.
    const Case cases[] = {
        {"Log(Q.RecordCount); Log(Q.RecNo); Log(Q.Bof); Log(Q.Eof);", {"3", "1", "True", "False"}},
        {"Q.Next; Q.Next; Log(Q.RecNo); Log(Q.Eof); Q.Next; Log(Q.RecNo); Log(Q.Eof); "
         "Log(Q.FieldByName('name').AsString);",
         {"3", "False", "3", "True", "Carla"}},
        {"Q.Prior; Log(Q.Bof); Q.Last; Log(Q.Eof); Log(Q.RecNo); Q.Prior; Log(Q.Eof); Log(Q.RecNo); Log(Q.Bof);",
         {"True", "True", "3", "False", "2", "False"}},
        {"Q.Last; Q.First; Log(Q.Bof); Log(Q.Eof); Log(Q.Fields[1].AsString);", {"True", "False", "Anna"}},
        {"Log(Q.Locate('name', 'Bruno', [])); Log(Q.RecNo); Log(Q.Locate('name', 'carla', [])); Log(Q.RecNo);",
         {"True", "2", "False", "2"}},
        {"Log(Q.Locate('name', 'carla', [loCaseInsensitive])); Log(Q.RecNo); "
         "Log(Q.Locate('name', 'BR', [loCaseInsensitive, loPartialKey])); Log(Q.FieldValues['id']);",
         {"True", "3", "True", "2"}},
        {"Log(Q.Locate('id;name', [3, 'Carla'], [])); Log(Q.RecNo); Log(Q.Locate('id', 2, [])); Log(Q['name']);",
         {"True", "3", "True", "Bruno"}},
        {"Log(Q.Lookup('id', 3, 'name')); Log(Q.RecNo); Log(VarIsNull(Q.Lookup('id', 9, 'name')));",
         {"Carla", "1", "True"}},
        {"Q.RecNo := 2; Log(Q['name']); Log(Q.MoveBy(5)); Log(Q.RecNo); Log(Q.MoveBy(-9)); Log(Q.Bof); "
         "Log(Q.RecNo);",
         {"Bruno", "1", "3", "-2", "True", "1"}},
        {"D := Q.FieldValues['id;name']; Log(D[0]); Log(D[1]);", {"1", "Anna"}},
        {"Q.Next; S := Q.Bookmark; Q.Last; Q.Bookmark := S; Log(Q.RecNo); Log(Q.BookmarkValid(Q.GetBookmark)); "
         "Log(Q.BookmarkValid(7));",
         {"2", "True", "False"}},
        {"Log(Q.FindLast); Log(Q.RecNo); Log(Q.FindNext); Log(Q.Found); Log(Q.FindFirst);",
         {"True", "3", "False", "False", "True"}},
        {"Q.GetFieldNames(L); Log(L.Text); Log(Q.FieldCount); Log(Q.FieldDefs.Count); "
         "Log(Q.FieldDefs.Items[1].Name); Log(Q.State = dsBrowse); Q.Close; Log(Q.State = dsInactive); "
         "Log(Q.FieldDefs.Count);",
         {"id\r\nname\r\n", "2", "2", "name", "True", "True", "2"}},
        {"try Q.FieldByName('nope'); except on E: EDatabaseError do Log(E.Message); end;",
         {"Field 'nope' not found"}},
        {"try Q.Edit; except on E: EDatabaseError do Log(E.Message); end; "
         "try Q.Fields[0].AsInteger := 5; except on E: EDatabaseError do Log(E.Message); end; Log(Q.CanModify);",
         {"Cannot modify a read-only dataset", "Dataset not in edit or insert mode", "False"}},
        {"Q.Close; try Q.Next; except on E: EDatabaseError do Log(E.Message); end; Log(Q.IsEmpty);",
         {"Cannot perform this operation on a closed dataset", "True"}},
    };
    // A failing case prints its body after the mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(Run(setup + c.Body), c.Log) << c.Body;
}

// Each column type becomes its field class, and reads as the class library
// reads it, with the program's formats.
TEST_F(PostgresScriptTest, FieldsAreOfTheirColumnsKindAndReadAsText) {
    // The PostgreSQL driver hands booleans over as booleans only when asked.
    const std::string setup = R"(
  C.Params.Values['BoolsAsChar'] := '0';
  C.ExecuteDirect('create temporary table kinds (i integer, s smallint, g bigint, n numeric(10,2), f double precision, ' +
    'v varchar(10), b boolean, d date, tm time, ts timestamp, mid timestamp, by bytea, x varchar(10))');
  C.ExecuteDirect('insert into kinds values (42, -7, 9000000000, 1234.5, 0.1, ''abc'', true, ''2024-02-29'', ' +
    '''13:45:10'', ''2024-02-29 13:45:10'', ''2024-02-29'', ''\x00ff'', null)');
  Q.SQL.Text := 'select * from kinds';
  Q.Open;
)";
    // The loop expects Text to read the same as AsString for every kind.
    struct Case {
        const char* Field;
        const char* ClassName;
        const char* AsString;
        const char* DisplayText;
    };
    // The bigint column g still maps to TIntegerField, yet it keeps 9000000000 whole. A timestamp
    // with no time part reads as the date alone, and a null varchar reads empty.
    const Case cases[] = {
        {"i", "TIntegerField", "42", "42"},
        {"s", "TSmallintField", "-7", "-7"},
        {"g", "TIntegerField", "9000000000", "9000000000"},
        {"n", "TBCDField", "1234.5", "1234.5"},
        {"f", "TFloatField", "0.1", "0.1"},
        {"v", "TStringField", "abc", "abc"},
        {"d", "TDateField", "29/02/2024", "29/02/2024"},
        {"tm", "TTimeField", "13:45:10", "13:45:10"},
        {"ts", "TDateTimeField", "29/02/2024 13:45:10", "29/02/2024 13:45:10"},
        {"mid", "TDateTimeField", "29/02/2024", "29/02/2024"},
        {"x", "TStringField", "", ""},
    };
    for (const Case& c : cases) {
        // Each field is read in a script of its own, after the setup.
        const std::string field = std::string("Q.FieldByName('") + c.Field + "')";
        EXPECT_EQ(Run(setup + "Log(" + field + ".ClassName); Log(" + field + ".AsString); Log(" + field +
                      ".DisplayText); Log(" + field + ".Text);"),
                  (std::vector<std::string>{c.ClassName, c.AsString, c.DisplayText, c.AsString}))
            << c.Field;
    }
    // Formats and conversions a field kind has.
    EXPECT_EQ(Run(setup + R"(
  Q.FieldByName('n').DisplayFormat := '#,##0.00'; Log(Q.FieldByName('n').DisplayText); Log(Q.FieldByName('n').Text);
  Q.FieldByName('n').EditFormat := '0.000'; Log(Q.FieldByName('n').Text);
  Log(Q.FieldByName('b').ClassName); Log(Q.FieldByName('b').AsString); Log(Q.FieldByName('b').AsBoolean);
  Log(Q.FieldByName('n').AsCurrency * 2); Log(Q.FieldByName('i').AsFloat / 8);
  Q.FieldByName('d').DisplayFormat := 'dd mmm yyyy'; Log(Q.FieldByName('d').DisplayText);
  Log(FormatDateTime('yyyy-mm-dd hh:nn', Q.FieldByName('ts').AsDateTime));
  Log(VarType(Q.FieldByName('d').Value) = varDate); Log(VarType(Q.FieldByName('ts').AsDateTime) = varDate);
  Log(Q.FieldByName('mid').Value); Log(Round((Q.FieldByName('ts').AsDateTime - Q.FieldByName('d').Value) * 86400));
  Log(Q.FieldByName('x').IsNull); Log(Q.FieldByName('x').AsInteger); Log(Q.FieldByName('v').Size > 0);
  try Log(Q.FieldByName('d').AsInteger); except on E: EDatabaseError do Log(E.Message); end;
  Log(Q.FieldByName('by').IsBlob); Log(Q.FieldByName('i').DataType = ftInteger);
  Log(Q.FieldByName('d').DataType = ftDate);)"),
              (std::vector<std::string>{"1.234.50", "1.234.50", "1234.500", "TBooleanField", "True", "True", "2469", "5.25", "29 feb 2024", "2024-02-29 13:45",
                                        "True", "True", "29/02/2024", "49510", "True", "0", "True", "Cannot access field 'd' as type Integer", "True",
                                        "True", "True"}));
}

// A failing statement raises EDatabaseError with the server's message.
TEST_F(PostgresScriptTest, SqlFailuresAreDatabaseErrors) {
    // The server's message names the missing table, and a failing ExecuteDirect raises
    // EDatabaseError itself rather than a subclass. A named parameter with no value is refused by
    // name.
    EXPECT_EQ(Run(R"(
  try
    Q.SQL.Text := 'select * from no_such_table';
    Q.Open;
  except
    on E: EDatabaseError do Log(Pos('no_such_table', E.Message) > 0);
  end;
  try
    C.ExecuteDirect('insert into nowhere values (1)');
  except
    on E: EDatabaseError do Log(E.ClassName);
  end;
  Q.SQL.Text := 'select :missing';
  try Q.Open; except on E: EDatabaseError do Log(E.Message); end;)"),
              (std::vector<std::string>{"True", "EDatabaseError", "No value for parameter 'missing'"}));
    // A connection that fails keeps its password out of the message.
    EXPECT_EQ(Run(R"(
  C.Params.Values['Database'] := 'no_such_database';
  C.Params.Values['Password'] := 'Secret42';
  try C.Open; except on E: EDatabaseError do Log(Pos('Secret42', E.Message) = 0); end;)"),
              (std::vector<std::string>{"True"}));
}

// A BLOB saved through the drive table and read back byte for byte.
TEST_F(PostgresScriptTest, BlobFieldSavesToAMappedDrive) {
    // The 256 bytes, 0 to 255, that the script also builds, compared with both saved files.
    testsupport::ScratchFolder folder;
    TestService service;
    service.PathMap.Add("T", folder.Path());
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    std::vector<std::string> log;
    // This form of RunSqlScript fills log and maps each file name through MapScriptFileName, so
    // the "T:\" names reach the folder added to PathMap.
    testsupport::RunSqlScript(Script(R"(
  C.ExecuteDirect('create table pictures (id integer, data bytea)');
  Q.SQL.Text := 'insert into pictures values (1, :data)';
  B := '';
  for I := 0 to 255 do B := B + Chr(I);
  Q.ParamByName('data').AsBlob := B;
  Q.ExecSQL(False);
  Q.SQL.Text := 'select data from pictures';
  Q.Open;
  Log(Q.Fields[0].ClassName);
  Q.FieldByName('data').SaveToFile('T:\blob.bin');
  Log(Q.FieldByName('data').BlobSize);
  Log(Q.FieldByName('data').DisplayText);
  S := Q.CreateBlobStream(Q.FieldByName('data'), bmRead);
  Log(S is TMemoryStream);
  S.SaveToFile('T:\stream.bin');
  M := TMemoryStream.Create;
  M.LoadFromFile('T:\blob.bin');
  B := '';
  Log(M.Read(B, 1000));
  Log(B = Q.FieldByName('data').AsString);)"),
                              values, log, [](const std::string& name) { return MapScriptFileName(name); });
    // The field is a TBlobField of 256 bytes that displays as "(BLOB)", and a read stream comes as
    // a TMemoryStream. Read, asked for 1000 bytes, answers the 256 there are.
    EXPECT_EQ(log, (std::vector<std::string>{"TBlobField", "256", "(BLOB)", "True", "256", "True"}));
    for (const char* name : {"blob.bin", "stream.bin"}) {
        std::ifstream saved(folder / name, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, bytes) << name;
    }
}

// The ODBC configuration of a site, in a folder of its own: the driver
// manager reads it from the first ODBC call of the process on, so it is set
// before the test database is made.
struct SiteOdbcConfiguration {
    // odbc.ini declares the data source AS400 on the driver "PostgreSQL Test", which odbcinst.ini
    // resolves to the test driver, and its Database names a database that does not exist.
    // ODBCSYSINI names the folder of odbcinst.ini and ODBCINI the data-source file. The 1 given to
    // setenv overwrites any value already set.
    SiteOdbcConfiguration() {
        std::ofstream(folder / "odbc.ini")
            << "[AS400]\nDriver = PostgreSQL Test\nServername = " << testsupport::PostgresSocketFolder()
            << "\nPort = 5432\nDatabase = no_such_database\n";
        std::ofstream(folder / "odbcinst.ini")
            << "[PostgreSQL Test]\nDriver = " << testsupport::PostgresOdbcDriver() << "\n";
        ::setenv("ODBCSYSINI", folder.Path().c_str(), 1);
        ::setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
    }
    // Removes both variables when the fixture is destroyed.
    ~SiteOdbcConfiguration() {
        ::unsetenv("ODBCSYSINI");
        ::unsetenv("ODBCINI");
    }
    // Members are built before the constructor body runs, so folder exists when the files are
    // written into it.
    testsupport::ScratchFolder folder;
};

// Bases are built in the order listed, so the files and variables are in place before
// PostgresScriptTest and its database are constructed.
class PostgresDataSourceTest : public SiteOdbcConfiguration, public PostgresScriptTest {
protected:
    // After the server check, the test is skipped unless the driver manager's data-source file is
    // this fixture's odbc.ini.
    void SetUp() override {
        PostgresScriptTest::SetUp();
        if (platform::sql::OdbcDataSourceFile() != folder / "odbc.ini")
            GTEST_SKIP() << "this process read its ODBC configuration before the test could set it: run the "
                            "test in a process of its own (ctest does)";
    }
};

// A site names its database as a data source of the ODBC configuration; the
// preset connection "AS400" reaches it with no driver of its own, and the
// parameters of the script override the data source's.
TEST_F(PostgresDataSourceTest, ConnectionNamedAfterADataSourceConnectsThroughIt) {
    // The script lists AS400 as the only connection, none for another driver, and the test driver,
    // and it reports the two ini files. The script's own Database overrides the data source's, so
    // the query returns the test database. After Params.Clear, LoadParamsFromIniFile('') brings
    // back the data source's database, and the final Open fails on it.
    std::vector<std::string> log;
    std::string failure;
    try {
        testsupport::RunSqlScript(R"(
var C, Q, L: Variant;
begin
  L := TStringList.Create;
  GetConnectionNames(L, '', False); Log(L.Text);
  GetConnectionNames(L, 'Other Driver', False); Log(L.Count);
  GetDriverNames(L, False); Log(L.Text);
  Log(GetConnectionRegistryFile(False)); Log(GetDriverRegistryFile(False));
  RegisterDbXpressLib(nil);
  C := TSQLConnection.Create(nil);
  C.Params.Values['Database'] := Db;
  C.Params.Values['User_Name'] := 'impaginex';
  C.Params.Values['Password'] := 'Secret42';
  Q := TSQLQuery.Create(nil);
  Q.SQLConnection := C;
  Q.SQL.Text := 'select current_database()';
  Q.Open;
  Log(Q.Fields[0].AsString);
  C.Close;
  C.Params.Clear;
  C.LoadParamsFromIniFile('');
  Log(C.Params.Values['Database']);
  C.Params.Values['User_Name'] := 'impaginex';
  C.Params.Values['Password'] := 'Secret42';
  C.Open;
end.)",
                                  values, log);
    } catch (const platform::script::TScriptError& error) {
        // The error of the final Open ends the script and is caught here, while log keeps what was
        // logged before it.
        failure = error.Text();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"AS400\r\n", "0", "PostgreSQL Test\r\n", folder / "odbc.ini",
                                             folder / "odbcinst.ini", database.Name(), "no_such_database"}));
    // The data source's own database does not exist: the error says so,
    // and keeps the password out.
    EXPECT_NE(failure.find("no_such_database"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("Secret42"), std::string::npos) << failure;
}

} // namespace
} // namespace conversion
