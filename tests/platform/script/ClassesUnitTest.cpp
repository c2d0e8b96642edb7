// The unit Classes as template scripts reach it: every name the unit offers
// resolves with its argument count, and the members where mistakes are
// likely behave as the class library documents (string lists, lists,
// streams in memory and on a mapped drive, collections, components).
#include "ClassesTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace scripttest;

// Objects of every class of the unit, made before each statement runs.
const char* const Prelude =
    "var L: TList; S: TStringList; T: TStrings; M: TMemoryStream; SS: TStringStream; F: TFileStream;\n"
    " St: TStream; C: TCollection; I: TCollectionItem; O, P, Q: TComponent; Pe: TPersistent;\n"
    " ENot: TNotifyEvent; EHel: THelpEvent; X: Integer; Buf: string;\n"
    "begin\n"
    " L := TList.Create; L.Add(nil); L.Add(nil); L.Add(nil);\n"
    " S := TStringList.Create; S.Add('b=2'); S.Add('a=1'); S.Add('c=3'); T := S; Pe := S;\n"
    " S.SaveToFile('C:\\list.txt');\n"
    " M := TMemoryStream.Create; M.WriteBuffer('abcdef', 6); M.Position := 0; St := M;\n"
    " SS := TStringStream.Create('hello');\n"
    " F := TFileStream.Create('C:\\f.bin', fmCreate);\n"
    " C := TCollection.Create(nil); C.Add; C.Add; I := C.Items[0];\n"
    " O := TComponent.Create(nil); P := TComponent.Create(O); P.Name := 'Child'; Q := TComponent.Create(nil);\n"
    " try\n";

// The failures that say a name is not known or called with the wrong count.
bool IsResolutionFailure(const std::string& log) {
    // Looks anywhere in the log for the interpreter's texts for an unknown name or a wrong
    // argument count. A member that exists but fails for some other reason does not match, so this
    // check tells a name that is not offered from one that is offered but fails.
    for (const char* text : {"Undeclared identifier", "Unknown member", "actual parameters", "Not enough parameters",
                             "is not a value", "no default property"})
        if (log.find(text) != std::string::npos)
            return true;
    // An empty log, or one holding only values and other failures, counts as resolved.
    return false;
}

// Each row runs as one statement after Prelude, with one drive shared by the whole loop. The
// statement must resolve. It must also run without raising, unless its member is in the
// unavailable set, in which case it must raise a failure that names the member.
TEST(ClassesUnit, EveryNameResolvesWithItsArgumentCount) {
    // One row of the table: a label and a statement that uses the labelled member.
    struct TName {
        // A kind such as 'method' or 'property read', then the member. The text after the last
        // space is matched against the unavailable set, for example 'TStream.ReadComponent' or
        // 'TList[]'.
        const char* Name;
        // Script text placed inside the Prelude's try block. It uses the variables that Prelude
        // declares and fills.
        const char* Statement;
    };
    // The statements rely on the state Prelude builds afresh for every run. L holds three nils and
    // S three 'name=value' lines, so Move(0, 2), Exchange(0, 1) and Delete(0) stay in range. C has
    // two items, so Items[0] := Items[1] has a source. P is owned by O and named 'Child', so
    // FindComponent('Child') and Components[0] find it and RemoveComponent(P) has something to
    // remove. Q has no owner, so InsertComponent(Q) can adopt it.
    const TName names[] = {
        {"constant taLeftJustify", "Log(taLeftJustify)"},
        {"constant taRightJustify", "Log(taRightJustify)"},
        {"constant taCenter", "Log(taCenter)"},
        {"constant ssShift", "Log(ssShift)"},
        {"constant ssAlt", "Log(ssAlt)"},
        {"constant ssCtrl", "Log(ssCtrl)"},
        {"constant ssLeft", "Log(ssLeft)"},
        {"constant ssRight", "Log(ssRight)"},
        {"constant ssMiddle", "Log(ssMiddle)"},
        {"constant ssDouble", "Log(ssDouble)"},
        {"class TList", "Log(Pe is TList)"},
        {"constructor TList.Create", "Log(Assigned(TList.Create))"},
        {"method TList.Add", "L.Add(nil)"},
        {"method TList.Clear", "L.Clear"},
        {"method TList.Delete", "L.Delete(0)"},
        {"method TList.Exchange", "L.Exchange(0, 1)"},
        {"method TList.Expand", "L.Expand"},
        {"method TList.First", "L.First"},
        {"method TList.IndexOf", "Log(L.IndexOf(nil))"},
        {"method TList.Insert", "L.Insert(0, nil)"},
        {"method TList.Last", "L.Last"},
        {"method TList.Move", "L.Move(0, 2)"},
        {"method TList.Remove", "Log(L.Remove(nil))"},
        {"method TList.Pack", "L.Pack"},
        {"method TList.Sort", "L.Sort(nil)"},
        {"property read TList.Capacity", "Log(L.Capacity)"},
        {"property write TList.Capacity", "L.Capacity := 10"},
        {"property read TList.Count", "Log(L.Count)"},
        {"property write TList.Count", "L.Count := 2"},
        {"indexed property read TList.Items", "Log(VarType(L.Items[0]))"},
        {"default indexed property read TList[]", "Log(VarType(L[0]))"},
        {"indexed property write TList.Items", "L.Items[0] := nil"},
        {"default indexed property write TList[]", "L[0] := nil"},
        {"property read TList.List", "Log(VarType(L.List))"},
        {"class TPersistent", "Log(S is TPersistent)"},
        {"method TPersistent.Assign", "Pe.Assign(S)"},
        {"method TPersistent.GetNamePath", "Pe.GetNamePath"},
        {"class TCollectionItem", "Log(Pe is TCollectionItem)"},
        {"constructor TCollectionItem.Create", "Log(Assigned(TCollectionItem.Create(C)))"},
        {"property read TCollectionItem.Collection", "Log(VarType(I.Collection))"},
        {"property write TCollectionItem.Collection", "I.Collection := C"},
        {"property read TCollectionItem.ID", "Log(I.ID)"},
        {"property read TCollectionItem.Index", "Log(I.Index)"},
        {"property write TCollectionItem.Index", "I.Index := 1"},
        {"property read TCollectionItem.DisplayName", "Log(I.DisplayName)"},
        {"property write TCollectionItem.DisplayName", "I.DisplayName := 'd'"},
        {"class TCollection", "Log(Pe is TCollection)"},
        {"constructor TCollection.Create", "Log(Assigned(TCollection.Create(nil)))"},
        {"method TCollection.Add", "Log(C.Add.ID)"},
        {"method TCollection.Assign", "C.Assign(C)"},
        {"method TCollection.BeginUpdate", "C.BeginUpdate"},
        {"method TCollection.Clear", "C.Clear"},
        {"method TCollection.EndUpdate", "C.EndUpdate"},
        {"method TCollection.FindItemID", "Log(Assigned(C.FindItemID(1)))"},
        {"property read TCollection.Count", "Log(C.Count)"},
        {"property read TCollection.ItemClass", "Log(C.ItemClass)"},
        {"indexed property read TCollection.Items", "Log(VarType(C.Items[0]))"},
        {"default indexed property read TCollection[]", "Log(VarType(C[0]))"},
        {"indexed property write TCollection.Items", "C.Items[0] := C.Items[1]"},
        {"default indexed property write TCollection[]", "C[0] := C.Items[1]"},
        {"class TStrings", "Log(Pe is TStrings)"},
        {"method TStrings.Add", "Log(T.Add('x'))"},
        {"method TStrings.AddObject", "T.AddObject('x', L)"},
        {"method TStrings.Append", "T.Append('x')"},
        {"method TStrings.AddStrings", "T.AddStrings(S)"},
        {"method TStrings.Assign", "T.Assign(S)"},
        {"method TStrings.BeginUpdate", "T.BeginUpdate"},
        {"method TStrings.Clear", "T.Clear"},
        {"method TStrings.Delete", "T.Delete(0)"},
        {"method TStrings.EndUpdate", "T.EndUpdate"},
        {"method TStrings.Equals", "Log(T.Equals(S))"},
        {"method TStrings.Exchange", "T.Exchange(0, 1)"},
        {"method TStrings.IndexOf", "Log(T.IndexOf('a=1'))"},
        {"method TStrings.IndexOfName", "Log(T.IndexOfName('a'))"},
        {"method TStrings.IndexOfObject", "Log(T.IndexOfObject(nil))"},
        {"method TStrings.Insert", "T.Insert(0, 'x')"},
        {"method TStrings.InsertObject", "T.InsertObject(0, 'x', L)"},
        {"method TStrings.LoadFromFile", "T.LoadFromFile('C:\\\\list.txt')"},
        {"method TStrings.LoadFromStream", "T.LoadFromStream(M)"},
        {"method TStrings.Move", "T.Move(0, 2)"},
        {"method TStrings.SaveToFile", "T.SaveToFile('C:\\\\list.txt')"},
        {"method TStrings.SaveToStream", "T.SaveToStream(M)"},
        {"property read TStrings.Capacity", "Log(T.Capacity)"},
        {"property write TStrings.Capacity", "T.Capacity := 10"},
        {"property read TStrings.CommaText", "Log(T.CommaText)"},
        {"property write TStrings.CommaText", "T.CommaText := 'a,b'"},
        {"property read TStrings.Count", "Log(T.Count)"},
        {"indexed property read TStrings.Names", "Log(VarType(T.Names[0]))"},
        {"indexed property read TStrings.Values", "Log(VarType(T.Values['a']))"},
        {"indexed property write TStrings.Values", "T.Values['a'] := '9'"},
        {"indexed property read TStrings.Objects", "Log(VarType(T.Objects[0]))"},
        {"indexed property write TStrings.Objects", "T.Objects[0] := L"},
        {"indexed property read TStrings.Strings", "Log(VarType(T.Strings[0]))"},
        {"indexed property write TStrings.Strings", "T.Strings[0] := 'z'"},
        {"default indexed property read TStrings[]", "Log(VarType(T[0]))"},
        {"default indexed property write TStrings[]", "T[0] := 'z'"},
        {"property read TStrings.Text", "Log(T.Text)"},
        {"property write TStrings.Text", "T.Text := 'a'"},
        {"property read TStrings.StringsAdapter", "Log(VarType(T.StringsAdapter))"},
        {"property write TStrings.StringsAdapter", "T.StringsAdapter := nil"},
        {"constant dupIgnore", "Log(dupIgnore)"},
        {"constant dupAccept", "Log(dupAccept)"},
        {"constant dupError", "Log(dupError)"},
        {"class TStringList", "Log(Pe is TStringList)"},
        {"constructor TStringList.Create", "Log(Assigned(TStringList.Create))"},
        {"method TStringList.Add", "Log(S.Add('x'))"},
        {"method TStringList.Clear", "S.Clear"},
        {"method TStringList.Delete", "S.Delete(0)"},
        {"method TStringList.Exchange", "S.Exchange(0, 1)"},
        {"method TStringList.Find", "Log(S.Find('a=1', X))"},
        {"method TStringList.IndexOf", "Log(S.IndexOf('a=1'))"},
        {"method TStringList.Insert", "S.Insert(0, 'x')"},
        {"method TStringList.Sort", "S.Sort"},
        {"property read TStringList.Duplicates", "Log(S.Duplicates)"},
        {"property write TStringList.Duplicates", "S.Duplicates := dupError"},
        {"property read TStringList.Sorted", "Log(S.Sorted)"},
        {"property write TStringList.Sorted", "S.Sorted := True"},
        {"class TStream", "Log(Pe is TStream)"},
        {"method TStream.Read", "Log(St.Read(Buf, 2))"},
        {"method TStream.Write", "Log(St.Write(Buf, 0))"},
        {"method TStream.Seek", "Log(St.Seek(0, soFromEnd))"},
        {"method TStream.ReadBuffer", "St.ReadBuffer(Buf, 2)"},
        {"method TStream.WriteBuffer", "St.WriteBuffer('ab', 2)"},
        {"method TStream.CopyFrom", "Log(St.CopyFrom(SS, 0))"},
        {"method TStream.ReadComponent", "St.ReadComponent(nil)"},
        {"method TStream.ReadComponentRes", "St.ReadComponentRes(nil)"},
        {"method TStream.WriteComponent", "St.WriteComponent(O)"},
        {"method TStream.WriteComponentRes", "St.WriteComponentRes('X', O)"},
        {"method TStream.WriteDescendent", "St.WriteDescendent(O, nil)"},
        {"method TStream.WriteDescendentRes", "St.WriteDescendentRes('X', O, nil)"},
        {"method TStream.ReadResHeader", "St.ReadResHeader"},
        {"property read TStream.Position", "Log(St.Position)"},
        {"property write TStream.Position", "St.Position := 1"},
        {"property read TStream.Size", "Log(St.Size)"},
        {"property write TStream.Size", "St.Size := 3"},
        {"class TFileStream", "Log(Pe is TFileStream)"},
        {"constructor TFileStream.Create", "Log(Assigned(TFileStream.Create('C:\\\\f.bin', fmCreate)))"},
        {"class TMemoryStream", "Log(Pe is TMemoryStream)"},
        {"constructor TMemoryStream.Create", "Log(Assigned(TMemoryStream.Create))"},
        {"method TMemoryStream.LoadFromFile", "M.LoadFromFile('C:\\\\list.txt')"},
        {"method TMemoryStream.LoadFromStream", "M.LoadFromStream(SS)"},
        {"method TMemoryStream.SaveToFile", "M.SaveToFile('C:\\\\m.bin')"},
        {"method TMemoryStream.SaveToStream", "M.SaveToStream(SS)"},
        {"class TStringStream", "Log(Pe is TStringStream)"},
        {"constructor TStringStream.Create", "Log(Assigned(TStringStream.Create('x')))"},
        {"method TStringStream.Read", "Log(SS.Read(Buf, 2))"},
        {"method TStringStream.ReadString", "Log(SS.ReadString(2))"},
        {"method TStringStream.Seek", "Log(SS.Seek(1, soFromBeginning))"},
        {"method TStringStream.Write", "Log(SS.Write('ab', 2))"},
        {"method TStringStream.WriteString", "SS.WriteString('ab')"},
        {"property read TStringStream.DataString", "Log(SS.DataString)"},
        {"constant csLoading", "Log(csLoading)"},
        {"constant csReading", "Log(csReading)"},
        {"constant csWriting", "Log(csWriting)"},
        {"constant csDestroying", "Log(csDestroying)"},
        {"constant csDesigning", "Log(csDesigning)"},
        {"constant csAncestor", "Log(csAncestor)"},
        {"constant csUpdating", "Log(csUpdating)"},
        {"constant csFixups", "Log(csFixups)"},
        {"constant csInheritable", "Log(csInheritable)"},
        {"constant csCheckPropAvail", "Log(csCheckPropAvail)"},
        {"class TComponent", "Log(Pe is TComponent)"},
        {"constructor TComponent.Create", "Log(Assigned(TComponent.Create(O)))"},
        {"method TComponent.DestroyComponents", "O.DestroyComponents"},
        {"method TComponent.Destroying", "O.Destroying"},
        {"method TComponent.FindComponent", "Log(O.FindComponent('Child').Name)"},
        {"method TComponent.FreeNotification", "O.FreeNotification(P)"},
        {"method TComponent.FreeOnRelease", "O.FreeOnRelease"},
        {"method TComponent.GetParentComponent", "Log(Assigned(O.GetParentComponent))"},
        {"method TComponent.HasParent", "O.HasParent"},
        {"method TComponent.InsertComponent", "O.InsertComponent(Q)"},
        {"method TComponent.RemoveComponent", "O.RemoveComponent(P)"},
        {"method TComponent.SafeCallException", "O.SafeCallException(nil, nil)"},
        {"property read TComponent.ComObject", "Log(VarType(O.ComObject))"},
        {"indexed property read TComponent.Components", "Log(VarType(O.Components[0]))"},
        {"property read TComponent.ComponentCount", "Log(O.ComponentCount)"},
        {"property read TComponent.ComponentIndex", "Log(O.ComponentIndex)"},
        {"property write TComponent.ComponentIndex", "O.ComponentIndex := 0"},
        {"property read TComponent.ComponentState", "Log(VarType(O.ComponentState))"},
        {"property read TComponent.ComponentStyle", "Log(VarType(O.ComponentStyle))"},
        {"property read TComponent.DesignInfo", "Log(O.DesignInfo)"},
        {"property write TComponent.DesignInfo", "O.DesignInfo := 1"},
        {"property read TComponent.Owner", "Log(VarType(O.Owner))"},
        {"property read TComponent.VCLComObject", "Log(VarType(O.VCLComObject))"},
        {"property write TComponent.VCLComObject", "O.VCLComObject := nil"},
        {"property read TComponent.Name", "Log(O.Name)"},
        {"property write TComponent.Name", "O.Name := 'Top'"},
        {"property read TComponent.Tag", "Log(O.Tag)"},
        {"property write TComponent.Tag", "O.Tag := 7"},
        {"event type TNotifyEvent", "ENot := nil; Log(Assigned(ENot))"},
        {"event type THelpEvent", "EHel := nil; Log(Assigned(EHel))"},
    };
    // Component streaming and COM mean nothing in the service: these resolve
    // and raise a failure that names them.
    const std::set<std::string> unavailable = {
        "TStream.ReadComponent",    "TStream.ReadComponentRes",   "TStream.WriteComponent",
        "TStream.WriteComponentRes", "TStream.WriteDescendent",   "TStream.WriteDescendentRes",
        "TStream.ReadResHeader",     "TComponent.SafeCallException", "TComponent.ComObject"};
    // One temporary folder, reached as C:, serves every run. Prelude saves list.txt and creates
    // f.bin there each time, so statements that load or reopen those files find them in whatever
    // order the rows run.
    ScriptDrive drive;
    // Each run starts from a fresh TScriptProgram, so a row that clears, deletes or renames
    // objects cannot change what the next row sees.
    for (const TName& name : names) {
        // Labels any failed expectation with the row's name, since every row goes through this one
        // loop.
        SCOPED_TRACE(name.Name);
        // Prelude ends just after 'try', so the statement is followed by a handler that logs
        // 'raised: ' with the message, then by the 'end' of the main block. A failure at compile
        // time, or in Prelude before its try, leaves the script, and RunOnDrive logs it as
        // 'raised: <class>: message'. Either way, every failure ends up in the log.
        const std::string log =
            RunOnDrive(std::string(Prelude) + "  " + name.Statement +
                           ";\n except on E: Exception do Log('raised: ' + E.Message) end\nend",
                       drive);
        // Applies to every row, including the unavailable ones: their calls must still be accepted
        // with the right argument count before they raise.
        EXPECT_FALSE(IsResolutionFailure(log)) << log;
        // For example, 'method TStream.ReadComponent' gives 'TStream.ReadComponent' and 'constant
        // taCenter' gives 'taCenter'. If a label had no space, npos plus one would wrap to 0 and
        // the whole label would be used.
        const std::string qualified = std::string(name.Name).substr(std::string(name.Name).rfind(' ') + 1);
        // An unavailable member must raise inside the statement with a message made of its
        // qualified name and 'is not available'. Every other row must log no 'raised:' at all,
        // which also shows that Prelude ran to its try without failing.
        if (unavailable.count(qualified))
            EXPECT_NE(log.find("raised: " + qualified + " is not available"), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("raised:"), std::string::npos) << log;
    }
}

} // namespace
