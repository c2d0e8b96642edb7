// TDataSet: the members every data set kind answers.
#include "conversion/scripts/db/DatabaseMembers.h"
#include "conversion/scripts/db/DbUnitSupport.h"

#include "core/ListError.h"

namespace conversion::dbunit {

using conversion::ReadWrite;

namespace {

// Every member here reaches its native data set through the call's self object.
TDbDataSet& DataSet(const TCall& call) {
    return call.SelfAs<TDbDataSet>();
}

// Procedures return an empty variant.
TVariant Done() {
    return TVariant();
}

void RegisterStateMembers(TDatabaseMembers& cls) {
    cls.Method("Open", 0, [](TCall& c) {
        DataSet(c).Open();
        return Done();
    });
    cls.Method("Close", 0, [](TCall& c) {
        DataSet(c).Close();
        return Done();
    });
    // Writing Active opens or closes the data set, so the property and Open/Close share one path.
    ReadWrite(
        cls, "Active", [](TCall& c) { return TVariant(DataSet(c).Active()); },
        [](TCall& c) {
            if (c.Bool(0))
                DataSet(c).Open();
            else
                DataSet(c).Close();
            return Done();
        });
    // The state is returned as its ordinal, which matches the dsXxx constants.
    cls.Method("State", 0, [](TCall& c) { return TVariant(static_cast<std::int32_t>(DataSet(c).State())); });
    cls.Method("CanModify", 0, [](TCall& c) { return TVariant(DataSet(c).CanModify()); });
    // Modified always answers false, and IsSequenced always answers true.
    cls.Method("Modified", 0, [](TCall&) { return TVariant(false); });
    cls.Method("IsSequenced", 0, [](TCall&) { return TVariant(true); });
    cls.Method("Refresh", 0, [](TCall& c) {
        DataSet(c).Refresh();
        return Done();
    });
    // The records are read whole: the cursor and the buffers never part.
    for (const char* name : {"CursorPosChanged", "UpdateCursorPos"})
        cls.Method(name, 0, [](TCall&) { return Done(); });
    // Resync ignores its mode argument and only requires an open data set.
    cls.Method("Resync", 1, [](TCall& c) {
        DataSet(c).CheckActive();
        return Done();
    });
    cls.Method("CheckBrowseMode", 0, [](TCall& c) {
        DataSet(c).CheckBrowseMode();
        return Done();
    });
    // Nothing shows the records; the count is kept as the class library keeps it.
    cls.Method("DisableControls", 0, [](TCall& c) {
        // The counter nests: two DisableControls calls need two EnableControls calls before
        // ControlsDisabled answers false again.
        ++DataSet(c).DisabledControls;
        return Done();
    });
    cls.Method("EnableControls", 0, [](TCall& c) {
        // The counter stops at 0, so extra EnableControls calls do not make it negative.
        if (DataSet(c).DisabledControls > 0)
            --DataSet(c).DisabledControls;
        return Done();
    });
    cls.Method("ControlsDisabled", 0, [](TCall& c) { return TVariant(DataSet(c).DisabledControls > 0); });
    cls.Method("Designer", 0, [](TCall&) { return TVariant::Nil(); });
    cls.Method("DataSource", 0, [](TCall& c) { return TVariant::Object(DataSet(c).DataSource()); });
    cls.Method("IsLinkedTo", 1,
               [](TCall& c) { return TVariant(DataSet(c).IsLinkedTo(c.Object<TDbDataSource>(0))); });
    ReadWrite(
        cls, "AutoCalcFields", [](TCall& c) { return TVariant(DataSet(c).AutoCalcFields); },
        [](TCall& c) {
            DataSet(c).AutoCalcFields = c.Bool(0);
            return Done();
        });
    ReadWrite(
        cls, "Filter", [](TCall& c) { return TVariant(DataSet(c).Filter); },
        [](TCall& c) {
            DataSet(c).Filter = c.Text(0);
            return Done();
        });
    ReadWrite(
        cls, "Filtered", [](TCall& c) { return TVariant(DataSet(c).Filtered); },
        [](TCall& c) {
            TDbDataSet& dataSet = DataSet(c);
            const bool filtered = c.Bool(0);
            // Setting Filtered to true raises only when the data set is open and has filter text.
            // A closed data set, or an empty filter, just stores the flag.
            if (filtered && dataSet.Active() && !dataSet.Filter.empty())
                DatabaseError("Filters are not supported by this dataset: " + dataSet.Filter);
            dataSet.Filtered = filtered;
            return Done();
        });
    ReadWrite(
        cls, "FilterOptions", [](TCall& c) { return TVariant(DataSet(c).FilterOptions); },
        [](TCall& c) {
            // The options go through SetOf, so a set literal and a plain integer are both
            // accepted.
            DataSet(c).FilterOptions = SetOf(c.Args[0]);
            return Done();
        });
}

void RegisterNavigation(TDatabaseMembers& cls) {
    // Each name maps to a member-function pointer, and the loop registers one zero-argument method
    // per pair.
    const std::pair<const char*, void (TDbDataSet::*)()> moves[] = {
        {"First", &TDbDataSet::First}, {"Next", &TDbDataSet::Next}, {"Prior", &TDbDataSet::Prior},
        {"Last", &TDbDataSet::Last}};
    for (const auto& [name, move] : moves)
        cls.Method(name, 0, [move = move](TCall& c) {
            (DataSet(c).*move)();
            return Done();
        });
    // The Find methods use the same moves through Find, which returns the result for the script.
    // Found then reads the data set's Found field.
    const std::pair<const char*, void (TDbDataSet::*)()> finds[] = {
        {"FindFirst", &TDbDataSet::First}, {"FindNext", &TDbDataSet::Next},
        {"FindPrior", &TDbDataSet::Prior}, {"FindLast", &TDbDataSet::Last}};
    for (const auto& [name, move] : finds)
        cls.Method(name, 0, [move = move](TCall& c) { return TVariant(DataSet(c).Find(move)); });
    cls.Method("Found", 0, [](TCall& c) { return TVariant(DataSet(c).Found); });
    cls.Method("Eof", 0, [](TCall& c) { return TVariant(DataSet(c).Eof()); });
    cls.Method("Bof", 0, [](TCall& c) { return TVariant(DataSet(c).Bof()); });
    // A closed data set counts as empty without asking it for records.
    cls.Method("IsEmpty", 0, [](TCall& c) { return TVariant(!DataSet(c).Active() || DataSet(c).IsEmpty()); });
    cls.Method("MoveBy", 1, [](TCall& c) { return TVariant(DataSet(c).MoveBy(c.Int(0))); });
    cls.Method("RecordCount", 0, [](TCall& c) { return TVariant(DataSet(c).RecordCount()); });
    ReadWrite(
        cls, "RecNo", [](TCall& c) { return TVariant(DataSet(c).RecNo()); },
        [](TCall& c) {
            DataSet(c).SetRecNo(c.Int(0));
            return Done();
        });
    cls.Method("Locate", 3, [](TCall& c) {
        // The options go through SetOf, so a set of lo ordinals becomes the Lo bits.
        return TVariant(DataSet(c).Locate(c.Text(0), c.Args[1], SetOf(c.Args[2])));
    });
    cls.Method("Lookup", 3, [](TCall& c) { return DataSet(c).Lookup(c.Text(0), c.Args[1], c.Text(2)); });
    // Bookmarks are record numbers.
    ReadWrite(
        cls, "Bookmark", [](TCall& c) { return DataSet(c).Bookmark(); },
        [](TCall& c) {
            DataSet(c).GotoBookmark(c.Args[0]);
            return Done();
        });
    cls.Method("GetBookmark", 0, [](TCall& c) { return DataSet(c).Bookmark(); });
    cls.Method("GotoBookmark", 1, [](TCall& c) {
        DataSet(c).GotoBookmark(c.Args[0]);
        return Done();
    });
    // Bookmarks are record numbers, so there is nothing to free.
    cls.Method("FreeBookmark", 1, [](TCall&) { return Done(); });
    cls.Method("BookmarkValid", 1, [](TCall& c) { return TVariant(DataSet(c).BookmarkValid(c.Args[0])); });
    cls.Method("CompareBookmarks", 2, [](TCall& c) {
        // A bookmark that is not an integer counts as 0. Comparing 3 with 5 gives -1, and two
        // non-integer bookmarks compare as 0.
        auto number = [](const TVariant& bookmark) {
            return bookmark.Type() == platform::script::TVarType::Integer ? bookmark.Int() : 0;
        };
        const std::int32_t a = number(c.Args[0]), b = number(c.Args[1]);
        return TVariant(a < b ? -1 : a > b ? 1 : 0);
    });
}

void RegisterEditing(TDatabaseMembers& cls) {
    // Append maps to Insert, and both ClearFields and UpdateRecord map to Post.
    const std::pair<const char*, void (TDbDataSet::*)()> edits[] = {
        {"Edit", &TDbDataSet::Edit},     {"Insert", &TDbDataSet::Insert}, {"Append", &TDbDataSet::Insert},
        {"Post", &TDbDataSet::Post},     {"Cancel", &TDbDataSet::Cancel}, {"Delete", &TDbDataSet::Delete},
        {"ClearFields", &TDbDataSet::Post}, {"UpdateRecord", &TDbDataSet::Post}};
    for (const auto& [name, edit] : edits)
        cls.Method(name, 0, [edit = edit](TCall& c) {
            (DataSet(c).*edit)();
            return Done();
        });
    // AppendRecord, InsertRecord, SetFields ([values]): a new or the current
    // record takes the values in field order.
    const std::pair<const char*, void (TDbDataSet::*)()> records[] = {
        {"AppendRecord", &TDbDataSet::Insert}, {"InsertRecord", &TDbDataSet::Insert}, {"SetFields", &TDbDataSet::Edit}};
    for (const auto& [name, start] : records)
        cls.Method(name, 1, [start = start](TCall& c) {
            TDbDataSet& dataSet = DataSet(c);
            (dataSet.*start)();
            const auto& values = c.Args[0].AsArray();
            const auto& fields = dataSet.Fields();
            // Values go to fields by position, and the shorter side stops the loop: three values
            // for two fields set two fields, and any extra fields are left as they are.
            for (std::size_t i = 0; i < values.size() && i < fields.size(); ++i)
                fields[i]->SetValue(values[i]);
            dataSet.Post();
            return Done();
        });
}

void RegisterFieldAccess(TDatabaseMembers& cls) {
    // Int converts the size_t count to a script value.
    cls.Method("FieldCount", 0, [](TCall& c) { return Int(DataSet(c).Fields().size()); });
    cls.IndexedRead("Fields", 1, [](TCall& c) {
        const auto& fields = DataSet(c).Fields();
        const int index = c.Int(0);
        // An index out of range raises ListError carrying that index.
        if (index < 0 || index >= static_cast<int>(fields.size()))
            throw core::ListError(index);
        return TVariant::Object(fields[static_cast<std::size_t>(index)]);
    });
    cls.Method("FindField", 1, [](TCall& c) { return TVariant::Object(DataSet(c).FindField(c.Text(0))); });
    cls.Method("FieldByName", 1, [](TCall& c) { return TVariant::Object(&DataSet(c).FieldByName(c.Text(0))); });
    auto readValues = [](TCall& c) { return DataSet(c).FieldValues(c.Text(0)); };
    auto writeValues = [](TCall& c) {
        DataSet(c).SetFieldValues(c.Text(0), c.Args[1]);
        return Done();
    };
    // The same two lambdas serve FieldValues and the default property, so ds['Name'] and
    // ds.FieldValues['Name'] behave the same.
    cls.IndexedRead("FieldValues", 1, readValues);
    cls.IndexedWrite("FieldValues", 1, writeValues);
    cls.DefaultRead(1, readValues);
    cls.DefaultWrite(1, writeValues);
    cls.Method("DefaultFields", 0, [](TCall& c) { return TVariant(DataSet(c).DefaultFields()); });
    cls.Method("RecordSize", 0, [](TCall& c) {
        // The record size is the sum of the fields' DataSize values, for example 4 + 20 = 24.
        std::int32_t size = 0;
        for (const TDbField* field : DataSet(c).Fields())
            size += field->DataSize();
        return TVariant(size);
    });
    ReadWrite(
        cls, "FieldDefs", [](TCall& c) { return TVariant::Object(&DataSet(c).FieldDefs()); },
        [](TCall& c) {
            DataSet(c).SetFieldDefs(Required<TDbFieldDefs>(c, 0));
            return Done();
        });
    // GetFieldNames (List): the names into a string list.
    cls.Method("GetFieldNames", 1, [](TCall& c) {
        // The list can be any script object that answers Clear and Add, because both are called by
        // name through the registry.
        auto& list = Required<platform::script::TScriptObject>(c, 0);
        const auto& registry = c.Run.Registry();
        registry.CallMethod(c.Run, list, "Clear", {});
        for (const TDbField* field : DataSet(c).Fields()) {
            // Add takes its one argument as an array of one variant.
            TVariant name[] = {TVariant(field->FieldName())};
            registry.CallMethod(c.Run, list, "Add", name);
        }
        return Done();
    });
    // GetFieldList (List, FieldNames): the fields named into a list.
    cls.Method("GetFieldList", 2, [](TCall& c) {
        auto& list = Required<platform::script::TScriptObject>(c, 0);
        // FieldList resolves the names given in the second argument, and each field found is added
        // as an object.
        for (TDbField* field : DataSet(c).FieldList(c.Text(1))) {
            TVariant item[] = {TVariant::Object(field)};
            c.Run.Registry().CallMethod(c.Run, list, "Add", item);
        }
        return Done();
    });
    cls.Method("CreateBlobStream", 2, [](TCall& c) {
        auto stream = DataSet(c).CreateBlobStream(Required<TDbField>(c, 0), c.Int(1));
        // A null stream becomes nil; otherwise the run adopts the stream.
        return stream ? c.Run.Adopt(std::move(stream)) : TVariant::Nil();
    });
    // These members raise the not-available error with the reason given.
    Unavailable(cls.Class(), "ActiveBuffer", 0, "records are not kept in raw memory buffers");
    Unavailable(cls.Class(), "GetCurrentRecord", 1, "it copies the record into a raw memory buffer");
    Unavailable(cls.Class(), "Translate", 3, "it converts between raw character buffers and OEM code pages");
}

} // namespace

void RegisterDataSetClass(TAdapterRegistry& registry) {
    // The four groups add to the same TDataSet class in turn.
    TDatabaseMembers cls(registry.AddClass<TDbDataSet>("Db", "TDataSet"));
    RegisterStateMembers(cls);
    RegisterNavigation(cls);
    RegisterEditing(cls);
    RegisterFieldAccess(cls);
}

} // namespace conversion::dbunit
