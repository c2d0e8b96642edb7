// TList, TCollection and TComponent as scripts use them: indices and their
// failures, identity of the items, and who owns and frees what.
#include "ClassesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

// One variable section serves every case, so each case is only statements; a case ending in an
// uncaught exception expects its class and message as the last log entry.
const char* const Declarations =
    "var L: TList; S: TStringList; C, C2: TCollection; I, J: TCollectionItem; O, P, Q: TComponent; V: Variant;";

// After Add(nil), Add(S), Add(7) and Delete(0) the list is S, 7, so IndexOf(nil) is -1; Remove
// deletes only the first 'b' and answers its index 1, or -1 when nothing matches. Inserting 0 and
// 3 around 1, 2 and moving index 0 to 3 gives 1, 2, 3, 0, read as 1230; exchanging the ends then
// makes First 0 and Last 1. Count := 4 pads 1 with nils, which Pack drops after 2 is added,
// leaving 1, 2.
TEST(ScriptLists, ListIndicesAndItems) {
    // Sort(nil) orders nil first, then numbers, then text: nil, 1.5, 3, 'a', 'b'. On an empty list
    // First reports index 0 and Last reports -1; capacity may not fall below the count, and a
    // count of 2000000 is refused.
    const std::vector<TCase> cases = {
        {"add, delete, index of an object",
         "L := TList.Create; S := TStringList.Create; Log(L.Add(nil)); Log(L.Add(S)); Log(L.Add(7)); "
         "Log(L.IndexOf(S)); L.Delete(0); Log(L.IndexOf(S)); Log(L.Count); Log(L[1]); Log(L.IndexOf(nil))",
         "0|1|2|1|0|2|7|-1"},
        {"remove answers the index it removed",
         "L := TList.Create; L.Add('a'); L.Add('b'); L.Add('b'); Log(L.Remove('b')); Log(L.Count); "
         "Log(L.Remove('x')); Log(L.Count)",
         "1|2|-1|2"},
        {"insert, move, exchange, first, last",
         "L := TList.Create; L.Add(1); L.Add(2); L.Insert(0, 0); L.Insert(3, 3); L.Move(0, 3); "
         "Log(L[0] * 1000 + L[1] * 100 + L[2] * 10 + L[3]); L.Exchange(0, 3); Log(L.First); Log(L.Last)",
         "1230|0|1"},
        {"items written by index", "L := TList.Create; L.Add(1); L.Items[0] := 5; L[0] := L[0] + 1; Log(L.Items[0])",
         "6"},
        {"count pads with nil, pack takes the nils out",
         "L := TList.Create; L.Add(1); L.Count := 4; Log(L.Count); Log(L.IndexOf(nil)); L.Add(2); L.Pack; "
         "Log(L.Count); Log(L.Last)",
         "4|1|2|2"},
        {"capacity is at least the count",
         "L := TList.Create; L.Add(1); L.Add(2); Log(L.Capacity >= 2); L.Capacity := 50; Log(L.Capacity); "
         "L.Expand; Log(L.Capacity); L.Capacity := 1",
         "True|50|50|EListError: List capacity out of bounds (1)"},
        {"sort by value", "L := TList.Create; L.Add('b'); L.Add(3); L.Add(nil); L.Add(1.5); L.Add('a'); L.Sort(nil); "
                          "Log(Assigned(L[0])); Log(L[1]); Log(L[2]); Log(L[3] + L[4])",
         "False|1.5|3|ab"},
        {"index beyond the list", "L := TList.Create; L.Add(1); Log(L[1])", "EListError: List index out of bounds (1)"},
        {"delete beyond the list", "L := TList.Create; L.Delete(-1)", "EListError: List index out of bounds (-1)"},
        {"insert beyond the list", "L := TList.Create; L.Insert(1, 0)", "EListError: List index out of bounds (1)"},
        {"first of an empty list", "L := TList.Create; L.First", "EListError: List index out of bounds (0)"},
        {"last of an empty list", "L := TList.Create; L.Last", "EListError: List index out of bounds (-1)"},
        {"move beyond the list", "L := TList.Create; L.Add(1); L.Move(0, 1)",
         "EListError: List index out of bounds (1)"},
        {"a negative count", "L := TList.Create; L.Count := -1", "EListError: List count out of bounds (-1)"},
        {"a list cannot grow without bound", "L := TList.Create; L.Count := 2000000",
         "EListError: List count out of bounds (2000000)"},
        {"the list as an array", "L := TList.Create; L.Add(4); L.Add(5); V := L.List; Log(Length(V)); Log(V[1])",
         "2|5"},
    };
    ScriptDrive drive;
    RunTable(cases, Declarations, drive);
}

TEST(ScriptLists, CollectionsOwnTheirItems) {
    // Freeing or clearing the collection frees its items, so reading I.ID afterwards raises;
    // Assign gives C2 one item per item of C, two here, with their display names. A collection
    // built for TList items, or assigned from a TStringList, raises.
    const std::vector<TCase> cases = {
        {"items get ids in order and keep them",
         "C := TCollection.Create(nil); I := C.Add; J := C.Add; Log(C.Count); Log(I.ID); Log(J.ID); "
         "Log(J.Index); J.Index := 0; Log(C.Items[0].ID); Log(I.Index); Log(C.FindItemID(1).Index); "
         "Log(Assigned(C.FindItemID(7)))",
         "2|0|1|1|1|1|0|False"},
        {"an item made with its collection joins it",
         "C := TCollection.Create(nil); I := TCollectionItem.Create(C); Log(C.Count); Log(I.Collection = C); "
         "Log(C[0] = I)",
         "1|True|True"},
        {"an item moves between collections",
         "C := TCollection.Create(nil); C2 := TCollection.Create(nil); I := TCollectionItem.Create(nil); "
         "Log(I.Index); I.Collection := C; Log(C.Count); I.Collection := C2; Log(C.Count); Log(C2.Count); "
         "I.Collection := nil; Log(C2.Count); Log(I.Index)",
         "-1|1|0|1|0|-1"},
        {"free takes the item out", "C := TCollection.Create(nil); I := C.Add; C.Add; I.Free; Log(C.Count)", "1"},
        {"freeing the collection frees the items",
         "C := TCollection.Create(nil); I := C.Add; C.Free; try Log(I.ID) except Log('gone') end", "gone"},
        {"clear frees the items", "C := TCollection.Create(nil); I := C.Add; C.Clear; Log(C.Count); "
                                  "try Log(I.ID) except Log('gone') end",
         "0|gone"},
        {"display names and assign",
         "C := TCollection.Create(nil); I := C.Add; Log(I.DisplayName); I.DisplayName := 'primo'; C.Add; "
         "C2 := TCollection.Create(nil); C2.Add; C2.Assign(C); Log(C2.Count); Log(C2.Items[0].DisplayName); "
         "Log(C.ItemClass); C2.Items[1] := C.Items[0]; Log(C2[1].DisplayName)",
         "TCollectionItem|2|primo|TCollectionItem|primo"},
        {"index beyond the collection", "C := TCollection.Create(nil); C.Items[0]",
         "EListError: List index out of bounds (0)"},
        {"items of another kind", "C := TCollection.Create('TList')", "EInvalidCast: Invalid class typecast"},
        {"assigning a string list", "C := TCollection.Create(nil); C.Assign(TStringList.Create)",
         "EConvertError: Cannot assign a TStringList to a TCollection"},
    };
    ScriptDrive drive;
    RunTable(cases, Declarations, drive);
}

// FindComponent matches names in any case, 'FIGLIO' finding 'Figlio'; moving Q to ComponentIndex 0
// pushes P to 1. Freeing an owner frees what it owns down the chain, so O.Free also frees Q
// through P, and a freed component leaves its owner's list.
TEST(ScriptLists, ComponentsFreeWhatTheyOwn) {
    // InsertComponent moves ownership: after Q takes P and then O, freeing O leaves Q with P
    // alone, and Q.Free then frees P. Names are unique within one owner regardless of case, so
    // 'uno' clashes with 'Uno'; '1x' is refused as no identifier, and a name can be cleared to ''.
    // An insert refused for a taken name leaves the component's name and the owner's count as they
    // were.
    const std::vector<TCase> cases = {
        {"owner, components, find by name in any case",
         "O := TComponent.Create(nil); P := TComponent.Create(O); P.Name := 'Figlio'; Q := TComponent.Create(O); "
         "Log(O.ComponentCount); Log(O.Components[1] = Q); Log(P.Owner = O); Log(Assigned(O.Owner)); "
         "Log(O.FindComponent('FIGLIO') = P); Log(Assigned(O.FindComponent('x'))); Log(Q.ComponentIndex); "
         "Q.ComponentIndex := 0; Log(P.ComponentIndex)",
         "2|True|True|False|True|False|1|1"},
        {"freeing the owner frees what it owns",
         "O := TComponent.Create(nil); P := TComponent.Create(O); Q := TComponent.Create(P); O.Free; "
         "try Log(P.Tag) except Log('P gone') end; try Log(Q.Tag) except Log('Q gone') end",
         "P gone|Q gone"},
        {"an owned component freed leaves its owner",
         "O := TComponent.Create(nil); P := TComponent.Create(O); P.Free; Log(O.ComponentCount)", "0"},
        {"destroy components", "O := TComponent.Create(nil); P := TComponent.Create(O); O.DestroyComponents; "
                               "Log(O.ComponentCount); try Log(P.Tag) except Log('gone') end",
         "0|gone"},
        {"remove and insert move ownership",
         "O := TComponent.Create(nil); P := TComponent.Create(O); O.RemoveComponent(P); Log(Assigned(P.Owner)); "
         "Q := TComponent.Create(nil); Q.InsertComponent(P); Log(P.Owner = Q); Q.InsertComponent(O); O.Free; "
         "Log(Q.ComponentCount); Q.Free; try Log(P.Tag) except Log('gone') end",
         "False|True|1|gone"},
        {"names are identifiers, unique within the owner",
         "O := TComponent.Create(nil); P := TComponent.Create(O); P.Name := 'Uno'; Q := TComponent.Create(O); "
         "try Q.Name := 'uno' except on E: EComponentError do Log(E.Message) end; "
         "try Q.Name := '1x' except on E: EComponentError do Log(E.Message) end; Q.Name := 'Due'; "
         "Log(Q.Name); Q.Name := ''; Log(Q.Name = '')",
         "A component named uno already exists|'1x' is not a valid component name|Due|True"},
        {"a component cannot own its owner",
         "O := TComponent.Create(nil); P := TComponent.Create(O); P.InsertComponent(O)",
         "EComponentError: A component cannot own itself or its owner"},
        {"a name taken refuses the insert and loses nothing",
         "O := TComponent.Create(nil); P := TComponent.Create(O); P.Name := 'A'; Q := TComponent.Create(nil); "
         "Q.Name := 'A'; try O.InsertComponent(Q) except Log('refused') end; Log(Q.Name); Log(O.ComponentCount)",
         "refused|A|1"},
        {"tag and plain properties",
         "O := TComponent.Create(nil); O.Tag := 42; Log(O.Tag); Log(O.HasParent); Log(Assigned(O.GetParentComponent)); "
         "Log(O.GetNamePath = ''); O.Name := 'Radice'; Log(O.GetNamePath)",
         "42|False|False|True|Radice"},
        {"COM names itself", "O := TComponent.Create(nil); O.ComObject",
         "EComponentError: TComponent.ComObject is not available: there are no COM objects in the service"},
    };
    ScriptDrive drive;
    RunTable(cases, Declarations, drive);
}

} // namespace
