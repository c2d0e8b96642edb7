#pragma once
// The class library's fields (TField and its kinds): one column of a data
// set's current record, read and written as the kind its type gives it, and
// turned into text with the scripts' format settings.
#include "conversion/scripts/db/DbTypes.h"
#include "platform/script/Variant.h"

#include <string>

namespace conversion {

class TDbDataSet;

class TDbField : public platform::script::TScriptObject {
public:
    explicit TDbField(TFieldType type);
    ~TDbField() override;

    TFieldType DataType() const { return type_; }
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    // DisplayLabel, or FieldName when there is none.
    std::string DisplayName() const;

    // What a script reads and assigns as it is.
    std::string DisplayLabel, EditMask, CustomConstraint, ConstraintErrorMessage, DefaultExpression,
        ImportedConstraint, LookupKeyFields, LookupResultField, KeyFields, Origin, AttributeSet;
    std::string DisplayFormat, EditFormat;    // numeric and date-time fields
    std::string DisplayValues = "True;False"; // Boolean fields: the texts of True and False
    std::int32_t Size = 0;
    std::int32_t Precision = 15; // significant digits of a floating field's text
    std::int32_t Alignment = 0;  // taLeftJustify
    std::int32_t BlobType = 0;   // the TFieldType ordinal of a BLOB field's contents
    double MaxValue = 0, MinValue = 0;
    bool ReadOnly = false, Required = false, Visible = true, LookupCache = false, Transliterate = true;
    bool Currency = false; // floating fields shown as money
    bool Modified = false; // BLOB fields
    TFieldKind FieldKind = TFieldKind::Data;
    TScriptLink<TDbDataSet> LookupDataSet;
    std::int32_t DisplayWidth() const;
    void SetDisplayWidth(std::int32_t width) { displayWidth_ = width; }

    // The data set the field belongs to (nullptr when none).
    TDbDataSet* DataSet() const { return dataSet_.Get(); }
    // Makes the field one of the data set's own (persistent) fields.
    void SetDataSet(TDbDataSet* dataSet);
    // The column of the data set's records the field reads; -1 when the
    // field has none (a calculated field, a closed data set).
    void Bind(TDbDataSet* dataSet, std::int32_t column);
    std::int32_t Column() const { return column_; }
    std::int32_t FieldNo() const { return column_ + 1; }
    // The place among the data set's fields.
    std::int32_t Index() const;
    void SetIndex(std::int32_t index);

    // The value of the current record: Null when the field is null, else
    // of its kind (text, integer, floating, Boolean, date).
    platform::script::TVariant Value() const;
    bool IsNull() const;
    void SetValue(const platform::script::TVariant& value);
    void Clear() { SetValue(platform::script::TVariant::Null()); }

    std::string AsString() const;
    std::int32_t AsInteger() const;
    double AsFloat() const;
    double AsCurrency() const;
    bool AsBoolean() const;
    double AsDateTime() const;
    void SetAsString(const std::string& text);
    void SetAsDateTime(double dateTime);

    // The text a record shows (display) or edits; the BLOB kinds show
    // their kind's name instead of their bytes.
    std::string Text(bool display) const;
    // A decimal (BCD) field's value as the digits a server gave it, no
    // zeros that change nothing ("1234.5"); "" when it holds no such digits.
    std::string DecimalText() const;

    bool IsBlob() const;
    bool IsNumeric() const;
    bool IsValidChar(char c) const;
    bool CanModify() const;
    bool IsIndexField() const;
    bool HasConstraints() const { return !CustomConstraint.empty() || !ImportedConstraint.empty(); }
    // The bytes a record keeps for the field.
    std::int32_t DataSize() const;
    // Copies the value of another field.
    void Assign(const TDbField& source);
    // The script class name of the field class a field type is given.
    static const char* ClassNameOf(TFieldType type);

    // Changes the type within the field's class (a BLOB field's contents,
    // a kind that shares its class with others).
    void ChangeType(TFieldType type) { type_ = type; }

private:
    [[noreturn]] void AccessError(const char* typeName) const;
    platform::script::TVariant Stored() const;
    platform::script::TVariant Converted(const platform::script::TVariant& value) const;

    TFieldType type_;
    std::string fieldName_;
    std::int32_t displayWidth_ = -1;
    TScriptLink<TDbDataSet> dataSet_;
    std::int32_t column_ = -1;
};

// The kinds of field, each its own script class.
class TDbStringField : public TDbField {
public:
    explicit TDbStringField(TFieldType type = TFieldType::String) : TDbField(type) { Size = 20; }
};
class TDbNumericField : public TDbField {
public:
    using TDbField::TDbField;
};
class TDbIntegerField : public TDbNumericField {
public:
    explicit TDbIntegerField(TFieldType type = TFieldType::Integer) : TDbNumericField(type) {}
};
class TDbSmallintField : public TDbIntegerField {
public:
    TDbSmallintField() : TDbIntegerField(TFieldType::Smallint) {}
};
class TDbWordField : public TDbIntegerField {
public:
    TDbWordField() : TDbIntegerField(TFieldType::Word) {}
};
class TDbAutoIncField : public TDbIntegerField {
public:
    TDbAutoIncField() : TDbIntegerField(TFieldType::AutoInc) {}
};
class TDbFloatField : public TDbNumericField {
public:
    explicit TDbFloatField(TFieldType type = TFieldType::Float) : TDbNumericField(type) {}
};
class TDbCurrencyField : public TDbFloatField {
public:
    TDbCurrencyField() : TDbFloatField(TFieldType::Currency) { Currency = true; }
};
class TDbBooleanField : public TDbField {
public:
    TDbBooleanField() : TDbField(TFieldType::Boolean) {}
};
class TDbDateTimeField : public TDbField {
public:
    explicit TDbDateTimeField(TFieldType type = TFieldType::DateTime) : TDbField(type) {}
};
class TDbDateField : public TDbDateTimeField {
public:
    TDbDateField() : TDbDateTimeField(TFieldType::Date) {}
};
class TDbTimeField : public TDbDateTimeField {
public:
    TDbTimeField() : TDbDateTimeField(TFieldType::Time) {}
};
class TDbBinaryField : public TDbField {
public:
    explicit TDbBinaryField(TFieldType type) : TDbField(type) { Size = 16; }
};
class TDbBytesField : public TDbBinaryField {
public:
    TDbBytesField() : TDbBinaryField(TFieldType::Bytes) {}
};
class TDbVarBytesField : public TDbBytesField {
public:
    TDbVarBytesField() { ChangeType(TFieldType::VarBytes); }
};
class TDbBCDField : public TDbNumericField {
public:
    TDbBCDField() : TDbNumericField(TFieldType::BCD) {
        Size = 4;
        Precision = 32;
    }
};
class TDbBlobField : public TDbField {
public:
    explicit TDbBlobField(TFieldType type = TFieldType::Blob) : TDbField(type) {
        BlobType = static_cast<int>(type);
    }
    // SetFieldType: the BLOB kinds only.
    void SetBlobType(TFieldType type);
};
class TDbMemoField : public TDbBlobField {
public:
    TDbMemoField() : TDbBlobField(TFieldType::Memo) {}
};
class TDbGraphicField : public TDbBlobField {
public:
    TDbGraphicField() : TDbBlobField(TFieldType::Graphic) {}
};

// A new field of the class a field type is given.
std::unique_ptr<TDbField> NewField(TFieldType type);

} // namespace conversion
