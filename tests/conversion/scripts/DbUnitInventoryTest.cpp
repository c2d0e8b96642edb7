// Every name the interpreter's standard adapter registers for the class
// library's database unit ("Db"), called through the interpreter with
// plausible arguments: each one resolves, with its exact argument count.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptError.h"
#include "support/SqlScriptRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace conversion {
namespace {

using platform::script::NameKey;
using platform::script::TMemberKind;

// K constant, C class, E event type, N constructor, M method, R readable
// property, W writable property, I indexed readable, J indexed writable,
// D default indexed readable, X default indexed writable.
struct Entry {
    // One of the letters in the legend above; it picks how ScriptFor writes the use and which
    // registry lookup the second test makes.
    char Kind;
    // The owning class, empty for constants; for 'C' and 'E' rows it is the type's own name.
    const char* Class;
    // The member name; it is empty for class, event type and default indexed rows.
    const char* Name;
    // The exact argument count the registry must report as both its minimum and its maximum; for
    // indexed properties this is the number of indices.
    int Args;
};

// Both tests walk this table row by row. Its length is pinned to 466 by the first test, so adding
// or removing a row also means changing that number.
const Entry DbUnit[] = {
    {'K', "", "dsInactive", 0},
    {'K', "", "dsBrowse", 0},
    {'K', "", "dsEdit", 0},
    {'K', "", "dsInsert", 0},
    {'K', "", "dsSetKey", 0},
    {'K', "", "dsCalcFields", 0},
    {'K', "", "dsFilter", 0},
    {'K', "", "dsNewValue", 0},
    {'K', "", "dsOldValue", 0},
    {'K', "", "dsCurValue", 0},
    {'K', "", "deFieldChange", 0},
    {'K', "", "deRecordChange", 0},
    {'K', "", "deDataSetChange", 0},
    {'K', "", "deDataSetScroll", 0},
    {'K', "", "deLayoutChange", 0},
    {'K', "", "deUpdateRecord", 0},
    {'K', "", "deUpdateState", 0},
    {'K', "", "deCheckBrowseMode", 0},
    {'K', "", "dePropertyChange", 0},
    {'K', "", "deFieldListChange", 0},
    {'K', "", "deFocusControl", 0},
    {'K', "", "usUnmodified", 0},
    {'K', "", "usModified", 0},
    {'K', "", "usInserted", 0},
    {'K', "", "usDeleted", 0},
    {'C', "EDatabaseError", "", 0},
    {'K', "", "ftUnknown", 0},
    {'K', "", "ftString", 0},
    {'K', "", "ftSmallint", 0},
    {'K', "", "ftInteger", 0},
    {'K', "", "ftWord", 0},
    {'K', "", "ftBoolean", 0},
    {'K', "", "ftFloat", 0},
    {'K', "", "ftCurrency", 0},
    {'K', "", "ftBCD", 0},
    {'K', "", "ftDate", 0},
    {'K', "", "ftTime", 0},
    {'K', "", "ftDateTime", 0},
    {'K', "", "ftBytes", 0},
    {'K', "", "ftVarBytes", 0},
    {'K', "", "ftAutoInc", 0},
    {'K', "", "ftBlob", 0},
    {'K', "", "ftMemo", 0},
    {'K', "", "ftGraphic", 0},
    {'K', "", "ftFmtMemo", 0},
    {'K', "", "ftParadoxOle", 0},
    {'K', "", "ftDBaseOle", 0},
    {'K', "", "ftTypedBinary", 0},
    {'K', "", "ftCursor", 0},
    {'K', "", "ftFMTBCD", 0},
    {'K', "", "ftTimestamp", 0},
    {'K', "", "ftFixedWideChar", 0},
    {'K', "", "ftWideMemo", 0},
    {'K', "", "ftOraTimeStamp", 0},
    {'K', "", "ftOraInterval", 0},
    {'K', "", "ftLongWord", 0},
    {'K', "", "ftShortint", 0},
    {'K', "", "ftByte", 0},
    {'K', "", "ftExtended", 0},
    {'K', "", "ftConnection", 0},
    {'K', "", "ftParams", 0},
    {'K', "", "ftStream", 0},
    {'C', "TFieldDef", "", 0},
    {'N', "TFieldDef", "Create", 6},
    {'N', "TFieldDef", "CreateField", 1},
    {'R', "TFieldDef", "InternalCalcField", 0},
    {'W', "TFieldDef", "InternalCalcField", 0},
    {'R', "TFieldDef", "DataType", 0},
    {'R', "TFieldDef", "FieldClass", 0},
    {'R', "TFieldDef", "FieldNo", 0},
    {'R', "TFieldDef", "Name", 0},
    {'R', "TFieldDef", "Precision", 0},
    {'W', "TFieldDef", "Precision", 0},
    {'R', "TFieldDef", "Required", 0},
    {'R', "TFieldDef", "Size", 0},
    {'C', "TFieldDefs", "", 0},
    {'N', "TFieldDefs", "Create", 1},
    {'M', "TFieldDefs", "Add", 4},
    {'M', "TFieldDefs", "Assign", 1},
    {'M', "TFieldDefs", "Clear", 0},
    {'M', "TFieldDefs", "Find", 1},
    {'M', "TFieldDefs", "IndexOf", 1},
    {'M', "TFieldDefs", "Update", 0},
    {'R', "TFieldDefs", "Count", 0},
    {'I', "TFieldDefs", "Items", 1},
    {'K', "", "fkData", 0},
    {'K', "", "fkCalculated", 0},
    {'K', "", "fkLookup", 0},
    {'K', "", "fkInternalCalc", 0},
    {'C', "TField", "", 0},
    {'N', "TField", "Create", 1},
    {'M', "TField", "Assign", 1},
    {'M', "TField", "Clear", 0},
    {'M', "TField", "FocusControl", 0},
    {'M', "TField", "GetData", 1},
    {'M', "TField", "IsBlob", 0},
    {'M', "TField", "IsValidChar", 1},
    {'M', "TField", "RefreshLookupList", 0},
    {'M', "TField", "SetData", 1},
    {'M', "TField", "SetFieldType", 1},
    {'M', "TField", "Validate", 1},
    {'R', "TField", "AsBoolean", 0},
    {'W', "TField", "AsBoolean", 0},
    {'R', "TField", "AsCurrency", 0},
    {'W', "TField", "AsCurrency", 0},
    {'R', "TField", "AsDateTime", 0},
    {'W', "TField", "AsDateTime", 0},
    {'R', "TField", "AsFloat", 0},
    {'W', "TField", "AsFloat", 0},
    {'R', "TField", "AsInteger", 0},
    {'W', "TField", "AsInteger", 0},
    {'R', "TField", "AsString", 0},
    {'W', "TField", "AsString", 0},
    {'R', "TField", "AsVariant", 0},
    {'W', "TField", "AsVariant", 0},
    {'R', "TField", "AttributeSet", 0},
    {'W', "TField", "AttributeSet", 0},
    {'R', "TField", "Calculated", 0},
    {'W', "TField", "Calculated", 0},
    {'R', "TField", "CanModify", 0},
    {'R', "TField", "CurValue", 0},
    {'R', "TField", "DataSet", 0},
    {'W', "TField", "DataSet", 0},
    {'R', "TField", "DataSize", 0},
    {'R', "TField", "DataType", 0},
    {'R', "TField", "DisplayName", 0},
    {'R', "TField", "DisplayText", 0},
    {'R', "TField", "EditMask", 0},
    {'W', "TField", "EditMask", 0},
    {'R', "TField", "EditMaskPtr", 0},
    {'R', "TField", "FieldNo", 0},
    {'R', "TField", "IsIndexField", 0},
    {'R', "TField", "IsNull", 0},
    {'R', "TField", "Lookup", 0},
    {'W', "TField", "Lookup", 0},
    {'R', "TField", "NewValue", 0},
    {'W', "TField", "NewValue", 0},
    {'R', "TField", "Offset", 0},
    {'R', "TField", "OldValue", 0},
    {'R', "TField", "Size", 0},
    {'W', "TField", "Size", 0},
    {'R', "TField", "Text", 0},
    {'W', "TField", "Text", 0},
    {'R', "TField", "Value", 0},
    {'W', "TField", "Value", 0},
    {'R', "TField", "Alignment", 0},
    {'W', "TField", "Alignment", 0},
    {'R', "TField", "CustomConstraint", 0},
    {'W', "TField", "CustomConstraint", 0},
    {'R', "TField", "ConstraintErrorMessage", 0},
    {'W', "TField", "ConstraintErrorMessage", 0},
    {'R', "TField", "DefaultExpression", 0},
    {'W', "TField", "DefaultExpression", 0},
    {'R', "TField", "DisplayLabel", 0},
    {'W', "TField", "DisplayLabel", 0},
    {'R', "TField", "DisplayWidth", 0},
    {'W', "TField", "DisplayWidth", 0},
    {'R', "TField", "FieldKind", 0},
    {'W', "TField", "FieldKind", 0},
    {'R', "TField", "FieldName", 0},
    {'W', "TField", "FieldName", 0},
    {'R', "TField", "HasConstraints", 0},
    {'R', "TField", "Index", 0},
    {'W', "TField", "Index", 0},
    {'R', "TField", "ImportedConstraint", 0},
    {'W', "TField", "ImportedConstraint", 0},
    {'R', "TField", "LookupDataSet", 0},
    {'W', "TField", "LookupDataSet", 0},
    {'R', "TField", "LookupKeyFields", 0},
    {'W', "TField", "LookupKeyFields", 0},
    {'R', "TField", "LookupResultField", 0},
    {'W', "TField", "LookupResultField", 0},
    {'R', "TField", "KeyFields", 0},
    {'W', "TField", "KeyFields", 0},
    {'R', "TField", "LookupCache", 0},
    {'W', "TField", "LookupCache", 0},
    {'R', "TField", "Origin", 0},
    {'W', "TField", "Origin", 0},
    {'R', "TField", "ReadOnly", 0},
    {'W', "TField", "ReadOnly", 0},
    {'R', "TField", "Required", 0},
    {'W', "TField", "Required", 0},
    {'R', "TField", "Visible", 0},
    {'W', "TField", "Visible", 0},
    {'C', "TStringField", "", 0},
    {'N', "TStringField", "Create", 1},
    {'R', "TStringField", "Value", 0},
    {'W', "TStringField", "Value", 0},
    {'R', "TStringField", "Transliterate", 0},
    {'W', "TStringField", "Transliterate", 0},
    {'C', "TNumericField", "", 0},
    {'N', "TNumericField", "Create", 1},
    {'R', "TNumericField", "DisplayFormat", 0},
    {'W', "TNumericField", "DisplayFormat", 0},
    {'R', "TNumericField", "EditFormat", 0},
    {'W', "TNumericField", "EditFormat", 0},
    {'C', "TIntegerField", "", 0},
    {'N', "TIntegerField", "Create", 1},
    {'R', "TIntegerField", "Value", 0},
    {'W', "TIntegerField", "Value", 0},
    {'R', "TIntegerField", "MaxValue", 0},
    {'W', "TIntegerField", "MaxValue", 0},
    {'R', "TIntegerField", "MinValue", 0},
    {'W', "TIntegerField", "MinValue", 0},
    {'C', "TSmallintField", "", 0},
    {'N', "TSmallintField", "Create", 1},
    {'C', "TWordField", "", 0},
    {'N', "TWordField", "Create", 1},
    {'C', "TAutoIncField", "", 0},
    {'N', "TAutoIncField", "Create", 1},
    {'C', "TFloatField", "", 0},
    {'N', "TFloatField", "Create", 1},
    {'R', "TFloatField", "Value", 0},
    {'W', "TFloatField", "Value", 0},
    {'R', "TFloatField", "Currency", 0},
    {'W', "TFloatField", "Currency", 0},
    {'R', "TFloatField", "MaxValue", 0},
    {'W', "TFloatField", "MaxValue", 0},
    {'R', "TFloatField", "MinValue", 0},
    {'W', "TFloatField", "MinValue", 0},
    {'R', "TFloatField", "Precision", 0},
    {'W', "TFloatField", "Precision", 0},
    {'C', "TCurrencyField", "", 0},
    {'N', "TCurrencyField", "Create", 1},
    {'C', "TBooleanField", "", 0},
    {'N', "TBooleanField", "Create", 1},
    {'R', "TBooleanField", "Value", 0},
    {'W', "TBooleanField", "Value", 0},
    {'R', "TBooleanField", "DisplayValues", 0},
    {'W', "TBooleanField", "DisplayValues", 0},
    {'C', "TDateTimeField", "", 0},
    {'N', "TDateTimeField", "Create", 1},
    {'R', "TDateTimeField", "Value", 0},
    {'W', "TDateTimeField", "Value", 0},
    {'R', "TDateTimeField", "DisplayFormat", 0},
    {'W', "TDateTimeField", "DisplayFormat", 0},
    {'C', "TDateField", "", 0},
    {'N', "TDateField", "Create", 1},
    {'C', "TTimeField", "", 0},
    {'N', "TTimeField", "Create", 1},
    {'C', "TBinaryField", "", 0},
    {'N', "TBinaryField", "Create", 1},
    {'C', "TBytesField", "", 0},
    {'N', "TBytesField", "Create", 1},
    {'C', "TVarBytesField", "", 0},
    {'N', "TVarBytesField", "Create", 1},
    {'C', "TBCDField", "", 0},
    {'N', "TBCDField", "Create", 1},
    {'R', "TBCDField", "Value", 0},
    {'W', "TBCDField", "Value", 0},
    {'R', "TBCDField", "Currency", 0},
    {'W', "TBCDField", "Currency", 0},
    {'R', "TBCDField", "MaxValue", 0},
    {'W', "TBCDField", "MaxValue", 0},
    {'R', "TBCDField", "MinValue", 0},
    {'W', "TBCDField", "MinValue", 0},
    {'C', "TBlobField", "", 0},
    {'N', "TBlobField", "Create", 1},
    {'M', "TBlobField", "Assign", 1},
    {'M', "TBlobField", "Clear", 0},
    {'M', "TBlobField", "IsBlob", 0},
    {'M', "TBlobField", "LoadFromFile", 1},
    {'M', "TBlobField", "LoadFromStream", 1},
    {'M', "TBlobField", "SaveToFile", 1},
    {'M', "TBlobField", "SaveToStream", 1},
    {'M', "TBlobField", "SetFieldType", 1},
    {'R', "TBlobField", "BlobSize", 0},
    {'R', "TBlobField", "Modified", 0},
    {'W', "TBlobField", "Modified", 0},
    {'R', "TBlobField", "Value", 0},
    {'W', "TBlobField", "Value", 0},
    {'R', "TBlobField", "Transliterate", 0},
    {'W', "TBlobField", "Transliterate", 0},
    {'R', "TBlobField", "BlobType", 0},
    {'W', "TBlobField", "BlobType", 0},
    {'C', "TMemoField", "", 0},
    {'N', "TMemoField", "Create", 1},
    {'C', "TGraphicField", "", 0},
    {'N', "TGraphicField", "Create", 1},
    {'K', "", "ixPrimary", 0},
    {'K', "", "ixUnique", 0},
    {'K', "", "ixDescending", 0},
    {'K', "", "ixCaseInsensitive", 0},
    {'K', "", "ixExpression", 0},
    {'C', "TIndexDef", "", 0},
    {'N', "TIndexDef", "Create", 4},
    {'R', "TIndexDef", "Expression", 0},
    {'R', "TIndexDef", "Fields", 0},
    {'R', "TIndexDef", "Name", 0},
    {'R', "TIndexDef", "Options", 0},
    {'R', "TIndexDef", "Source", 0},
    {'W', "TIndexDef", "Source", 0},
    {'C', "TIndexDefs", "", 0},
    {'N', "TIndexDefs", "Create", 1},
    {'M', "TIndexDefs", "Add", 3},
    {'M', "TIndexDefs", "Assign", 1},
    {'M', "TIndexDefs", "Clear", 0},
    {'M', "TIndexDefs", "FindIndexForFields", 1},
    {'M', "TIndexDefs", "GetIndexForFields", 2},
    {'M', "TIndexDefs", "IndexOf", 1},
    {'M', "TIndexDefs", "Update", 0},
    {'R', "TIndexDefs", "Count", 0},
    {'I', "TIndexDefs", "Items", 1},
    {'D', "TIndexDefs", "", 1},
    {'R', "TIndexDefs", "Updated", 0},
    {'W', "TIndexDefs", "Updated", 0},
    {'C', "TDataLink", "", 0},
    {'N', "TDataLink", "Create", 0},
    {'M', "TDataLink", "Edit", 0},
    {'M', "TDataLink", "UpdateRecord", 0},
    {'R', "TDataLink", "Active", 0},
    {'R', "TDataLink", "ActiveRecord", 0},
    {'W', "TDataLink", "ActiveRecord", 0},
    {'R', "TDataLink", "BufferCount", 0},
    {'W', "TDataLink", "BufferCount", 0},
    {'R', "TDataLink", "DataSet", 0},
    {'R', "TDataLink", "DataSource", 0},
    {'W', "TDataLink", "DataSource", 0},
    {'R', "TDataLink", "DataSourceFixed", 0},
    {'W', "TDataLink", "DataSourceFixed", 0},
    {'R', "TDataLink", "Editing", 0},
    {'R', "TDataLink", "ReadOnly", 0},
    {'W', "TDataLink", "ReadOnly", 0},
    {'R', "TDataLink", "RecordCount", 0},
    {'C', "TDataSource", "", 0},
    {'N', "TDataSource", "Create", 1},
    {'M', "TDataSource", "Edit", 0},
    {'M', "TDataSource", "IsLinkedTo", 1},
    {'R', "TDataSource", "State", 0},
    {'R', "TDataSource", "AutoEdit", 0},
    {'W', "TDataSource", "AutoEdit", 0},
    {'R', "TDataSource", "DataSet", 0},
    {'W', "TDataSource", "DataSet", 0},
    {'R', "TDataSource", "Enabled", 0},
    {'W', "TDataSource", "Enabled", 0},
    {'C', "TCheckConstraint", "", 0},
    {'M', "TCheckConstraint", "Assign", 1},
    {'M', "TCheckConstraint", "GetDisplayName", 0},
    {'R', "TCheckConstraint", "CustomConstraint", 0},
    {'W', "TCheckConstraint", "CustomConstraint", 0},
    {'R', "TCheckConstraint", "ErrorMessage", 0},
    {'W', "TCheckConstraint", "ErrorMessage", 0},
    {'R', "TCheckConstraint", "FromDictionary", 0},
    {'W', "TCheckConstraint", "FromDictionary", 0},
    {'R', "TCheckConstraint", "ImportedConstraint", 0},
    {'W', "TCheckConstraint", "ImportedConstraint", 0},
    {'C', "TCheckConstraints", "", 0},
    {'N', "TCheckConstraints", "Create", 1},
    {'M', "TCheckConstraints", "Add", 0},
    {'I', "TCheckConstraints", "Items", 1},
    {'J', "TCheckConstraints", "Items", 1},
    {'K', "", "bfCurrent", 0},
    {'K', "", "bfBOF", 0},
    {'K', "", "bfEOF", 0},
    {'K', "", "bfInserted", 0},
    {'K', "", "gmCurrent", 0},
    {'K', "", "gmNext", 0},
    {'K', "", "gmPrior", 0},
    {'K', "", "grOK", 0},
    {'K', "", "grBOF", 0},
    {'K', "", "grEOF", 0},
    {'K', "", "grError", 0},
    {'K', "", "rmExact", 0},
    {'K', "", "rmCenter", 0},
    {'K', "", "daFail", 0},
    {'K', "", "daAbort", 0},
    {'K', "", "daRetry", 0},
    {'K', "", "ukModify", 0},
    {'K', "", "ukInsert", 0},
    {'K', "", "ukDelete", 0},
    {'K', "", "bmRead", 0},
    {'K', "", "bmWrite", 0},
    {'K', "", "bmReadWrite", 0},
    {'K', "", "loCaseInsensitive", 0},
    {'K', "", "loPartialKey", 0},
    {'K', "", "foCaseInsensitive", 0},
    {'K', "", "foNoPartialCompare", 0},
    {'C', "TDataSet", "", 0},
    {'M', "TDataSet", "ActiveBuffer", 0},
    {'M', "TDataSet", "Append", 0},
    {'M', "TDataSet", "AppendRecord", 1},
    {'M', "TDataSet", "BookmarkValid", 1},
    {'M', "TDataSet", "Cancel", 0},
    {'M', "TDataSet", "CheckBrowseMode", 0},
    {'M', "TDataSet", "ClearFields", 0},
    {'M', "TDataSet", "Close", 0},
    {'M', "TDataSet", "ControlsDisabled", 0},
    {'M', "TDataSet", "CompareBookmarks", 2},
    {'M', "TDataSet", "CreateBlobStream", 2},
    {'M', "TDataSet", "CursorPosChanged", 0},
    {'M', "TDataSet", "Delete", 0},
    {'M', "TDataSet", "DisableControls", 0},
    {'M', "TDataSet", "Edit", 0},
    {'M', "TDataSet", "EnableControls", 0},
    {'M', "TDataSet", "FieldByName", 1},
    {'M', "TDataSet", "FindField", 1},
    {'M', "TDataSet", "FindFirst", 0},
    {'M', "TDataSet", "FindLast", 0},
    {'M', "TDataSet", "FindNext", 0},
    {'M', "TDataSet", "FindPrior", 0},
    {'M', "TDataSet", "First", 0},
    {'M', "TDataSet", "FreeBookmark", 1},
    {'M', "TDataSet", "GetBookmark", 0},
    {'M', "TDataSet", "GetCurrentRecord", 1},
    {'M', "TDataSet", "GetFieldList", 2},
    {'M', "TDataSet", "GetFieldNames", 1},
    {'M', "TDataSet", "GotoBookmark", 1},
    {'M', "TDataSet", "Insert", 0},
    {'M', "TDataSet", "InsertRecord", 1},
    {'M', "TDataSet", "IsEmpty", 0},
    {'M', "TDataSet", "IsLinkedTo", 1},
    {'M', "TDataSet", "IsSequenced", 0},
    {'M', "TDataSet", "Last", 0},
    {'M', "TDataSet", "Locate", 3},
    {'M', "TDataSet", "Lookup", 3},
    {'M', "TDataSet", "MoveBy", 1},
    {'M', "TDataSet", "Next", 0},
    {'M', "TDataSet", "Open", 0},
    {'M', "TDataSet", "Post", 0},
    {'M', "TDataSet", "Prior", 0},
    {'M', "TDataSet", "Refresh", 0},
    {'M', "TDataSet", "Resync", 1},
    {'M', "TDataSet", "SetFields", 1},
    {'M', "TDataSet", "Translate", 3},
    {'M', "TDataSet", "UpdateCursorPos", 0},
    {'M', "TDataSet", "UpdateRecord", 0},
    {'R', "TDataSet", "BOF", 0},
    {'R', "TDataSet", "Bookmark", 0},
    {'W', "TDataSet", "Bookmark", 0},
    {'R', "TDataSet", "CanModify", 0},
    {'R', "TDataSet", "DataSource", 0},
    {'R', "TDataSet", "DefaultFields", 0},
    {'R', "TDataSet", "Designer", 0},
    {'R', "TDataSet", "EOF", 0},
    {'R', "TDataSet", "FieldCount", 0},
    {'R', "TDataSet", "FieldDefs", 0},
    {'W', "TDataSet", "FieldDefs", 0},
    {'I', "TDataSet", "Fields", 1},
    {'I', "TDataSet", "FieldValues", 1},
    {'J', "TDataSet", "FieldValues", 1},
    {'D', "TDataSet", "", 1},
    {'X', "TDataSet", "", 1},
    {'R', "TDataSet", "Found", 0},
    {'R', "TDataSet", "Modified", 0},
    {'R', "TDataSet", "RecordCount", 0},
    {'R', "TDataSet", "RecNo", 0},
    {'W', "TDataSet", "RecNo", 0},
    {'R', "TDataSet", "RecordSize", 0},
    {'R', "TDataSet", "State", 0},
    {'R', "TDataSet", "Filter", 0},
    {'W', "TDataSet", "Filter", 0},
    {'R', "TDataSet", "Filtered", 0},
    {'W', "TDataSet", "Filtered", 0},
    {'R', "TDataSet", "FilterOptions", 0},
    {'W', "TDataSet", "FilterOptions", 0},
    {'R', "TDataSet", "Active", 0},
    {'W', "TDataSet", "Active", 0},
    {'R', "TDataSet", "AutoCalcFields", 0},
    {'W', "TDataSet", "AutoCalcFields", 0},
    {'E', "TFieldNotifyEvent", "", 0},
    {'E', "TFieldGetTextEvent", "", 0},
    {'E', "TFieldSetTextEvent", "", 0},
    {'E', "TDataChangeEvent", "", 0},
    {'E', "TDataSetNotifyEvent", "", 0},
    {'E', "TDataSetErrorEvent", "", 0},
    {'E', "TFilterRecordEvent", "", 0},
};

// An object of a class, made as a script makes it.
std::string ObjectOf(const std::string& cls) {
    // These are the classes that cannot be made with a plain Create(nil). TCheckConstraint comes
    // from a collection's Add, and TDataSet is stood for by a TSQLQuery, so the members of
    // TDataSet are reached through that class.
    static const std::map<std::string, std::string> made = {
        {"TFieldDef", "TFieldDef.Create(nil, 'A', ftInteger, 0, False, 1)"},
        {"TIndexDef", "TIndexDef.Create(nil, 'I', 'A', [ixUnique])"},
        {"TDataLink", "TDataLink.Create"},
        {"TCheckConstraint", "TCheckConstraints.Create(nil).Add"},
        {"TDataSet", "TSQLQuery.Create(nil)"},
    };
    const auto it = made.find(cls);
    // Any other class falls back to Create with a nil owner, so "TBlobField" gives
    // "TBlobField.Create(nil)".
    return it != made.end() ? it->second : cls + ".Create(nil)";
}

// Plausible arguments of a member (indices of indexed properties included).
std::string ArgumentsOf(const std::string& cls, const std::string& name, int count) {
    // The keys are "Class.Name". They cover members whose zero-filled arguments would not fit the
    // parameter types. The "TDataSet." key serves the default indexed rows, whose Name is empty,
    // so cls + "." + name yields exactly "TDataSet.".
    static const std::map<std::string, std::string> known = {
        {"TFieldDef.Create", "nil, 'A', ftInteger, 0, False, 1"},
        {"TFieldDef.CreateField", "nil"},
        {"TFieldDefs.Add", "'A', ftInteger, 0, False"},
        {"TFieldDefs.Assign", "TFieldDefs.Create(nil)"},
        {"TField.Assign", "TStringField.Create(nil)"},
        {"TField.IsValidChar", "'1'"},
        {"TField.SetFieldType", "ftString"},
        {"TBlobField.Assign", "TBlobField.Create(nil)"},
        {"TBlobField.SetFieldType", "ftMemo"},
        {"TBlobField.LoadFromFile", "'C:\\blob.bin'"},
        {"TBlobField.SaveToFile", "'C:\\blob.bin'"},
        {"TIndexDef.Create", "nil, 'I', 'A', [ixUnique]"},
        {"TIndexDefs.Add", "'I', 'A', [ixUnique]"},
        {"TIndexDefs.Assign", "TIndexDefs.Create(nil)"},
        {"TIndexDefs.GetIndexForFields", "'A', False"},
        {"TDataSource.IsLinkedTo", "TSQLQuery.Create(nil)"},
        {"TCheckConstraint.Assign", "TCheckConstraints.Create(nil).Add"},
        {"TDataSet.AppendRecord", "[1, 'a']"},
        {"TDataSet.InsertRecord", "[1, 'a']"},
        {"TDataSet.SetFields", "[1, 'a']"},
        {"TDataSet.CompareBookmarks", "1, 2"},
        {"TDataSet.CreateBlobStream", "TBlobField.Create(nil), bmRead"},
        {"TDataSet.GetFieldList", "TList.Create, 'A'"},
        {"TDataSet.GetFieldNames", "TStringList.Create"},
        {"TDataSet.IsLinkedTo", "TDataSource.Create(nil)"},
        {"TDataSet.Locate", "'A', 1, [loCaseInsensitive]"},
        {"TDataSet.Lookup", "'A', 1, 'B'"},
        {"TDataSet.Translate", "'a', 'b', False"},
        {"TDataSet.FieldValues", "'A'"},
        {"TDataSet.", "'A'"},
    };
    // A listed member takes its fixed text whatever count is given; the fixed text must still hold
    // exactly entry.Args arguments, or the interpreter reports a parameter-count error.
    const auto it = known.find(cls + "." + name);
    if (it != known.end())
        return it->second;
    // The fallback writes count zeros separated by ", ", so a count of 2 gives "0, 0". A count of
    // 0 gives an empty string, and ScriptFor then writes the use with no parentheses.
    std::string args;
    for (int i = 0; i < count; ++i)
        args += i == 0 ? "0" : ", 0";
    return args;
}

// The value a property is assigned.
std::string ValueFor(const std::string& name) {
    // Writable properties that hold an object are assigned nil; every other one is assigned 0. For
    // example, the TField DataSet row becomes "O.DataSet := nil;".
    for (const char* object : {"DataSet", "LookupDataSet", "DataSource", "FieldDefs"})
        if (name == object)
            return "nil";
    return "0";
}

// Builds one complete program for a row. For example, {'M', "TDataSet", "Locate", 3} gives "var O,
// V: Variant; begin O := TSQLQuery.Create(nil); V := O.Locate('A', 1, [loCaseInsensitive]); end.".
std::string ScriptFor(const Entry& entry) {
    const std::string cls = entry.Class, name = entry.Name;
    const std::string args = ArgumentsOf(cls, name, entry.Args);
    // With no arguments the member is named bare, so parameterless methods and readable properties
    // are used without parentheses.
    const std::string call = args.empty() ? "" : "(" + args + ")";
    // Only the object-based kinds fill body; 'K', 'C', 'E' and the Create rows return whole
    // programs of their own.
    std::string body;
    switch (entry.Kind) {
    case 'K':
        // A constant is only read into a variant, so an unknown name shows up as an undeclared
        // identifier.
        return "var V: Variant; begin V := " + name + "; end.";
    case 'C':
    case 'E':
        // A type is checked by declaring a variable of it, which compiles only if the class or
        // event type name is registered.
        return "var O: " + cls + "; begin end.";
    case 'N':
        // Create is called on the class itself with its arguments, so the TFieldDef row gives
        // "TFieldDef.Create(nil, 'A', ftInteger, 0, False, 1)".
        if (name == "Create")
            return "var O: Variant; begin O := " + cls + ".Create" + call + "; end.";
        // A constructor of another name makes a new object from an existing one.
        [[fallthrough]];
    // Methods, readable properties and other constructors such as CreateField share one form: the
    // result of O.Name(args) goes to V. An 'R' row has Args 0, so it reads as "V := O.Name;".
    case 'M':
    case 'R':
        body = "V := O." + name + call + ";";
        break;
    case 'W':
        // A write uses the value from ValueFor, never the row's arguments; every 'W' row has Args
        // 0.
        body = "O." + name + " := " + ValueFor(name) + ";";
        break;
    case 'I':
        // Indexed reads put the arguments in brackets, so the TFieldDefs Items row gives "V :=
        // O.Items[0];".
        body = "V := O." + name + "[" + args + "];";
        break;
    case 'J':
        // Indexed writes store V, which has not been given a value in the script.
        body = "O." + name + "[" + args + "] := V;";
        break;
    case 'D':
        // Default indexed use leaves out the property name, so the TDataSet 'D' row gives "V :=
        // O['A'];".
        body = "V := O[" + args + "];";
        break;
    case 'X':
        body = "O[" + args + "] := V;";
        break;
    }
    // The object is made first, from ObjectOf, and the body then uses it through the variant O.
    return "var O, V: Variant; begin O := " + ObjectOf(cls) + "; " + body + " end.";
}

// Failures that mean the name or its argument count is not known.
bool Unresolved(const std::string& text) {
    // These texts are matched anywhere in the error. "expected" is broad, so any parse error of
    // this form counts as unresolved. Other failures, such as a run-time error from a nil or 0
    // argument, pass, because the name and its argument count were accepted.
    for (const char* sign : {"Undeclared identifier", "Unknown member", "Cannot assign to member",
                             "Too many actual parameters", "Not enough parameters", "has no default property",
                             "expected"})
        if (text.find(sign) != std::string::npos)
            return true;
    return false;
}

TEST(DbUnit, EveryNameResolvesThroughTheInterpreter) {
    // Pins the table length, so a row lost or added by accident fails here.
    EXPECT_EQ(std::size(DbUnit), 466u);
    for (const Entry& entry : DbUnit) {
        const std::string script = ScriptFor(entry);
        try {
            // A script that runs cleanly passes; a thrown TScriptError passes too unless its text
            // matches Unresolved.
            testsupport::RunSqlScript(script);
        } catch (const platform::script::TScriptError& error) {
            // The generated script and the error text are both printed, so the failing row can be
            // found.
            EXPECT_FALSE(Unresolved(error.Text())) << script << "\n" << error.Text();
        }
    }
}

TEST(DbUnit, EveryMemberTakesExactlyItsArgumentCount) {
    // This test queries the registry directly instead of running scripts, so it sees declared
    // argument counts even where a script call would fail at run time.
    const auto& registry = testsupport::SqlScriptRegistry();
    for (const Entry& entry : DbUnit) {
        const std::string what = std::string(entry.Class) + "." + entry.Name;
        const platform::script::TMember* member = nullptr;
        // Only rows that carry a class name look the class up; 'K' rows have an empty Class and
        // are found through FindFunction instead.
        const auto* cls = *entry.Class ? registry.FindClass(entry.Class) : nullptr;
        // The comparison with "CREATE" shows that the key for "Create" is in upper case.
        const std::string key = NameKey(entry.Name);
        switch (entry.Kind) {
        case 'K':
            // Constants are registered as functions, so their argument count, 0, is checked like
            // any other member's.
            member = registry.FindFunction(entry.Name);
            break;
        case 'N':
            // A constructor named Create is found under Constructor; any other, such as
            // CreateField, is looked up as a Method.
            member = cls->FindMember(key == "CREATE" ? TMemberKind::Constructor : TMemberKind::Method, key);
            break;
        case 'M':
        // Readable properties are looked up under the same Method kind as methods.
        case 'R':
            member = cls->FindMember(TMemberKind::Method, key);
            break;
        case 'W':
            member = cls->FindMember(TMemberKind::Writable, key);
            break;
        case 'I':
            member = cls->FindMember(TMemberKind::IndexedRead, key);
            break;
        case 'J':
            member = cls->FindMember(TMemberKind::IndexedWrite, key);
            break;
        case 'D':
            // A default indexed property is found by its kind alone, since its row has no name.
            member = cls->FindDefault(TMemberKind::DefaultRead);
            break;
        case 'X':
            member = cls->FindDefault(TMemberKind::DefaultWrite);
            break;
        // Class and event type rows only need to exist; continue skips the argument checks below.
        default: // classes and event types
            EXPECT_NE(registry.FindClass(entry.Class), nullptr) << what;
            continue;
        }
        // ASSERT ends the test at the first missing member, so rows after it are not checked in
        // that run.
        ASSERT_NE(member, nullptr) << what;
        // Both bounds must equal Args, so no member may have optional arguments; TDataSet.Locate,
        // for example, must take exactly 3.
        EXPECT_EQ(member->MinArgs, entry.Args) << what;
        EXPECT_EQ(member->MaxArgs, entry.Args) << what;
    }
}

} // namespace
} // namespace conversion
