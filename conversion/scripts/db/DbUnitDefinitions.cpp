// The "Db" unit's definition lists (fields, indexes, check constraints) and
// its data sources and data links.
#include "conversion/scripts/db/DbUnitSupport.h"

namespace conversion::dbunit {

namespace {

template <class List> void ListItems(TClassInfo& cls, bool withDefault) {
    // Items returns the address of the element that At finds, so the script gets the list's own
    // object.
    auto read = [](TCall& c) { return TVariant::Object(&c.SelfAs<List>().At(c.Int(0))); };
    cls.IndexedRead("Items", 1, read);
    if (withDefault)
        cls.DefaultRead(1, read);
    // Clear empties Items directly.
    cls.Method("Count", 0, [](TCall& c) { return Int(c.SelfAs<List>().Items.size()); });
    cls.Method("Clear", 0, [](TCall& c) {
        c.SelfAs<List>().Items.clear();
        return TVariant();
    });
}

TDbFieldDef& FieldDef(const TCall& c) {
    return c.SelfAs<TDbFieldDef>();
}

void RegisterFieldDefs(TAdapterRegistry& registry) {
    TClassInfo& def = registry.AddClass<TDbFieldDef>("Db", "TFieldDef");
    // Create (Owner, Name, DataType, Size, Required, FieldNo): the owner list
    // takes the new definition.
    def.Constructor(6, [](TCall& c) {
        // With an owner list, the owner's Add creates the definition and the script gets the
        // object held in that list. Without one, the run adopts a new definition.
        TDbFieldDefs* owner = c.Object<TDbFieldDefs>(0);
        if (owner) {
            TDbFieldDef& added = owner->Add(c.Text(1), static_cast<TFieldType>(c.Int(2)), c.Int(3), c.Bool(4));
            added.FieldNo = c.Int(5);
            return TVariant::Object(&added);
        }
        auto created = std::make_unique<TDbFieldDef>();
        created->Name = c.Text(1);
        created->DataType = static_cast<TFieldType>(c.Int(2));
        created->Size = c.Int(3);
        created->Required = c.Bool(4);
        created->FieldNo = c.Int(5);
        return c.Run.Adopt(std::move(created));
    });
    // CreateField (Owner): a field of the definition's class, name, size and
    // Required.
    def.Method("CreateField", 1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        const TDbFieldDef& source = FieldDef(c);
        // NewField picks the field kind from the definition's data type.
        auto field = NewField(source.DataType);
        field->SetFieldName(source.Name);
        // The size is copied only to non-numeric fields, and only when it is positive.
        if (!field->IsNumeric() && source.Size > 0)
            field->Size = source.Size;
        field->Required = source.Required;
        return c.Run.Adopt(std::move(field));
    });
    ReadWrite(
        def, "InternalCalcField", [](TCall& c) { return TVariant(FieldDef(c).InternalCalcField); },
        [](TCall& c) {
            FieldDef(c).InternalCalcField = c.Bool(0);
            return TVariant();
        });
    def.Method("DataType", 0, [](TCall& c) { return TVariant(static_cast<std::int32_t>(FieldDef(c).DataType)); });
    // The field class as a class value; nil for a type no field class takes.
    def.Method("FieldClass", 0, [](TCall& c) {
        // The data type is mapped to a class name and looked up in the registry. A type with no
        // registered class gives nil.
        const auto* cls = c.Run.Registry().FindClass(TDbField::ClassNameOf(FieldDef(c).DataType));
        return TVariant::Object(cls ? &cls->Reference() : nullptr);
    });
    def.Method("FieldNo", 0, [](TCall& c) { return TVariant(FieldDef(c).FieldNo); });
    def.Method("Name", 0, [](TCall& c) { return TVariant(FieldDef(c).Name); });
    ReadWrite(
        def, "Precision", [](TCall& c) { return TVariant(FieldDef(c).Precision); },
        [](TCall& c) {
            FieldDef(c).Precision = c.Int(0);
            return TVariant();
        });
    def.Method("Required", 0, [](TCall& c) { return TVariant(FieldDef(c).Required); });
    def.Method("Size", 0, [](TCall& c) { return TVariant(FieldDef(c).Size); });

    TClassInfo& defs = registry.AddClass<TDbFieldDefs>("Db", "TFieldDefs");
    defs.Constructor(1, [](TCall& c) {
        auto created = std::make_unique<TDbFieldDefs>();
        // The data set is kept as a weak link, so the list may outlive it.
        created->DataSet.Set(c.Object<TDbDataSet>(0));
        return c.Run.Adopt(std::move(created));
    });
    ListItems<TDbFieldDefs>(defs, true);
    defs.Method("Add", 4, [](TCall& c) {
        c.SelfAs<TDbFieldDefs>().Add(c.Text(0), static_cast<TFieldType>(c.Int(1)), c.Int(2), c.Bool(3));
        return TVariant();
    });
    defs.Method("Assign", 1, [](TCall& c) {
        c.SelfAs<TDbFieldDefs>().Assign(Required<TDbFieldDefs>(c, 0));
        return TVariant();
    });
    // Find returns a reference to a definition, and the script gets that definition's address.
    defs.Method("Find", 1, [](TCall& c) { return TVariant::Object(&c.SelfAs<TDbFieldDefs>().Find(c.Text(0))); });
    defs.Method("IndexOf", 1, [](TCall& c) { return TVariant(c.SelfAs<TDbFieldDefs>().IndexOf(c.Text(0))); });
    defs.Method("Update", 0, [](TCall& c) {
        // If the linked data set is gone, or none was given, Update does nothing.
        if (TDbDataSet* dataSet = c.SelfAs<TDbFieldDefs>().DataSet.Get())
            dataSet->UpdateFieldDefs();
        return TVariant();
    });
}

void RegisterIndexDefs(TAdapterRegistry& registry) {
    TClassInfo& def = registry.AddClass<TDbIndexDef>("Db", "TIndexDef");
    def.Constructor(4, [](TCall& c) {
        // This follows the field definition pattern: an owner list creates and holds the
        // definition, otherwise the run adopts it. Options go through SetOf.
        if (TDbIndexDefs* owner = c.Object<TDbIndexDefs>(0))
            return TVariant::Object(&owner->Add(c.Text(1), c.Text(2), SetOf(c.Args[3])));
        auto created = std::make_unique<TDbIndexDef>();
        created->Name = c.Text(1);
        created->Fields = c.Text(2);
        created->Options = SetOf(c.Args[3]);
        return c.Run.Adopt(std::move(created));
    });
    auto self = [](const TCall& c) -> TDbIndexDef& { return c.SelfAs<TDbIndexDef>(); };
    def.Method("Expression", 0, [self](TCall& c) { return TVariant(self(c).Expression); });
    def.Method("Fields", 0, [self](TCall& c) { return TVariant(self(c).Fields); });
    def.Method("Name", 0, [self](TCall& c) { return TVariant(self(c).Name); });
    def.Method("Options", 0, [self](TCall& c) { return TVariant(self(c).Options); });
    ReadWrite(
        def, "Source", [self](TCall& c) { return TVariant(self(c).Source); },
        [self](TCall& c) {
            self(c).Source = c.Text(0);
            return TVariant();
        });

    TClassInfo& defs = registry.AddClass<TDbIndexDefs>("Db", "TIndexDefs");
    auto list = [](const TCall& c) -> TDbIndexDefs& { return c.SelfAs<TDbIndexDefs>(); };
    defs.Constructor(1, [](TCall& c) {
        auto created = std::make_unique<TDbIndexDefs>();
        created->DataSet.Set(c.Object<TDbDataSet>(0));
        return c.Run.Adopt(std::move(created));
    });
    ListItems<TDbIndexDefs>(defs, true);
    defs.Method("Add", 3, [list](TCall& c) {
        list(c).Add(c.Text(0), c.Text(1), SetOf(c.Args[2]));
        return TVariant();
    });
    defs.Method("Assign", 1, [list](TCall& c) {
        list(c).Assign(Required<TDbIndexDefs>(c, 0));
        return TVariant();
    });
    defs.Method("FindIndexForFields", 1, [list](TCall& c) {
        const std::string fields = c.Text(0);
        // The lookup first passes false and then true as the second argument, and raises
        // EDatabaseError when neither call finds an index.
        TDbIndexDef* def = list(c).GetIndexForFields(fields, false);
        if (!def)
            def = list(c).GetIndexForFields(fields, true);
        if (!def)
            DatabaseError("No index for fields '" + fields + "'");
        return TVariant::Object(def);
    });
    defs.Method("GetIndexForFields", 2, [list](TCall& c) {
        return TVariant::Object(list(c).GetIndexForFields(c.Text(0), c.Bool(1)));
    });
    defs.Method("IndexOf", 1, [list](TCall& c) { return TVariant(list(c).IndexOf(c.Text(0))); });
    defs.Method("Update", 0, [list](TCall& c) {
        if (TDbDataSet* dataSet = list(c).DataSet.Get())
            dataSet->UpdateIndexDefs();
        // Updated becomes true even when no data set is linked.
        list(c).Updated = true;
        return TVariant();
    });
    ReadWrite(
        defs, "Updated", [list](TCall& c) { return TVariant(list(c).Updated); },
        [list](TCall& c) {
            list(c).Updated = c.Bool(0);
            return TVariant();
        });
}

void RegisterCheckConstraints(TAdapterRegistry& registry) {
    TClassInfo& item = registry.AddClass<TDbCheckConstraint>("Db", "TCheckConstraint");
    auto self = [](const TCall& c) -> TDbCheckConstraint& { return c.SelfAs<TDbCheckConstraint>(); };
    item.Method("Assign", 1, [self](TCall& c) {
        self(c).Assign(Required<TDbCheckConstraint>(c, 0));
        return TVariant();
    });
    item.Method("GetDisplayName", 0, [self](TCall& c) { return TVariant(self(c).DisplayName()); });
    // Each pair maps a property name to a string member, and the loop adds one read/write property
    // for each.
    const std::pair<const char*, std::string TDbCheckConstraint::*> texts[] = {
        {"CustomConstraint", &TDbCheckConstraint::CustomConstraint},
        {"ErrorMessage", &TDbCheckConstraint::ErrorMessage},
        {"ImportedConstraint", &TDbCheckConstraint::ImportedConstraint}};
    for (const auto& [name, member] : texts)
        ReadWrite(
            item, name, [self, member = member](TCall& c) { return TVariant(self(c).*member); },
            [self, member = member](TCall& c) {
                self(c).*member = c.Text(0);
                return TVariant();
            });
    ReadWrite(
        item, "FromDictionary", [self](TCall& c) { return TVariant(self(c).FromDictionary); },
        [self](TCall& c) {
            self(c).FromDictionary = c.Bool(0);
            return TVariant();
        });

    TClassInfo& list = registry.AddClass<TDbCheckConstraints>("Db", "TCheckConstraints");
    list.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<TDbCheckConstraints>());
    });
    list.Method("Add", 0,
                [](TCall& c) { return TVariant::Object(&c.SelfAs<TDbCheckConstraints>().AddNew()); });
    list.IndexedRead("Items", 1,
                     [](TCall& c) { return TVariant::Object(&c.SelfAs<TDbCheckConstraints>().At(c.Int(0))); });
    list.IndexedWrite("Items", 1, [](TCall& c) {
        // Writing an item copies the given constraint into the existing one through Assign; it
        // does not replace the object.
        c.SelfAs<TDbCheckConstraints>().At(c.Int(0)).Assign(Required<TDbCheckConstraint>(c, 1));
        return TVariant();
    });
}

void RegisterDataSource(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TDbDataSource>("Db", "TDataSource");
    auto self = [](const TCall& c) -> TDbDataSource& { return c.SelfAs<TDbDataSource>(); };
    cls.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<TDbDataSource>());
    });
    // Puts the data set into the edit state when AutoEdit allows it.
    cls.Method("Edit", 0, [self](TCall& c) {
        TDbDataSet* dataSet = self(c).DataSet.Get();
        // The data set goes into edit only when AutoEdit is on, a data set is linked and still
        // exists, and it is browsing. Otherwise nothing happens.
        if (self(c).AutoEdit && dataSet && dataSet->State() == TDataSetState::Browse)
            dataSet->Edit();
        return TVariant();
    });
    cls.Method("IsLinkedTo", 1, [self](TCall& c) {
        TDbDataSet* other = c.Object<TDbDataSet>(0);
        // A nil argument answers false.
        return TVariant(other != nullptr && other->IsLinkedTo(&self(c)));
    });
    cls.Method("State", 0, [self](TCall& c) { return TVariant(static_cast<std::int32_t>(self(c).State())); });
    ReadWrite(
        cls, "AutoEdit", [self](TCall& c) { return TVariant(self(c).AutoEdit); },
        [self](TCall& c) {
            self(c).AutoEdit = c.Bool(0);
            return TVariant();
        });
    ReadWrite(
        cls, "DataSet", [self](TCall& c) { return TVariant::Object(self(c).DataSet.Get()); },
        [self](TCall& c) {
            TDbDataSet* dataSet = c.Object<TDbDataSet>(0);
            // A data set that is already linked to this source is refused, so that a chain of
            // links cannot loop back on itself.
            if (dataSet && dataSet->IsLinkedTo(&self(c)))
                DatabaseError("Circular datalinks are not allowed");
            self(c).DataSet.Set(dataSet);
            return TVariant();
        });
    ReadWrite(
        cls, "Enabled", [self](TCall& c) { return TVariant(self(c).Enabled); },
        [self](TCall& c) {
            self(c).Enabled = c.Bool(0);
            return TVariant();
        });
}

void RegisterDataLink(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TDbDataLink>("Db", "TDataLink");
    auto self = [](const TCall& c) -> TDbDataLink& { return c.SelfAs<TDbDataLink>(); };
    cls.Constructor(0, [](TCall& c) { return c.Run.Adopt(std::make_unique<TDbDataLink>()); });
    // The link asks its data source to edit; it is editing when the data set is.
    cls.Method("Edit", 0, [self](TCall& c) {
        TDbDataSource* source = self(c).DataSource.Get();
        TDbDataSet* dataSet = self(c).DataSet();
        // Edit goes ahead only with a live source and data set, a link that is not read-only,
        // AutoEdit on, and the data set browsing.
        if (source && dataSet && !self(c).ReadOnly && source->AutoEdit &&
            dataSet->State() == TDataSetState::Browse)
            dataSet->Edit();
        // The result tells whether the data set is now in the Edit or Insert state, whether or not
        // this call started it.
        return TVariant(dataSet != nullptr && (dataSet->State() == TDataSetState::Edit ||
                                               dataSet->State() == TDataSetState::Insert));
    });
    // Nothing shows the record, so nothing is waiting to be written back.
    cls.Method("UpdateRecord", 0, [](TCall&) { return TVariant(); });
    cls.Method("Active", 0, [self](TCall& c) { return TVariant(self(c).Active()); });
    cls.Method("DataSet", 0, [self](TCall& c) { return TVariant::Object(self(c).DataSet()); });
    cls.Method("Editing", 0, [self](TCall& c) {
        TDbDataSet* dataSet = self(c).DataSet();
        return TVariant(dataSet != nullptr && (dataSet->State() == TDataSetState::Edit ||
                                               dataSet->State() == TDataSetState::Insert));
    });
    cls.Method("RecordCount", 0, [self](TCall& c) {
        TDbDataSet* dataSet = self(c).DataSet();
        if (!self(c).Active() || !dataSet)
            return TVariant(0);
        // The count is capped at BufferCount, with a minimum of 1. For example, 10 records with
        // BufferCount 3 give 3, and a BufferCount of 0 counts as 1.
        return TVariant(std::min(dataSet->RecordCount(), std::max(1, self(c).BufferCount)));
    });
    ReadWrite(
        cls, "ActiveRecord", [self](TCall& c) { return TVariant(self(c).ActiveRecord); },
        [self](TCall& c) {
            // The value is clamped to 0..BufferCount-1. With BufferCount 5, setting 7 gives 4, and
            // setting -2 gives 0.
            self(c).ActiveRecord = std::max(0, std::min(c.Int(0), self(c).BufferCount - 1));
            return TVariant();
        });
    ReadWrite(
        cls, "BufferCount", [self](TCall& c) { return TVariant(self(c).BufferCount); },
        [self](TCall& c) {
            // BufferCount is never set below 1, which keeps the clamps above in range.
            self(c).BufferCount = std::max(1, c.Int(0));
            return TVariant();
        });
    ReadWrite(
        cls, "DataSource", [self](TCall& c) { return TVariant::Object(self(c).DataSource.Get()); },
        [self](TCall& c) {
            // A link whose data source is fixed refuses any new source.
            if (self(c).DataSourceFixed)
                DatabaseError("Operation not allowed in a DBCtrlGrid");
            self(c).DataSource.Set(c.Object<TDbDataSource>(0));
            return TVariant();
        });
    ReadWrite(
        cls, "DataSourceFixed", [self](TCall& c) { return TVariant(self(c).DataSourceFixed); },
        [self](TCall& c) {
            self(c).DataSourceFixed = c.Bool(0);
            return TVariant();
        });
    ReadWrite(
        cls, "ReadOnly", [self](TCall& c) { return TVariant(self(c).ReadOnly); },
        [self](TCall& c) {
            self(c).ReadOnly = c.Bool(0);
            return TVariant();
        });
}

} // namespace

void RegisterDefinitionClasses(TAdapterRegistry& registry) {
    // Field definitions come first, then indexes, constraints, data sources and data links.
    RegisterFieldDefs(registry);
    RegisterIndexDefs(registry);
    RegisterCheckConstraints(registry);
    RegisterDataSource(registry);
    RegisterDataLink(registry);
}

} // namespace conversion::dbunit
