/*
 * Opening asks the data set's kind for columns and records through OpenCursor, and Activate then
 * builds the field definitions and fields and puts the cursor on the first record. Navigation
 * moves current_ inside records_, keeps the bof_/eof_ flags, and calls AfterScroll after each
 * move. Fields are either default fields owned in defaultFields_ or the script's persistent fields
 * bound to columns by name, and fields_ lists whichever set is in use. Searches scan records_ in
 * order through FindRecord, and bookmarks are record numbers counted from 1.
 */
#include "conversion/scripts/db/DbDataSet.h"

#include "core/Text.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/VariantOps.h"

#include <algorithm>
#include <limits>

namespace conversion {

using platform::script::TVariant;
using platform::script::TVarType;

namespace {

// Clamps a size to the int32 range, so a count above 2147483647 reports 2147483647 instead of
// wrapping negative.
std::int32_t Count(std::size_t count) {
    return static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
}

// Both Null and an unassigned variant count as no value.
bool IsNullValue(const TVariant& value) {
    return value.Type() == TVarType::Null || value.IsEmpty();
}

// A record's value matched against a key value, as Locate compares them.
bool KeyMatches(const TDbField& field, const TVariant& value, const TVariant& key, std::int32_t options) {
    // Two missing values match each other; a missing value never matches a present one.
    if (IsNullValue(value) || IsNullValue(key))
        return IsNullValue(value) && IsNullValue(key);
    // Compares as text when either the record value is a string or the field is a string field, so
    // a key 5 against a string field holding "5" compares "5" with "5".
    if (value.Type() == TVarType::String || field.DataType() == TFieldType::String) {
        std::string have = value.AsText();
        std::string want = key.AsText();
        // Upper-casing both sides makes the comparison ignore case.
        if (options & LoCaseInsensitive) {
            have = core::UpperCase(have);
            want = core::UpperCase(want);
        }
        // A partial key matches a value that starts with it, e.g. "SMITHSON" matches the key
        // "SMI".
        if (options & LoPartialKey)
            return have.compare(0, want.size(), want) == 0;
        return have == want;
    }
    // Any other pair of types is compared as values by the variant library.
    return platform::script::ValuesEqual(value, key);
}

} // namespace

// Both definition collections point back to this data set.
TDbDataSet::TDbDataSet() {
    fieldDefs_.DataSet.Set(this);
    indexDefs_.DataSet.Set(this);
}

// Default fields are unbound and destroyed; the script's own fields stay alive but are unbound, so
// they no longer refer to this data set.
TDbDataSet::~TDbDataSet() {
    DropDefaultFields();
    for (const auto& link : persistent_)
        if (TDbField* field = link.Get())
            field->Bind(nullptr, -1);
}

void TDbDataSet::CheckActive() const {
    if (!active_)
        DatabaseError("Cannot perform this operation on a closed dataset");
}

void TDbDataSet::CheckInactive() const {
    if (active_)
        DatabaseError("Cannot perform this operation on an open dataset");
}

// Opening an open data set does nothing; the kind fills columns and records in OpenCursor.
void TDbDataSet::Open() {
    if (active_)
        return;
    std::vector<TDbColumn> columns;
    std::vector<TDbRecord> records;
    OpenCursor(columns, records);
    Activate(std::move(columns), std::move(records));
}

void TDbDataSet::Activate(std::vector<TDbColumn> columns, std::vector<TDbRecord> records) {
    // A set filter with non-blank text stops the open before any state changes; blank text or
    // Filtered false is ignored.
    if (Filtered && !core::Trim(Filter).empty())
        DatabaseError("Filters are not supported by this dataset: " + Filter);
    columns_ = std::move(columns);
    records_ = std::move(records);
    // columns_ must be assigned first, because FillFieldDefs reads it.
    FillFieldDefs();
    MakeFields(columns_);
    // The cursor starts on the first record with Bof true; Eof is true only when there are no
    // records.
    active_ = true;
    current_ = 0;
    bof_ = true;
    eof_ = records_.empty();
    AfterScroll();
}

void TDbDataSet::DropDefaultFields() {
    // The fields go with the data set's records; they need not leave it one by one.
    for (const auto& field : defaultFields_)
        field->Bind(nullptr, -1);
    defaultFields_.clear();
}

void TDbDataSet::MakeFields(const std::vector<TDbColumn>& columns) {
    // Fields are rebuilt on each open, and links to script fields that no longer exist are dropped
    // first.
    fields_.clear();
    DropDefaultFields();
    std::erase_if(persistent_, [](const auto& link) { return !link.Get(); });
    auto columnOf = [&](const std::string& name) -> std::int32_t {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (core::SameText(columns[i].Name, name))
                return static_cast<std::int32_t>(i);
        return -1;
    };
    // Without script fields, each column gets a default field bound to its index; the column's
    // size is kept only for non-numeric types.
    if (persistent_.empty()) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            auto field = NewField(columns[i].Type);
            field->SetFieldName(columns[i].Name);
            if (columns[i].Size > 0 && !field->IsNumeric())
                field->Size = columns[i].Size;
            field->Required = columns[i].Required;
            field->Bind(this, static_cast<std::int32_t>(i));
            fields_.push_back(field.get());
            defaultFields_.push_back(std::move(field));
        }
        return;
    }
    // With script fields, only those are used, in their order. A data field must find a column of
    // its name (ignoring case), or the open fails; other field kinds get column -1.
    for (const auto& link : persistent_) {
        TDbField* field = link.Get();
        std::int32_t column = -1;
        if (field->FieldKind == TFieldKind::Data) {
            column = columnOf(field->FieldName());
            if (column < 0)
                DatabaseError("Field '" + field->FieldName() + "' not found");
        }
        field->Bind(this, column);
        fields_.push_back(field);
    }
}

// After closing, the script's fields stay listed but are bound to column -1; default fields are
// dropped and both Bof and Eof are set.
void TDbDataSet::Close() {
    if (!active_)
        return;
    CloseCursor();
    active_ = false;
    records_.clear();
    fields_.clear();
    for (const auto& link : persistent_)
        if (TDbField* field = link.Get()) {
            field->Bind(this, -1);
            fields_.push_back(field);
        }
    DropDefaultFields();
    current_ = 0;
    bof_ = eof_ = true;
    AfterScroll();
}

// Sets the record and notifies the kind; callers set the Bof/Eof flags themselves.
void TDbDataSet::MoveTo(std::size_t index) {
    current_ = index;
    AfterScroll();
}

void TDbDataSet::First() {
    CheckActive();
    bof_ = true;
    eof_ = records_.empty();
    MoveTo(0);
}

// On the last record Next only sets Eof. With 3 records at index 2, current_ stays 2 and eof_
// becomes true. Any call on a non-empty set clears Bof.
void TDbDataSet::Next() {
    CheckActive();
    if (current_ + 1 < records_.size()) {
        bof_ = false;
        MoveTo(current_ + 1);
    } else {
        eof_ = true;
    }
    if (!records_.empty())
        bof_ = false;
}

// The mirror of Next: on the first record Prior only sets Bof, and any call on a non-empty set
// clears Eof.
void TDbDataSet::Prior() {
    CheckActive();
    if (current_ > 0) {
        eof_ = false;
        MoveTo(current_ - 1);
    } else {
        bof_ = true;
    }
    if (!records_.empty())
        eof_ = false;
}

void TDbDataSet::Last() {
    CheckActive();
    // Eof is true at once after Last, even though the cursor is on a record; Bof is true only when
    // there are no records.
    eof_ = true;
    bof_ = records_.empty();
    MoveTo(records_.empty() ? 0 : records_.size() - 1);
}

// Counts only steps that changed the record. From index 0 of 3, MoveBy(5) moves twice and the
// third Next sets Eof, which ends the loop, so the result is 2.
std::int32_t TDbDataSet::MoveBy(std::int32_t distance) {
    CheckActive();
    std::int32_t moved = 0;
    while (distance > 0 && !eof_) {
        const std::size_t before = current_;
        Next();
        if (current_ != before)
            ++moved;
        --distance;
    }
    while (distance < 0 && !bof_) {
        const std::size_t before = current_;
        Prior();
        if (current_ != before)
            --moved;
        ++distance;
    }
    return moved;
}

std::int32_t TDbDataSet::RecordCount() const {
    CheckActive();
    return Count(records_.size());
}

std::int32_t TDbDataSet::RecNo() const {
    CheckActive();
    return records_.empty() ? 0 : Count(current_ + 1);
}

void TDbDataSet::SetRecNo(std::int32_t number) {
    CheckActive();
    if (records_.empty())
        return;
    // The number is clamped to the records: 0 or a negative number goes to record 1, and 99 with 3
    // records goes to record 3 (index 2).
    const std::size_t index =
        static_cast<std::size_t>(std::clamp<std::int64_t>(number, 1, static_cast<std::int64_t>(records_.size())) - 1);
    bof_ = eof_ = false;
    MoveTo(index);
}

TVariant TDbDataSet::ColumnValue(std::int32_t column) const {
    if (!active_ || records_.empty() || column < 0)
        return TVariant::Null();
    // The index is clamped to the last record, and a column beyond the record reads as Null.
    const TDbRecord& record = records_[std::min(current_, records_.size() - 1)];
    return static_cast<std::size_t>(column) < record.size() ? record[static_cast<std::size_t>(column)]
                                                             : TVariant::Null();
}

void TDbDataSet::SetColumnValue(const TDbField&, const TVariant&) {
    CheckActive();
    // Records are only written in the edit and insert states.
    DatabaseError("Dataset not in edit or insert mode");
}

TDbField* TDbDataSet::FindField(const std::string& name) const {
    for (TDbField* field : fields_)
        if (core::SameText(field->FieldName(), name))
            return field;
    return nullptr;
}

TDbField& TDbDataSet::FieldByName(const std::string& name) const {
    TDbField* field = FindField(name);
    if (!field)
        DatabaseError("Field '" + name + "' not found");
    return *field;
}

std::vector<TDbField*> TDbDataSet::FieldList(const std::string& names) const {
    std::vector<TDbField*> list;
    // Each name must exist or FieldByName raises; the list keeps the order of the names.
    for (const std::string& name : SplitFieldNames(names))
        list.push_back(&FieldByName(name));
    return list;
}

TVariant TDbDataSet::FieldValues(const std::string& names) const {
    const auto fields = FieldList(names);
    // A single name yields the bare value, not a one-element array.
    if (fields.size() == 1)
        return fields.front()->Value();
    platform::script::TVariantArray values;
    for (const TDbField* field : fields)
        values.push_back(field->Value());
    return TVariant::Array(std::move(values));
}

void TDbDataSet::SetFieldValues(const std::string& names, const TVariant& value) {
    const auto fields = FieldList(names);
    if (fields.size() == 1) {
        fields.front()->SetValue(value);
        return;
    }
    // For several names the value's elements are assigned in order; missing elements assign Null
    // and extra elements are ignored.
    const auto& values = value.AsArray();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetValue(i < values.size() ? values[i] : TVariant::Null());
}

void TDbDataSet::AddField(TDbField& field) {
    // Adding a field already linked does nothing. A new field is listed in fields_ at once and is
    // bound to its column at the next open.
    for (const auto& link : persistent_)
        if (link.Get() == &field)
            return;
    persistent_.emplace_back().Set(&field);
    fields_.push_back(&field);
}

void TDbDataSet::RemoveField(TDbField& field) {
    // Also drops links whose field no longer exists.
    std::erase_if(persistent_, [&](const auto& link) { return !link.Get() || link.Get() == &field; });
    std::erase(fields_, &field);
}

void TDbDataSet::MoveField(TDbField& field, std::int32_t index) {
    auto at = std::find(fields_.begin(), fields_.end(), &field);
    if (at == fields_.end())
        return;
    fields_.erase(at);
    // The index is clamped after removal, so any index past the end appends the field.
    const auto place = static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, Count(fields_.size())));
    fields_.insert(fields_.begin() + static_cast<std::ptrdiff_t>(place), &field);
}

std::size_t TDbDataSet::FindRecord(const std::vector<TDbField*>& keys, const TVariant& values,
                                   std::int32_t options) const {
    CheckActive();
    std::vector<TVariant> wanted;
    // One key field takes the value whole; several key fields need an array of exactly that many
    // values, and anything else raises the mismatch error.
    if (keys.size() == 1)
        wanted.push_back(values);
    else if (values.Type() == TVarType::Array)
        wanted = values.AsArray();
    if (wanted.size() != keys.size())
        DatabaseError("The key values do not match the key fields");
    for (std::size_t row = 0; row < records_.size(); ++row) {
        bool match = true;
        for (std::size_t k = 0; k < keys.size() && match; ++k) {
            const std::int32_t column = keys[k]->Column();
            const TVariant value = column >= 0 && static_cast<std::size_t>(column) < records_[row].size()
                                       ? records_[row][static_cast<std::size_t>(column)]
                                       : TVariant::Null();
            match = KeyMatches(*keys[k], value, wanted[k], options);
        }
        if (match)
            return row;
    }
    // records_.size() signals that no record matched.
    return records_.size();
}

bool TDbDataSet::Locate(const std::string& keyFields, const TVariant& keyValues, std::int32_t options) {
    // Only a found record moves the cursor and clears both flags; otherwise the position stays.
    const std::size_t row = FindRecord(FieldList(keyFields), keyValues, options);
    Found = row < records_.size();
    if (Found) {
        bof_ = eof_ = false;
        MoveTo(row);
    }
    return Found;
}

TVariant TDbDataSet::Lookup(const std::string& keyFields, const TVariant& keyValues,
                            const std::string& resultFields) const {
    // Lookup always compares exactly (options 0) and leaves the cursor and Found unchanged.
    const std::size_t row = FindRecord(FieldList(keyFields), keyValues, 0);
    if (row >= records_.size())
        return TVariant::Null();
    // The result fields' values of that record, read without moving there.
    const auto results = FieldList(resultFields);
    platform::script::TVariantArray values;
    for (const TDbField* field : results) {
        const std::int32_t column = field->Column();
        TVariant value = column >= 0 && static_cast<std::size_t>(column) < records_[row].size()
                             ? records_[row][static_cast<std::size_t>(column)]
                             : TVariant::Null();
        values.push_back(std::move(value));
    }
    return values.size() == 1 ? values.front() : TVariant::Array(std::move(values));
}

bool TDbDataSet::Find(void (TDbDataSet::*move)()) {
    const std::size_t before = current_;
    const bool wasEof = eof_, wasBof = bof_;
    (this->*move)();
    // Found is true when the record changed, the move was First or Last, or a flag went from set
    // to clear. Next on the last record leaves current_ the same and sets Eof, so Found is false;
    // an empty set always gives false.
    Found = !records_.empty() &&
            (current_ != before || move == &TDbDataSet::First || move == &TDbDataSet::Last ||
             (wasEof != eof_ && !eof_) || (wasBof != bof_ && !bof_));
    return Found;
}

TVariant TDbDataSet::Bookmark() const {
    CheckActive();
    // An empty set's bookmark is an empty string, which BookmarkValid rejects because it is not an
    // integer.
    return records_.empty() ? TVariant(std::string()) : TVariant(Count(current_ + 1));
}

bool TDbDataSet::BookmarkValid(const TVariant& bookmark) const {
    if (!active_ || bookmark.Type() != TVarType::Integer)
        return false;
    // Valid only while open, for an integer from 1 to the record count.
    return bookmark.Int() >= 1 && static_cast<std::size_t>(bookmark.Int()) <= records_.size();
}

void TDbDataSet::GotoBookmark(const TVariant& bookmark) {
    CheckActive();
    if (!BookmarkValid(bookmark))
        DatabaseError("Record not found");
    bof_ = eof_ = false;
    MoveTo(static_cast<std::size_t>(bookmark.Int() - 1));
}

void TDbDataSet::Edit() {
    CheckActive();
    // A modifiable data set returns without error; State still reports Browse.
    if (!CanModify())
        DatabaseError("Cannot modify a read-only dataset");
}

void TDbDataSet::Insert() {
    Edit();
}

void TDbDataSet::Post() {
    CheckActive();
    DatabaseError("Dataset not in edit or insert mode");
}

void TDbDataSet::Delete() {
    CheckActive();
    // The read-only check comes first, so an empty read-only set reports read-only.
    if (!CanModify())
        DatabaseError("Cannot modify a read-only dataset");
    if (records_.empty())
        DatabaseError("Cannot perform this operation on an empty dataset");
}

TDbFieldDefs& TDbDataSet::FieldDefs() {
    return fieldDefs_;
}

void TDbDataSet::SetFieldDefs(const TDbFieldDefs& defs) {
    // Definitions may be replaced only while the data set is closed.
    CheckInactive();
    fieldDefs_.Assign(defs);
}

void TDbDataSet::UpdateFieldDefs() {
    FillFieldDefs();
}

void TDbDataSet::FillFieldDefs() {
    // Columns of one name (a statement's unnamed expressions) each get a
    // definition.
    fieldDefs_.Items.clear();
    for (const TDbColumn& column : columns_) {
        TDbFieldDef& def = fieldDefs_.AddNew();
        def.Name = column.Name;
        def.DataType = column.Type;
        def.Size = column.Size;
        def.Required = column.Required;
        // FieldNo counts from 1 in column order, since Items already holds the new definition.
        def.FieldNo = static_cast<std::int32_t>(fieldDefs_.Items.size());
    }
}

TDbIndexDefs& TDbDataSet::IndexDefs() {
    // The index definitions are read again on every access.
    UpdateIndexDefs();
    return indexDefs_;
}

std::unique_ptr<platform::script::TScriptObject> TDbDataSet::CreateBlobStream(TDbField&, std::int32_t) {
    return nullptr;
}

void TDbDataSet::Refresh() {
    CheckActive();
    // Returns to the same record number, clamped by SetRecNo to the new record count; a set that
    // was empty has RecNo 0 and stays on its first record.
    const std::int32_t number = RecNo();
    Close();
    Open();
    if (number > 0)
        SetRecNo(number);
}

bool TDbDataSet::IsLinkedTo(const TDbDataSource* source) const {
    // Through the chain of masters this data set reads from.
    int hops = 0;
    // Follows each data set's source to that source's data set. The 64-step limit ends a cycle of
    // masters, which returns false.
    for (const TDbDataSet* dataSet = this; dataSet && hops < 64; ++hops) {
        const TDbDataSource* own = dataSet->DataSource();
        if (!own)
            return false;
        if (own == source)
            return true;
        dataSet = own->DataSet.Get();
    }
    return false;
}

} // namespace conversion
