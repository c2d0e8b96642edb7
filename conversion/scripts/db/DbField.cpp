/*
 * Gives field objects that read and write one column of their data set's current record, with each
 * value converted to the kind its field type's family calls for. Reads go from Stored, which takes
 * the column or, for lookup fields, a lookup in another data set, to Value, which maps empty to
 * Null, and then to Converted. The As accessors and Text build on Value. Writes go through
 * SetValue, which converts the value before handing it to the data set. dataSet_ and column_ link
 * a field to its data set; SetDataSet and Bind set them. NewField turns a field type into a script
 * class name, builds that class and sets the exact type.
 */
#include "conversion/scripts/db/DbField.h"

#include "conversion/scripts/db/DbDataSet.h"
#include "core/Text.h"
#include "platform/script/NumberText.h"
#include "platform/script/routines/DateTime.h"
#include "platform/script/routines/FloatFormat.h"
#include "platform/script/routines/FormatSettings.h"
#include "platform/script/routines/StandardFormat.h"
#include "platform/sql/SqlNumbers.h"

#include <cmath>
#include <limits>

namespace conversion {

using platform::script::TVariant;
using platform::script::TVarType;
namespace script = platform::script;

namespace {

// Groups field types so conversion, formatting and checks switch on a few cases; types not listed
// fall to Other, which Converted passes through unchanged.
enum class TFamily { Text, Integer, Float, Boolean, DateTime, Binary, Blob, Other };

TFamily FamilyOf(TFieldType type) {
    switch (type) {
    case TFieldType::String:
    case TFieldType::FixedChar:
    case TFieldType::WideString:
    case TFieldType::FixedWideChar:
    case TFieldType::Guid:
        return TFamily::Text;
    case TFieldType::Smallint:
    case TFieldType::Integer:
    case TFieldType::Word:
    case TFieldType::AutoInc:
    case TFieldType::Largeint:
    case TFieldType::LongWord:
    case TFieldType::Shortint:
    case TFieldType::Byte:
        return TFamily::Integer;
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::BCD:
    case TFieldType::FMTBcd:
    case TFieldType::Extended:
        return TFamily::Float;
    case TFieldType::Boolean:
        return TFamily::Boolean;
    case TFieldType::Date:
    case TFieldType::Time:
    case TFieldType::DateTime:
    case TFieldType::TimeStamp:
    case TFieldType::OraTimeStamp:
        return TFamily::DateTime;
    case TFieldType::Bytes:
    case TFieldType::VarBytes:
        return TFamily::Binary;
    case TFieldType::Blob:
    case TFieldType::Memo:
    case TFieldType::Graphic:
    case TFieldType::FmtMemo:
    case TFieldType::ParadoxOle:
    case TFieldType::DBaseOle:
    case TFieldType::TypedBinary:
    case TFieldType::OraBlob:
    case TFieldType::OraClob:
    case TFieldType::WideMemo:
        return TFamily::Blob;
    default:
        return TFamily::Other;
    }
}

// A value of a field of the type as a date-time value: text that is none
// (a date the server writes before year 1, or 'infinity') is an error
// naming the text.
double DateTimeOf(const TVariant& value, TFieldType type = TFieldType::DateTime) {
    if (value.Type() == TVarType::String) {
        if (const auto parsed = script::ParseDateTime(value.Text()))
            return *parsed;
        // type only picks the word in the message; every type parses the text the same way.
        const char* what = type == TFieldType::Date   ? "date"
                           : type == TFieldType::Time ? "time"
                                                      : "date and time";
        throw script::TScriptFailure("'" + value.Text() + "' is not a valid " + what, "EConvertError");
    }
    // Non-text values are taken as their floating value, the date-time number.
    return value.AsFloat();
}

// The largest and smallest value of an integer field's type.
std::pair<double, double> IntegerRange(TFieldType type) {
    switch (type) {
    case TFieldType::Smallint:
        return {-32768, 32767};
    case TFieldType::Word:
        return {0, 65535};
    case TFieldType::Shortint:
        return {-128, 127};
    case TFieldType::Byte:
        return {0, 255};
    case TFieldType::LongWord:
        return {0, 4294967295.0};
    case TFieldType::Largeint:
        // As a double the upper bound equals 2^63, one past the largest Int64, so a value exactly
        // there passes the range check; the conversion in Converted clamps it.
        return {-9.2233720368547758e18, 9.2233720368547758e18};
    default:
        // Integer, AutoInc and any other type use the 32-bit signed range.
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    }
}

} // namespace

// --- TDbField ------------------------------------------------------------------

TDbField::TDbField(TFieldType type) : type_(type) {}

TDbField::~TDbField() {
    // A field still linked to a data set is removed from it before it goes away.
    if (TDbDataSet* dataSet = dataSet_.Get())
        dataSet->RemoveField(*this);
}

void TDbField::SetFieldName(std::string name) {
    // CheckInactive runs before the assignment, so if it raises, the old name stays.
    if (TDbDataSet* dataSet = dataSet_.Get())
        dataSet->CheckInactive();
    fieldName_ = std::move(name);
}

std::string TDbField::DisplayName() const {
    return DisplayLabel.empty() ? fieldName_ : DisplayLabel;
}

std::int32_t TDbField::DisplayWidth() const {
    // displayWidth_ starts at -1, meaning none set; then a text field's width is its Size (20 for
    // a new string field), Smallint and Word give 6, other integers 10, Boolean 5, date-time 18,
    // others 10.
    if (displayWidth_ >= 0)
        return displayWidth_;
    switch (FamilyOf(type_)) {
    case TFamily::Text:
        return Size;
    case TFamily::Integer:
        return type_ == TFieldType::Smallint || type_ == TFieldType::Word ? 6 : 10;
    case TFamily::Boolean:
        return 5;
    case TFamily::DateTime:
        return 18;
    case TFamily::Blob:
        return 10;
    default:
        return 10;
    }
}

void TDbField::SetDataSet(TDbDataSet* dataSet) {
    // Moving to the same set returns early, so the field is not removed and re-added. Both sets
    // must pass CheckInactive; the old set drops the field before the new one takes it.
    if (dataSet == dataSet_.Get())
        return;
    if (TDbDataSet* old = dataSet_.Get()) {
        old->CheckInactive();
        old->RemoveField(*this);
    }
    if (dataSet) {
        dataSet->CheckInactive();
        dataSet->AddField(*this);
    }
    dataSet_.Set(dataSet);
    // A field moved between sets has no column until Bind gives one.
    column_ = -1;
}

// Unlike SetDataSet, this only records the link and column; neither data set is told or checked.
void TDbField::Bind(TDbDataSet* dataSet, std::int32_t column) {
    dataSet_.Set(dataSet);
    column_ = column;
}

std::int32_t TDbField::Index() const {
    // Found by pointer in the set's Fields; -1 without a set or when the field is not among them.
    if (TDbDataSet* dataSet = dataSet_.Get()) {
        const auto& fields = dataSet->Fields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == this)
                return static_cast<std::int32_t>(i);
    }
    return -1;
}

void TDbField::SetIndex(std::int32_t index) {
    if (TDbDataSet* dataSet = dataSet_.Get())
        dataSet->MoveField(*this, index);
}

// Lookup fields never read a column of their own: they look up LookupResultField in LookupDataSet,
// keyed by this set's KeyFields values matched to LookupKeyFields, and are Null unless both sets
// are active.
TVariant TDbField::Stored() const {
    TDbDataSet* dataSet = dataSet_.Get();
    if (!dataSet)
        DatabaseError("Field '" + DisplayName() + "' has no dataset");
    if (FieldKind == TFieldKind::Lookup) {
        TDbDataSet* lookup = LookupDataSet.Get();
        if (!lookup || !lookup->Active() || !dataSet->Active())
            return TVariant::Null();
        return lookup->Lookup(LookupKeyFields, dataSet->FieldValues(KeyFields), LookupResultField);
    }
    // A field with no column, such as one moved by SetDataSet and not yet bound, reads as Null.
    if (column_ < 0)
        return TVariant::Null();
    return dataSet->ColumnValue(column_);
}

TVariant TDbField::Value() const {
    const TVariant stored = Stored();
    // Empty and Null both count as null here, so Converted never sees either.
    if (stored.Type() == TVarType::Null || stored.IsEmpty())
        return TVariant::Null();
    return Converted(stored);
}

bool TDbField::IsNull() const {
    const TVariant stored = Stored();
    return stored.Type() == TVarType::Null || stored.IsEmpty();
}

TVariant TDbField::Converted(const TVariant& value) const {
    switch (FamilyOf(type_)) {
    case TFamily::Text:
    case TFamily::Binary:
    case TFamily::Blob:
        return TVariant(value.AsText());
    case TFamily::Integer: {
        // Whole numbers keep every digit; a Largeint field's value is an
        // Int64 whatever its size.
        const bool whole = value.IsIntegral();
        // A whole value's Int64 is kept for the result; only the range check uses the double, so
        // digits past a double's 53-bit precision survive.
        const double number = whole ? static_cast<double>(value.AsInt64()) : value.AsFloat();
        const auto [low, high] = IntegerRange(type_);
        // NaN fails both comparisons, so it is tested separately. Example: a Byte field given 300
        // fails with "300 is not a valid value for field 'X'. The allowed range is 0 to 255".
        if (number < low || number > high || std::isnan(number))
            throw script::TScriptFailure((whole ? value.AsText() : script::FloatToStr(number)) +
                                             " is not a valid value for field '" + DisplayName() +
                                             "'. The allowed range is " + script::FloatToStr(low) + " to " +
                                             script::FloatToStr(high),
                                         "EDatabaseError");
        // Fractions are truncated toward zero (3.9 gives 3, -3.9 gives -3); a value at 2^63 would
        // overflow the cast, so it becomes the largest Int64.
        const std::int64_t integral =
            whole ? value.AsInt64()
                  : (number >= 9.2233720368547758e18 ? std::numeric_limits<std::int64_t>::max()
                                                     : static_cast<std::int64_t>(std::trunc(number)));
        // Only Largeint fields always yield an Int64 variant; the other integer types go through
        // TVariant::Integral.
        return type_ == TFieldType::Largeint ? TVariant(integral) : TVariant::Integral(integral);
    }
    case TFamily::Float:
        // A decimal's digits from the server, read as a number (a Double:
        // a Currency would lose the digits past the fourth decimal).
        if (value.Type() == TVarType::String && platform::sql::DecimalDigits(value.Text()))
            if (const auto number = script::ParseFloat(value.Text()))
                return TVariant(*number);
        // Non-text values, and text that is not decimal digits or fails to parse, go through
        // AsFloat.
        return TVariant(value.AsFloat());
    case TFamily::Boolean:
        if (value.Type() == TVarType::String) {
            // DisplayValues is split at its first ';': "Yes;No" gives yes "Yes" and no "No"; with
            // no ';' the no half is "". An empty half accepts "True" or "False" instead. Case is
            // ignored, and any other text is an error.
            const auto semicolon = DisplayValues.find(';');
            const std::string yes = DisplayValues.substr(0, semicolon);
            const std::string no = semicolon == std::string::npos ? "" : DisplayValues.substr(semicolon + 1);
            if (core::SameText(value.Text(), yes) || (yes.empty() && core::SameText(value.Text(), "True")))
                return TVariant(true);
            if (core::SameText(value.Text(), no) || (no.empty() && core::SameText(value.Text(), "False")))
                return TVariant(false);
            DatabaseError("'" + value.Text() + "' is not a valid boolean value for field '" + DisplayName() +
                          "'");
        }
        // Non-text values go through AsBoolean.
        return TVariant(value.AsBoolean());
    case TFamily::DateTime:
        // The field's type is passed so a bad text names a date, a time or both.
        return TVariant::FromDate(DateTimeOf(value, type_));
    case TFamily::Other:
        break;
    }
    return value;
}

void TDbField::SetValue(const TVariant& value) {
    TDbDataSet* dataSet = dataSet_.Get();
    if (!dataSet)
        DatabaseError("Field '" + DisplayName() + "' has no dataset");
    if (ReadOnly || FieldKind == TFieldKind::Lookup)
        DatabaseError("Field '" + DisplayName() + "' cannot be modified");
    // A null or empty value is stored as Null without conversion; anything else is converted
    // first, so range and Boolean-text errors come before the data set is touched.
    const bool null = value.Type() == TVarType::Null || value.IsEmpty();
    dataSet->SetColumnValue(*this, null ? TVariant::Null() : Converted(value));
}

void TDbField::AccessError(const char* typeName) const {
    DatabaseError("Cannot access field '" + DisplayName() + "' as type " + typeName);
}

std::string TDbField::AsString() const {
    const TVariant value = Value();
    // A null field reads as "" whatever its type.
    if (value.Type() == TVarType::Null)
        return {};
    switch (FamilyOf(type_)) {
    case TFamily::Boolean: {
        const auto semicolon = DisplayValues.find(';');
        // True gives the text before ';' and false the text after it: "True;False" gives "True" or
        // "False". With no ';', false gives "".
        return value.Bool() ? DisplayValues.substr(0, semicolon)
                            : (semicolon == std::string::npos ? "" : DisplayValues.substr(semicolon + 1));
    }
    case TFamily::Float:
        // A BCD field's stored server digits win over formatting the double.
        if (const std::string digits = DecimalText(); !digits.empty())
            return digits;
        return script::FloatToStr(value.Float());
    case TFamily::DateTime:
        // Date-time values use the edit text, which ignores DisplayFormat.
        return Text(false);
    default:
        return value.AsText();
    }
}

std::int32_t TDbField::AsInteger() const {
    const TVariant value = Value();
    switch (FamilyOf(type_)) {
    case TFamily::Integer:
    case TFamily::Boolean:
        // A null field reads as 0 for numeric, Boolean and text fields alike.
        return value.Type() == TVarType::Null ? 0 : value.AsInteger();
    case TFamily::Float:
        // Rounds to nearest with halves away from zero: 2.5 gives 3, -2.5 gives -3.
        return value.Type() == TVarType::Null ? 0 : static_cast<std::int32_t>(std::llround(value.Float()));
    case TFamily::Text: {
        if (value.Type() == TVarType::Null)
            return 0;
        if (const auto number = script::ParseInteger(value.Text()))
            return *number;
        throw script::TScriptFailure("'" + value.Text() + "' is not a valid integer value", "EConvertError");
    }
    default:
        // AccessError is declared noreturn, so no value is needed past it.
        AccessError("Integer");
    }
}

double TDbField::AsFloat() const {
    const TVariant value = Value();
    switch (FamilyOf(type_)) {
    case TFamily::Integer:
    case TFamily::Float:
    case TFamily::DateTime:
        // For a date-time field this is its date-time number.
        return value.Type() == TVarType::Null ? 0.0 : value.AsFloat();
    case TFamily::Text: {
        if (value.Type() == TVarType::Null)
            return 0;
        if (const auto number = script::ParseFloat(value.Text()))
            return *number;
        throw script::TScriptFailure("'" + value.Text() + "' is not a valid floating point value",
                                     "EConvertError");
    }
    default:
        AccessError("Float");
    }
}

double TDbField::AsCurrency() const {
    // Date-time fields are refused here even though AsFloat accepts them; others are rounded by
    // RoundCurrency.
    if (FamilyOf(type_) == TFamily::DateTime)
        AccessError("Currency");
    return script::RoundCurrency(AsFloat());
}

bool TDbField::AsBoolean() const {
    const TVariant value = Value();
    switch (FamilyOf(type_)) {
    case TFamily::Boolean:
        return value.Type() != TVarType::Null && value.Bool();
    case TFamily::Text: {
        if (value.Type() == TVarType::Null || value.Text().empty())
            return false;
        const char first = value.Text()[0];
        return first == 'T' || first == 't' || first == 'Y' || first == 'y';
    }
    default:
        AccessError("Boolean");
    }
}

double TDbField::AsDateTime() const {
    const TVariant value = Value();
    switch (FamilyOf(type_)) {
    case TFamily::DateTime:
        return value.Type() == TVarType::Null ? 0.0 : value.AsFloat();
    case TFamily::Text:
        return value.Type() == TVarType::Null ? 0.0 : DateTimeOf(value);
    default:
        AccessError("DateTime");
    }
}

void TDbField::SetAsString(const std::string& text) {
    // Empty text clears any field outside the text family to Null, but a text field stores "".
    if (text.empty() && FamilyOf(type_) != TFamily::Text) {
        Clear();
        return;
    }
    switch (FamilyOf(type_)) {
    case TFamily::Integer: {
        const auto number = script::ParseInteger(text);
        if (!number)
            throw script::TScriptFailure("'" + text + "' is not a valid integer value", "EConvertError");
        // SetValue then applies the field's range check, so "300" in a Byte field still fails.
        SetValue(TVariant(*number));
        return;
    }
    case TFamily::Float: {
        const auto number = script::ParseFloat(text);
        if (!number)
            throw script::TScriptFailure("'" + text + "' is not a valid floating point value",
                                         "EConvertError");
        SetValue(TVariant(*number));
        return;
    }
    default:
        SetValue(TVariant(text));
    }
}

void TDbField::SetAsDateTime(double dateTime) {
    switch (FamilyOf(type_)) {
    case TFamily::DateTime:
        SetValue(TVariant::FromDate(dateTime));
        return;
    case TFamily::Text:
        // Text fields receive the date-time formatted with "c".
        SetValue(TVariant(script::FormatDateTime("c", dateTime)));
        return;
    default:
        AccessError("DateTime");
    }
}

std::string TDbField::Text(bool display) const {
    switch (FamilyOf(type_)) {
    case TFamily::Integer:
    case TFamily::Float: {
        const TVariant value = Value();
        if (value.Type() == TVarType::Null)
            return {};
        // Editing uses EditFormat when one is set; display, or editing with no EditFormat, uses
        // DisplayFormat. With DisplayFormat "0.00" and no EditFormat both use "0.00".
        const std::string& format = display || EditFormat.empty() ? DisplayFormat : EditFormat;
        if (!format.empty())
            return script::FormatFloat(format, value.AsFloat());
        if (FamilyOf(type_) == TFamily::Integer)
            return value.AsText();
        // The Currency flag affects only display text, with the settings' CurrencyDecimals
        // decimals.
        if (display && Currency)
            return script::FloatToText(value.Float(), script::TFloatFormat::Currency, Precision,
                                       script::FormatSettings().CurrencyDecimals);
        if (const std::string digits = DecimalText(); !digits.empty())
            return digits;
        // General format with Precision significant digits (15 unless changed; 32 for BCD fields).
        return script::FloatToText(value.Float(), script::TFloatFormat::General, Precision, 0);
    }
    case TFamily::DateTime: {
        const TVariant value = Value();
        if (value.Type() == TVarType::Null)
            return {};
        // Edit text ignores DisplayFormat; without a format Date fields use ShortDateFormat, Time
        // fields LongTimeFormat, others "c".
        std::string format = display ? DisplayFormat : std::string();
        if (format.empty())
            format = type_ == TFieldType::Date   ? script::FormatSettings().ShortDateFormat
                     : type_ == TFieldType::Time ? script::FormatSettings().LongTimeFormat
                                                 : "c";
        return script::FormatDateTime(format, value.AsFloat());
    }
    case TFamily::Blob: {
        // Only the memo kinds' edit text gives their contents; display text and other BLOB kinds
        // show the kind's name, "(MEMO)" when filled and "(memo)" when null.
        if (!display &&
            (type_ == TFieldType::Memo || type_ == TFieldType::WideMemo || type_ == TFieldType::FmtMemo))
            return AsString();
        const char* name = type_ == TFieldType::Memo || type_ == TFieldType::WideMemo ? "MEMO"
                           : type_ == TFieldType::Graphic                             ? "GRAPHIC"
                           : type_ == TFieldType::FmtMemo                             ? "FMTMEMO"
                                                                                      : "BLOB";
        // Upper case when the field holds something.
        return IsNull() ? "(" + core::LowerCase(name) + ")" : "(" + std::string(name) + ")";
    }
    default:
        return AsString();
    }
}

std::string TDbField::DecimalText() const {
    if (type_ != TFieldType::BCD && type_ != TFieldType::FMTBcd)
        return {};
    // Reads Stored, not Value, so the server's text is seen before Converted turns it into a
    // double.
    const TVariant stored = Stored();
    if (stored.Type() != TVarType::String || !platform::sql::DecimalDigits(stored.Text()))
        return {};
    return platform::sql::ShortDecimal(stored.Text());
}

bool TDbField::IsBlob() const {
    return FamilyOf(type_) == TFamily::Blob;
}

bool TDbField::IsNumeric() const {
    return FamilyOf(type_) == TFamily::Integer || FamilyOf(type_) == TFamily::Float;
}

bool TDbField::IsValidChar(char c) const {
    // Only the characters themselves are checked, not their place or count; the decimal separator
    // comes from the current format settings.
    switch (FamilyOf(type_)) {
    case TFamily::Integer:
        return (c >= '0' && c <= '9') || c == '+' || c == '-';
    case TFamily::Float:
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e' ||
               c == script::FormatSettings().DecimalSeparator;
    default:
        return true;
    }
}

bool TDbField::CanModify() const {
    const TDbDataSet* dataSet = dataSet_.Get();
    // Only data fields of a set that can itself modify, and not ReadOnly, can be modified; lookup
    // fields never.
    return !ReadOnly && FieldKind == TFieldKind::Data && dataSet && dataSet->CanModify();
}

bool TDbField::IsIndexField() const {
    const TDbDataSet* dataSet = dataSet_.Get();
    return dataSet && FieldKind == TFieldKind::Data && dataSet->IsIndexField(fieldName_);
}

std::int32_t TDbField::DataSize() const {
    // String kinds count Size plus one, wide strings twice that (a WideString of Size 10 gives
    // 22); types not listed give 0.
    switch (type_) {
    case TFieldType::String:
    case TFieldType::FixedChar:
        return Size + 1;
    case TFieldType::WideString:
    case TFieldType::FixedWideChar:
        return 2 * (Size + 1);
    case TFieldType::Smallint:
    case TFieldType::Word:
    case TFieldType::Boolean:
        return 2;
    case TFieldType::Shortint:
    case TFieldType::Byte:
        return 1;
    case TFieldType::Integer:
    case TFieldType::AutoInc:
    case TFieldType::LongWord:
    case TFieldType::Date:
    case TFieldType::Time:
        return 4;
    case TFieldType::Float:
    case TFieldType::Currency:
    case TFieldType::DateTime:
    case TFieldType::Largeint:
        return 8;
    case TFieldType::Extended:
        return 10;
    case TFieldType::BCD:
    case TFieldType::FMTBcd:
        return 34;
    case TFieldType::TimeStamp:
        return 16;
    case TFieldType::Bytes:
        return Size;
    case TFieldType::VarBytes:
        return Size + 2;
    default:
        return 0;
    }
}

void TDbField::Assign(const TDbField& source) {
    // Goes through SetValue, so this field's ReadOnly, lookup and conversion checks apply to the
    // copied value.
    SetValue(source.IsNull() ? TVariant::Null() : source.Value());
}

const char* TDbField::ClassNameOf(TFieldType type) {
    // Several types share a class (Integer, Largeint and LongWord all map to TIntegerField); types
    // not listed give "", which NewField reports as unsupported.
    switch (type) {
    case TFieldType::String:
    case TFieldType::FixedChar:
    case TFieldType::WideString:
    case TFieldType::FixedWideChar:
    case TFieldType::Guid:
        return "TStringField";
    case TFieldType::Smallint:
    case TFieldType::Shortint:
        return "TSmallintField";
    case TFieldType::Word:
    case TFieldType::Byte:
        return "TWordField";
    case TFieldType::AutoInc:
        return "TAutoIncField";
    case TFieldType::Integer:
    case TFieldType::Largeint:
    case TFieldType::LongWord:
        return "TIntegerField";
    case TFieldType::Float:
    case TFieldType::Extended:
        return "TFloatField";
    case TFieldType::Currency:
        return "TCurrencyField";
    case TFieldType::BCD:
    case TFieldType::FMTBcd:
        return "TBCDField";
    case TFieldType::Boolean:
        return "TBooleanField";
    case TFieldType::Date:
        return "TDateField";
    case TFieldType::Time:
        return "TTimeField";
    case TFieldType::DateTime:
    case TFieldType::TimeStamp:
    case TFieldType::OraTimeStamp:
        return "TDateTimeField";
    case TFieldType::Bytes:
        return "TBytesField";
    case TFieldType::VarBytes:
        return "TVarBytesField";
    case TFieldType::Memo:
    case TFieldType::FmtMemo:
    case TFieldType::WideMemo:
    case TFieldType::OraClob:
        return "TMemoField";
    case TFieldType::Graphic:
        return "TGraphicField";
    case TFieldType::Blob:
    case TFieldType::ParadoxOle:
    case TFieldType::DBaseOle:
    case TFieldType::TypedBinary:
    case TFieldType::OraBlob:
        return "TBlobField";
    default:
        return "";
    }
}

void TDbBlobField::SetBlobType(TFieldType type) {
    // The family is checked before the type changes, so a refused type leaves the field as it was.
    if (FamilyOf(type) != TFamily::Blob)
        DatabaseError("Invalid field type");
    ChangeType(type);
    BlobType = static_cast<std::int32_t>(type);
}

std::unique_ptr<TDbField> NewField(TFieldType type) {
    using TMaker = std::unique_ptr<TDbField> (*)();
    static const std::pair<const char*, TMaker> makers[] = {
        {"TStringField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbStringField>(); }},
        {"TSmallintField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbSmallintField>(); }},
        {"TWordField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbWordField>(); }},
        {"TAutoIncField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbAutoIncField>(); }},
        {"TIntegerField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbIntegerField>(); }},
        {"TFloatField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbFloatField>(); }},
        {"TCurrencyField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbCurrencyField>(); }},
        {"TBCDField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbBCDField>(); }},
        {"TBooleanField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbBooleanField>(); }},
        {"TDateField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbDateField>(); }},
        {"TTimeField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbTimeField>(); }},
        {"TDateTimeField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbDateTimeField>(); }},
        {"TBytesField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbBytesField>(); }},
        {"TVarBytesField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbVarBytesField>(); }},
        {"TMemoField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbMemoField>(); }},
        {"TGraphicField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbGraphicField>(); }},
        {"TBlobField", [] -> std::unique_ptr<TDbField> { return std::make_unique<TDbBlobField>(); }},
    };
    // The class is found by the name ClassNameOf gives; an empty name matches no entry.
    const std::string name = TDbField::ClassNameOf(type);
    for (const auto& [className, make] : makers)
        if (name == className) {
            auto field = make();
            // The class constructor sets its default type, so the exact type is set afterwards:
            // Largeint builds a TDbIntegerField of type Integer, then changes it to Largeint.
            field->ChangeType(type);
            return field;
        }
    DatabaseError("Field type " + std::to_string(static_cast<int>(type)) + " is not supported");
}

} // namespace conversion
