// TField and its kinds, as the "Db" unit registers them.
#include "conversion/scripts/db/DbUnitSupport.h"
#include "platform/script/classes/ClassBounds.h"
#include "platform/script/classes/ScriptStream.h"

namespace conversion::dbunit {

namespace {

using platform::script::TScriptStream;

// Every member below reaches the field through this: the object the call is made on, viewed as the
// base field class, so one accessor serves every kind registered here.
TDbField& Field(const TCall& call) {
    return call.SelfAs<TDbField>();
}

// The one constructor argument is read as a script object and otherwise dropped; the field is
// built with T's default constructor, and what c.Run.Adopt returns is what the constructor gives
// back.
template <class T> void FieldConstructor(TClassInfo& cls) {
    cls.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<T>());
    });
}

// An attribute every field keeps as it is given.
template <class Value> void Attribute(TClassInfo& cls, const std::string& name, Value TDbField::*member) {
    // The member pointer is into the base field class, so any kind can expose a base member, such
    // as MaxValue or Currency, under the name it declares.
    pageengine::scriptbinding::FieldProperty(cls, name, member);
}

// Value of a field kind: the field's value, assigned as that kind.
void ValueProperty(TClassInfo& cls) {
    // Registered again on each kind that declares Value, it reads and writes just as the base
    // class's Value does, passing the argument unconverted to SetValue.
    ReadWrite(
        cls, "Value", [](TCall& c) { return Field(c).Value(); },
        [](TCall& c) {
            Field(c).SetValue(c.Args[0]);
            return TVariant();
        });
}

// The typed getters ask the field for that type; most setters first convert the argument to the
// named type and then go through SetValue, so AsFloat and AsCurrency set alike, while AsDateTime
// and the text members use their own setters.
void RegisterValueMembers(TClassInfo& cls) {
    ReadWrite(
        cls, "AsBoolean", [](TCall& c) { return TVariant(Field(c).AsBoolean()); },
        [](TCall& c) {
            Field(c).SetValue(TVariant(c.Bool(0)));
            return TVariant();
        });
    ReadWrite(
        cls, "AsCurrency", [](TCall& c) { return TVariant(Field(c).AsCurrency()); },
        [](TCall& c) {
            Field(c).SetValue(TVariant(c.Float(0)));
            return TVariant();
        });
    ReadWrite(
        cls, "AsDateTime", [](TCall& c) { return TVariant::FromDate(Field(c).AsDateTime()); },
        [](TCall& c) {
            // A date arrives as a number and goes through SetAsDateTime rather than SetValue;
            // reading it back wraps the field's date with TVariant::FromDate.
            Field(c).SetAsDateTime(c.Float(0));
            return TVariant();
        });
    ReadWrite(
        cls, "AsFloat", [](TCall& c) { return TVariant(Field(c).AsFloat()); },
        [](TCall& c) {
            Field(c).SetValue(TVariant(c.Float(0)));
            return TVariant();
        });
    ReadWrite(
        cls, "AsInteger", [](TCall& c) { return TVariant(Field(c).AsInteger()); },
        [](TCall& c) {
            Field(c).SetValue(TVariant(c.Int(0)));
            return TVariant();
        });
    // AsString and Text share this setter, so assigning either one stores the value through
    // SetAsString.
    auto setText = [](TCall& c) {
        Field(c).SetAsString(c.Text(0));
        return TVariant();
    };
    ReadWrite(cls, "AsString", [](TCall& c) { return TVariant(Field(c).AsString()); }, setText);
    ReadWrite(cls, "Text", [](TCall& c) { return TVariant(Field(c).Text(false)); }, setText);
    // Text and DisplayText make the same call and differ only in its flag: false for Text, true
    // here.
    cls.Method("DisplayText", 0, [](TCall& c) { return TVariant(Field(c).Text(true)); });
    // AsVariant, Value and NewValue are three names for one value: each reads Value() and each
    // writes the argument unconverted through SetValue.
    auto setValue = [](TCall& c) {
        Field(c).SetValue(c.Args[0]);
        return TVariant();
    };
    ReadWrite(cls, "AsVariant", [](TCall& c) { return Field(c).Value(); }, setValue);
    ReadWrite(cls, "Value", [](TCall& c) { return Field(c).Value(); }, setValue);
    ReadWrite(cls, "NewValue", [](TCall& c) { return Field(c).Value(); }, setValue);
    // The records are read whole: the value as read is the old and current one.
    cls.Method("OldValue", 0, [](TCall& c) { return Field(c).Value(); });
    cls.Method("CurValue", 0, [](TCall& c) { return Field(c).Value(); });
    cls.Method("IsNull", 0, [](TCall& c) { return TVariant(Field(c).IsNull()); });
    cls.Method("Clear", 0, [](TCall& c) {
        Field(c).Clear();
        return TVariant();
    });
    cls.Method("Assign", 1, [](TCall& c) {
        // The source is taken with Required as a field; the copying itself is left to the field's
        // Assign.
        Field(c).Assign(Required<TDbField>(c, 0));
        return TVariant();
    });
}

// Attributes that are plain members are bound through Attribute; DisplayWidth, FieldName, DataSet
// and Index go through the field's own getters and setters instead.
void RegisterAttributeMembers(TClassInfo& cls) {
    Attribute(cls, "AttributeSet", &TDbField::AttributeSet);
    Attribute(cls, "EditMask", &TDbField::EditMask);
    // The same EditMask value as the attribute, offered as a method with no arguments.
    cls.Method("EditMaskPtr", 0, [](TCall& c) { return TVariant(Field(c).EditMask); });
    Attribute(cls, "CustomConstraint", &TDbField::CustomConstraint);
    Attribute(cls, "ConstraintErrorMessage", &TDbField::ConstraintErrorMessage);
    Attribute(cls, "DefaultExpression", &TDbField::DefaultExpression);
    Attribute(cls, "DisplayLabel", &TDbField::DisplayLabel);
    Attribute(cls, "ImportedConstraint", &TDbField::ImportedConstraint);
    Attribute(cls, "LookupKeyFields", &TDbField::LookupKeyFields);
    Attribute(cls, "LookupResultField", &TDbField::LookupResultField);
    Attribute(cls, "KeyFields", &TDbField::KeyFields);
    Attribute(cls, "Origin", &TDbField::Origin);
    Attribute(cls, "LookupCache", &TDbField::LookupCache);
    Attribute(cls, "ReadOnly", &TDbField::ReadOnly);
    Attribute(cls, "Required", &TDbField::Required);
    Attribute(cls, "Visible", &TDbField::Visible);
    Attribute(cls, "Alignment", &TDbField::Alignment);
    Attribute(cls, "Size", &TDbField::Size);
    ReadWrite(
        cls, "DisplayWidth", [](TCall& c) { return TVariant(Field(c).DisplayWidth()); },
        [](TCall& c) {
            Field(c).SetDisplayWidth(c.Int(0));
            return TVariant();
        });
    ReadWrite(
        cls, "FieldName", [](TCall& c) { return TVariant(Field(c).FieldName()); },
        [](TCall& c) {
            Field(c).SetFieldName(c.Text(0));
            return TVariant();
        });
    ReadWrite(
        cls, "FieldKind", [](TCall& c) { return TVariant(static_cast<std::int32_t>(Field(c).FieldKind)); },
        [](TCall& c) {
            // Out-of-range ordinals are pinned to the ends before the cast, so the stored kind is
            // always one of ordinals 0 to 3: 7 becomes 3 and -2 becomes 0.
            Field(c).FieldKind = static_cast<TFieldKind>(std::clamp(c.Int(0), 0, 3));
            return TVariant();
        });
    ReadWrite(
        cls, "Calculated", [](TCall& c) { return TVariant(Field(c).FieldKind == TFieldKind::Calculated); },
        [](TCall& c) {
            // Setting Calculated or Lookup to false returns the field to Data whatever its kind
            // was, so clearing Calculated on a lookup field also ends the lookup.
            Field(c).FieldKind = c.Bool(0) ? TFieldKind::Calculated : TFieldKind::Data;
            return TVariant();
        });
    ReadWrite(
        cls, "Lookup", [](TCall& c) { return TVariant(Field(c).FieldKind == TFieldKind::Lookup); },
        [](TCall& c) {
            Field(c).FieldKind = c.Bool(0) ? TFieldKind::Lookup : TFieldKind::Data;
            return TVariant();
        });
    ReadWrite(
        cls, "DataSet", [](TCall& c) { return TVariant::Object(Field(c).DataSet()); },
        [](TCall& c) {
            Field(c).SetDataSet(c.Object<TDbDataSet>(0));
            return TVariant();
        });
    ReadWrite(
        cls, "LookupDataSet", [](TCall& c) { return TVariant::Object(Field(c).LookupDataSet.Get()); },
        [](TCall& c) {
            Field(c).LookupDataSet.Set(c.Object<TDbDataSet>(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Index", [](TCall& c) { return TVariant(Field(c).Index()); },
        [](TCall& c) {
            Field(c).SetIndex(c.Int(0));
            return TVariant();
        });
    cls.Method("CanModify", 0, [](TCall& c) { return TVariant(Field(c).CanModify()); });
    cls.Method("DataSize", 0, [](TCall& c) { return TVariant(Field(c).DataSize()); });
    cls.Method("DataType", 0, [](TCall& c) { return TVariant(static_cast<std::int32_t>(Field(c).DataType())); });
    cls.Method("DisplayName", 0, [](TCall& c) { return TVariant(Field(c).DisplayName()); });
    cls.Method("FieldNo", 0, [](TCall& c) { return TVariant(Field(c).FieldNo()); });
    cls.Method("IsIndexField", 0, [](TCall& c) { return TVariant(Field(c).IsIndexField()); });
    cls.Method("HasConstraints", 0, [](TCall& c) { return TVariant(Field(c).HasConstraints()); });
    cls.Method("IsBlob", 0, [](TCall& c) { return TVariant(Field(c).IsBlob()); });
    cls.Method("IsValidChar", 1, [](TCall& c) {
        const std::string text = c.Text(0);
        // Only a text of exactly one character is put to the field; an empty string or a longer
        // one answers false.
        return TVariant(text.size() == 1 && Field(c).IsValidChar(text[0]));
    });
    // No control shows the field and lookups are read when asked for.
    cls.Method("FocusControl", 0, [](TCall&) { return TVariant(); });
    cls.Method("RefreshLookupList", 0, [](TCall&) { return TVariant(); });
    // The type of a field is its class's; only a BLOB field changes kind.
    cls.Method("SetFieldType", 1, [](TCall& c) {
        // On any other field the call changes nothing, and its argument is read only for a BLOB
        // field.
        if (auto* blob = dynamic_cast<TDbBlobField*>(&Field(c)))
            blob->SetBlobType(static_cast<TFieldType>(c.Int(0)));
        return TVariant();
    });
    // The reason text given here is what a call to each of these four buffer members reports.
    Unavailable(cls, "GetData", 1, "it copies the value into a raw memory buffer");
    Unavailable(cls, "SetData", 1, "it takes the value from a raw memory buffer");
    Unavailable(cls, "Validate", 1, "it checks a raw memory buffer");
    Unavailable(cls, "Offset", 0, "records are not kept in raw memory buffers");
}

void RegisterBlobMembers(TClassInfo& cls) {
    // The size is the length in bytes of the field's text, passed through Int, so a length past
    // INT32_MAX reports INT32_MAX.
    cls.Method("BlobSize", 0, [](TCall& c) { return Int(Field(c).AsString().size()); });
    Attribute(cls, "Modified", &TDbField::Modified);
    Attribute(cls, "Transliterate", &TDbField::Transliterate);
    // Reading gives the field's DataType; writing views the object as a BLOB field, which holds
    // because these members are only put on TBlobField and its kinds.
    ReadWrite(
        cls, "BlobType", [](TCall& c) { return TVariant(static_cast<std::int32_t>(Field(c).DataType())); },
        [](TCall& c) {
            c.SelfAs<TDbBlobField>().SetBlobType(static_cast<TFieldType>(c.Int(0)));
            return TVariant();
        });
    // The files and streams of the Classes unit, with their failures and
    // their bound on the bytes read.
    cls.Method("SaveToFile", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        // The run maps the script's file name to the file used, and the file receives the field's
        // text as it is.
        platform::script::WriteNamedFile(c.Run.MapFileName(name), name, Field(c).AsString());
        return TVariant();
    });
    cls.Method("LoadFromFile", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        Field(c).SetValue(TVariant(
            platform::script::ReadNamedFile(c.Run.MapFileName(name), name, platform::script::MaxStreamBytes)));
        return TVariant();
    });
    cls.Method("SaveToStream", 1, [](TCall& c) {
        Required<TScriptStream>(c, 0).WriteBuffer(Field(c).AsString());
        return TVariant();
    });
    cls.Method("LoadFromStream", 1, [](TCall& c) {
        TScriptStream& source = Required<TScriptStream>(c, 0);
        // The stream is rewound first, so the whole stream is loaded, up to MaxStreamBytes,
        // whatever its position was.
        source.SetPosition(0);
        Field(c).SetValue(TVariant(source.ReadRest(platform::script::MaxStreamBytes)));
        return TVariant();
    });
}

} // namespace

// Each kind is added after the class it names as its parent; kinds whose class takes a field type
// get a lambda that passes one, and the rest use FieldConstructor.
void RegisterFieldClasses(TAdapterRegistry& registry) {
    TClassInfo& field = registry.AddClass<TDbField>("Db", "TField");
    field.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        // The base field starts with the Unknown type; among the classes here, only this one gets
        // the value and attribute members.
        return c.Run.Adopt(std::make_unique<TDbField>(TFieldType::Unknown));
    });
    RegisterValueMembers(field);
    RegisterAttributeMembers(field);

    TClassInfo& text = registry.AddClass<TDbStringField>("Db", "TStringField", "TField");
    FieldConstructor<TDbStringField>(text);
    ValueProperty(text);
    Attribute(text, "Transliterate", &TDbField::Transliterate);

    TClassInfo& numeric = registry.AddClass<TDbNumericField>("Db", "TNumericField", "TField");
    numeric.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        // The numeric kind starts as Unknown too and declares no Value of its own, only its two
        // format attributes.
        return c.Run.Adopt(std::make_unique<TDbNumericField>(TFieldType::Unknown));
    });
    Attribute(numeric, "DisplayFormat", &TDbField::DisplayFormat);
    Attribute(numeric, "EditFormat", &TDbField::EditFormat);

    TClassInfo& integer = registry.AddClass<TDbIntegerField>("Db", "TIntegerField", "TNumericField");
    FieldConstructor<TDbIntegerField>(integer);
    ValueProperty(integer);
    Attribute(integer, "MaxValue", &TDbField::MaxValue);
    Attribute(integer, "MinValue", &TDbField::MinValue);
    // The smallint, word and autoincrement kinds add only a constructor, as do the other narrower
    // kinds below.
    FieldConstructor<TDbSmallintField>(registry.AddClass<TDbSmallintField>("Db", "TSmallintField", "TIntegerField"));
    FieldConstructor<TDbWordField>(registry.AddClass<TDbWordField>("Db", "TWordField", "TIntegerField"));
    FieldConstructor<TDbAutoIncField>(registry.AddClass<TDbAutoIncField>("Db", "TAutoIncField", "TIntegerField"));

    TClassInfo& floating = registry.AddClass<TDbFloatField>("Db", "TFloatField", "TNumericField");
    FieldConstructor<TDbFloatField>(floating);
    ValueProperty(floating);
    Attribute(floating, "Currency", &TDbField::Currency);
    Attribute(floating, "MaxValue", &TDbField::MaxValue);
    Attribute(floating, "MinValue", &TDbField::MinValue);
    Attribute(floating, "Precision", &TDbField::Precision);
    FieldConstructor<TDbCurrencyField>(registry.AddClass<TDbCurrencyField>("Db", "TCurrencyField", "TFloatField"));

    TClassInfo& boolean = registry.AddClass<TDbBooleanField>("Db", "TBooleanField", "TField");
    FieldConstructor<TDbBooleanField>(boolean);
    ValueProperty(boolean);
    Attribute(boolean, "DisplayValues", &TDbField::DisplayValues);

    TClassInfo& dateTime = registry.AddClass<TDbDateTimeField>("Db", "TDateTimeField", "TField");
    FieldConstructor<TDbDateTimeField>(dateTime);
    ValueProperty(dateTime);
    Attribute(dateTime, "DisplayFormat", &TDbField::DisplayFormat);
    FieldConstructor<TDbDateField>(registry.AddClass<TDbDateField>("Db", "TDateField", "TDateTimeField"));
    FieldConstructor<TDbTimeField>(registry.AddClass<TDbTimeField>("Db", "TTimeField", "TDateTimeField"));

    TClassInfo& binary = registry.AddClass<TDbBinaryField>("Db", "TBinaryField", "TField");
    binary.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        // A binary field starts as the Bytes type rather than Unknown.
        return c.Run.Adopt(std::make_unique<TDbBinaryField>(TFieldType::Bytes));
    });
    FieldConstructor<TDbBytesField>(registry.AddClass<TDbBytesField>("Db", "TBytesField", "TBinaryField"));
    FieldConstructor<TDbVarBytesField>(registry.AddClass<TDbVarBytesField>("Db", "TVarBytesField", "TBytesField"));

    TClassInfo& bcd = registry.AddClass<TDbBCDField>("Db", "TBCDField", "TNumericField");
    FieldConstructor<TDbBCDField>(bcd);
    ValueProperty(bcd);
    Attribute(bcd, "Currency", &TDbField::Currency);
    Attribute(bcd, "MaxValue", &TDbField::MaxValue);
    Attribute(bcd, "MinValue", &TDbField::MinValue);

    TClassInfo& blob = registry.AddClass<TDbBlobField>("Db", "TBlobField", "TField");
    FieldConstructor<TDbBlobField>(blob);
    ValueProperty(blob);
    RegisterBlobMembers(blob);
    // Members the BLOB field declares again with the same meaning.
    blob.Method("Assign", 1, [](TCall& c) {
        Field(c).Assign(Required<TDbField>(c, 0));
        return TVariant();
    });
    blob.Method("Clear", 0, [](TCall& c) {
        Field(c).Clear();
        return TVariant();
    });
    // On a BLOB field IsBlob answers true without asking the object, and SetFieldType always
    // reaches SetBlobType.
    blob.Method("IsBlob", 0, [](TCall&) { return TVariant(true); });
    blob.Method("SetFieldType", 1, [](TCall& c) {
        c.SelfAs<TDbBlobField>().SetBlobType(static_cast<TFieldType>(c.Int(0)));
        return TVariant();
    });
    FieldConstructor<TDbMemoField>(registry.AddClass<TDbMemoField>("Db", "TMemoField", "TBlobField"));
    FieldConstructor<TDbGraphicField>(registry.AddClass<TDbGraphicField>("Db", "TGraphicField", "TBlobField"));
}

} // namespace conversion::dbunit
