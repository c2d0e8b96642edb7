// The fields of the database unit read as the class library reads them:
// each kind's text, display text and conversions, on a data set of records
// held in memory.
#include "conversion/scripts/db/DbDataSet.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptProgram.h"
#include "support/SqlScriptRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace conversion {
namespace {

using platform::script::TVariant;

// One record of the given columns and values.
class TOneRecord : public TDbDataSet {
public:
    std::vector<TDbColumn> Columns;
    TDbRecord Values;

protected:
    void OpenCursor(std::vector<TDbColumn>& columns, std::vector<TDbRecord>& records) override {
        columns = Columns;
        records = {Values};
    }
};

// Runs body with D an open data set of one record of one column F.
std::vector<std::string> RunOnField(TFieldType type, TVariant value, const std::string& body) {
    // Each call builds its own data set, so a case's property changes (Precision, DisplayFormat,
    // ReadOnly and so on) never reach the next case.
    TOneRecord dataSet;
    // Column F takes the case's field type; the name is what the script's D.Fields[0] returns and
    // what the error texts quote, as in "Cannot access field 'F' as type Boolean".
    dataSet.Columns = {{"F", type, 0, false}};
    // The one value fills the only column of the only record, so the field reads this value
    // without any move of the cursor.
    dataSet.Values = {std::move(value)};
    // The set is opened before the script runs, so D.Fields[0] is there on the first statement; it
    // stays browsing, which is why a plain write to F.AsInteger is expected to fail with "Dataset
    // not in edit or insert mode".
    dataSet.Open();
    std::vector<std::string> log;
    platform::script::TScriptProgram program(testsupport::SqlScriptRegistry());
    // The body goes between the assignment of F and "end.", so every case body must be a run of
    // statements, each ending in a semicolon.
    program.SetSource("var F: Variant; begin F := D.Fields[0]; " + body + " end.");
    // Only two names are answered here: Log with one argument appends its text, and D hands back
    // the local data set. Any other name leaves done unset, so the interpreter resolves it; Log
    // with another argument count is also left to it.
    program.OnGetValue = [&](platform::script::TScriptProgram&, const std::string& name, TVariant& result,
                             std::span<TVariant> args, bool& done) {
        if (name == "Log" && args.size() == 1) {
            log.push_back(args[0].AsText());
            done = true;
        } else if (name == "D") {
            // The object wraps a pointer to dataSet, a local that lives only until RunOnField
            // returns, which is after Run has finished.
            result = TVariant::Object(&dataSet);
            done = true;
        }
    };
    // A script error does not end the test: its class name and text become the last log line,
    // after anything logged before it. For example, the "12x" case logs "EConvertError: '12x' is
    // not a valid integer value".
    try {
        program.Run();
    } catch (const platform::script::TScriptError& error) {
        log.push_back(error.ClassName() + ": " + error.Text());
    }
    return log;
}

// Each case gives a field type, its value, a script body and the exact log lines in order. For
// example, a Float of 1234.5678 with Precision 4 displays "1235", and AsInteger rounds the same
// value to 1235.
TEST(DbFieldText, EachKindReadsAsTheClassLibraryReadsIt) {
    struct Case {
        TFieldType Type;
        TVariant Value;
        const char* Body;
        std::vector<std::string> Log;
    };
    const Case cases[] = {
        {TFieldType::Float, TVariant(1234.5678), "Log(F.AsString); Log(F.DisplayText); F.Precision := 4; Log(F.DisplayText);",
         {"1234.5678", "1234.5678", "1235"}},
        {TFieldType::Float, TVariant(1234.5678), "F.Currency := True; Log(F.DisplayText); Log(F.Text); Log(F.AsInteger);",
         {"\x80 1.234.57", "1234.5678", "1235"}},
        {TFieldType::Currency, TVariant(-2.5), "Log(F.ClassName); Log(F.DisplayText); Log(F.AsCurrency);",
         {"TCurrencyField", "-\x80 2.50", "-2.5"}},
        {TFieldType::BCD, TVariant(0.123456), "Log(F.ClassName); Log(F.AsCurrency); Log(F.AsString);",
         {"TBCDField", "0.1235", "0.123456"}},
        {TFieldType::Integer, TVariant(7), "F.DisplayFormat := '000'; Log(F.DisplayText); Log(F.Text); F.EditFormat := '0.0'; Log(F.Text);",
         {"007", "007", "7.0"}},
        {TFieldType::Boolean, TVariant(false), "Log(F.AsString); F.DisplayValues := 'Si;No'; Log(F.DisplayText); Log(F.AsInteger);",
         {"False", "No", "0"}},
        {TFieldType::String, TVariant("Yes"), "Log(F.AsBoolean); Log(F.DisplayText); Log(F.DataSize);", {"True", "Yes", "21"}},
        {TFieldType::String, TVariant("12x"), "Log(F.AsInteger);", {"EConvertError: '12x' is not a valid integer value"}},
        {TFieldType::Memo, TVariant("line"), "Log(F.ClassName); Log(F.AsString); Log(F.DisplayText); Log(F.Text); Log(F.BlobSize);",
         {"TMemoField", "line", "(MEMO)", "line", "4"}},
        {TFieldType::Memo, TVariant::Null(), "Log(F.DisplayText); Log(F.IsNull);", {"(memo)", "True"}},
        {TFieldType::Graphic, TVariant("\x89PNG"), "Log(F.ClassName); Log(F.DisplayText); Log(F.IsBlob);",
         {"TGraphicField", "(GRAPHIC)", "True"}},
        {TFieldType::Date, TVariant::FromDate(45351), "Log(F.ClassName); Log(F.AsString); Log(F.AsFloat);",
         {"TDateField", "29/02/2024", "45351"}},
        {TFieldType::Time, TVariant::FromDate(0.75), "Log(F.AsString); F.DisplayFormat := 'hh.nn'; Log(F.DisplayText);",
         {"18:00:00", "18.00"}},
        {TFieldType::DateTime, TVariant::FromDate(45351.5), "Log(F.AsString); Log(VarType(F.Value) = varDate);",
         {"29/02/2024 12:00:00", "True"}},
        {TFieldType::DateTime, TVariant::FromDate(45351.5), "Log(F.AsBoolean);",
         {"EDatabaseError: Cannot access field 'F' as type Boolean"}},
        {TFieldType::Integer, TVariant(3), "F.AsInteger := 4;", {"EDatabaseError: Dataset not in edit or insert mode"}},
        {TFieldType::Integer, TVariant(3), "F.ReadOnly := True; F.DisplayLabel := 'Qty'; F.AsInteger := 4;",
         {"EDatabaseError: Field 'Qty' cannot be modified"}},
    };
    // The body is streamed into the failure message, so a mismatch names its case.
    for (const Case& c : cases)
        EXPECT_EQ(RunOnField(c.Type, c.Value, c.Body), c.Log) << c.Body;
}

// A field made with a nil owner and never attached to a data set reads 0 for Size and FieldNo.
// Reading its value raises an EDatabaseError that quotes FieldName 'Qty', and GetData is refused
// with a fixed message.
TEST(DbFieldText, AFieldWithoutDataSetSaysSo) {
    EXPECT_EQ(testsupport::RunSqlScript(R"(
var F: Variant;
begin
  F := TIntegerField.Create(nil);
  F.FieldName := 'Qty';
  Log(F.DataType = ftInteger); Log(F.Size); Log(F.FieldNo);
  try Log(F.AsInteger); except on E: EDatabaseError do Log(E.Message); end;
  try F.GetData(0); except on E: Exception do Log(E.Message); end;
end.)"),
              (std::vector<std::string>{"True", "0", "0", "Field 'Qty' has no dataset",
                                        "TField.GetData is not available to scripts on this system: it copies the "
                                        "value into a raw memory buffer"}));
}

// Name lookups in TFieldDefs ignore case, so 'name' is found at index 1, and adding 'ID' next to
// 'Id' is rejected as a duplicate. TFieldDef.Create given the list adds itself to it, making Count
// 2. FindIndexForFields finds 'ByName' for 'name', but raises for 'Id', the second field of that
// index. A data source over an unopened query reports dsInactive.
TEST(DbFieldText, DefinitionListsAndDataSources) {
    EXPECT_EQ(testsupport::RunSqlScript(R"(
var L, I, S, Q, C: Variant;
begin
  L := TFieldDefs.Create(nil);
  L.Add('Id', ftInteger, 0, True);
  TFieldDef.Create(L, 'Name', ftString, 30, False, 2);
  Log(L.Count); Log(L.IndexOf('name')); Log(L.Find('Name').Size); Log(L.Items[1].FieldClass.ClassName); Log(L.Items[1].FieldClass = TStringField);
  try L.Add('ID', ftInteger, 0, False); except on E: EDatabaseError do Log(E.Message); end;
  I := TIndexDefs.Create(nil);
  I.Add('ByName', 'Name;Id', [ixUnique, ixCaseInsensitive]);
  Log(I[0].Options); Log(I.FindIndexForFields('name').Name); Log(I.GetIndexForFields('Name', False) = nil);
  try I.FindIndexForFields('Id'); except on E: EDatabaseError do Log(E.Message); end;
  Q := TSQLQuery.Create(nil);
  S := TDataSource.Create(nil);
  S.DataSet := Q;
  Log(S.State = dsInactive); Log(Q.IsLinkedTo(S));
  C := TCheckConstraints.Create(nil);
  C.Add.CustomConstraint := 'Qty > 0';
  Log(C.Items[0].GetDisplayName);
end.)"),
              (std::vector<std::string>{"2", "1", "30", "TStringField", "True", "Duplicate field name 'ID'", "10",
                                        "ByName", "True", "No index for fields 'Id'", "True", "False",
                                        "Qty > 0"}));
}

} // namespace
} // namespace conversion
