#pragma once
// The class library's data set (TDataSet): records read whole when it
// opens, a current record moved through them, fields made from the columns
// (or the script's own fields bound to them by name), searches, bookmarks as
// record positions, and the field and index definitions. A data set kind
// supplies the records; the SQL data sets are one.
#include "conversion/scripts/db/DbDefinitions.h"
#include "conversion/scripts/db/DbField.h"

#include <memory>
#include <vector>

namespace conversion {

class TDbDataSource;

// One column of the records a data set reads.
struct TDbColumn {
    std::string Name;
    TFieldType Type = TFieldType::String;
    std::int32_t Size = 0;
    bool Required = false;
};
using TDbRecord = std::vector<platform::script::TVariant>;

class TDbDataSet : public platform::script::TScriptObject {
public:
    TDbDataSet();
    ~TDbDataSet() override;

    void Open();
    void Close();
    bool Active() const { return active_; }
    TDataSetState State() const { return active_ ? TDataSetState::Browse : TDataSetState::Inactive; }
    // "Cannot perform this operation on a closed dataset" unless open.
    void CheckActive() const;
    // "Cannot perform this operation on an open dataset" when open.
    void CheckInactive() const;

    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Next();
    void Prior();
    void Last();
    // Moves by distance records; the number actually moved.
    std::int32_t MoveBy(std::int32_t distance);
    std::int32_t RecordCount() const;
    // The current record's number from 1; 0 when there is none.
    std::int32_t RecNo() const;
    void SetRecNo(std::int32_t number);
    bool IsEmpty() const { return RecordCount() == 0; }
    // The current record's value of a column (Null past the records).
    platform::script::TVariant ColumnValue(std::int32_t column) const;
    // Stores a value of a field of the current record; only in the edit
    // and insert states, which a read-only data set never enters.
    void SetColumnValue(const TDbField& field, const platform::script::TVariant& value);

    // Fields.
    const std::vector<TDbField*>& Fields() const { return fields_; }
    TDbField* FindField(const std::string& name) const;
    // "Field 'name' not found" when there is none.
    TDbField& FieldByName(const std::string& name) const;
    // The fields of names separated by ";".
    std::vector<TDbField*> FieldList(const std::string& names) const;
    // One value, or an array of values for several names.
    platform::script::TVariant FieldValues(const std::string& names) const;
    void SetFieldValues(const std::string& names, const platform::script::TVariant& value);
    // The script's own fields, which replace the columns' default fields.
    void AddField(TDbField& field);
    void RemoveField(TDbField& field);
    void MoveField(TDbField& field, std::int32_t index);
    bool DefaultFields() const { return persistent_.empty(); }

    // Searches: the first record whose key fields hold the values.
    bool Locate(const std::string& keyFields, const platform::script::TVariant& keyValues,
                std::int32_t options);
    platform::script::TVariant Lookup(const std::string& keyFields, const platform::script::TVariant& keyValues,
                                      const std::string& resultFields) const;
    // FindFirst, FindNext...: move, and set Found.
    bool Find(void (TDbDataSet::*move)());
    bool Found = false;

    // Bookmarks are record numbers.
    platform::script::TVariant Bookmark() const;
    void GotoBookmark(const platform::script::TVariant& bookmark);
    bool BookmarkValid(const platform::script::TVariant& bookmark) const;

    // Editing: a data set that cannot be modified refuses it.
    virtual bool CanModify() const { return false; }
    void Edit();
    void Insert();
    void Post();
    void Cancel() {}
    void Delete();
    // "Dataset not in edit or insert mode" outside them.
    void CheckBrowseMode() const { CheckActive(); }

    TDbFieldDefs& FieldDefs();
    void SetFieldDefs(const TDbFieldDefs& defs);
    TDbIndexDefs& IndexDefs();
    void SetIndexDefs(const TDbIndexDefs& defs) { indexDefs_.Assign(defs); }
    // Reads the field definitions again (the data set's columns).
    virtual void UpdateFieldDefs();
    // Reads the index definitions again.
    virtual void UpdateIndexDefs() {}
    // True when the field is one of the data set's index fields.
    virtual bool IsIndexField(const std::string&) const { return false; }
    // The data source the data set reads its master values from.
    virtual TDbDataSource* DataSource() const { return nullptr; }
    bool IsLinkedTo(const TDbDataSource* source) const;
    // A stream of a BLOB field's value; nullptr when the kind has none.
    virtual std::unique_ptr<platform::script::TScriptObject> CreateBlobStream(TDbField& field, std::int32_t mode);
    // Reads the records again and returns to the same record number.
    void Refresh();

    std::string Filter;
    bool Filtered = false;
    std::int32_t FilterOptions = 0;
    bool AutoCalcFields = true;
    std::int32_t DisabledControls = 0;

protected:
    // Reads the records of a data set that opens.
    virtual void OpenCursor(std::vector<TDbColumn>& columns, std::vector<TDbRecord>& records) = 0;
    virtual void CloseCursor() {}
    // Told after the current record changed.
    virtual void AfterScroll() {}
    // Opens on records already read.
    void Activate(std::vector<TDbColumn> columns, std::vector<TDbRecord> records);

private:
    void MakeFields(const std::vector<TDbColumn>& columns);
    void FillFieldDefs();
    void DropDefaultFields();
    void MoveTo(std::size_t index);
    std::size_t FindRecord(const std::vector<TDbField*>& keys, const platform::script::TVariant& values,
                           std::int32_t options) const;

    std::vector<TDbColumn> columns_;
    std::vector<TDbRecord> records_;
    std::vector<TDbField*> fields_;
    std::vector<std::unique_ptr<TDbField>> defaultFields_;
    std::vector<TScriptLink<TDbField>> persistent_;
    TDbFieldDefs fieldDefs_;
    TDbIndexDefs indexDefs_;
    std::size_t current_ = 0;
    bool active_ = false;
    bool bof_ = true;
    bool eof_ = true;
};

// The data set a data source stands for.
class TDbDataSource : public platform::script::TScriptObject {
public:
    TScriptLink<TDbDataSet> DataSet;
    bool AutoEdit = true;
    bool Enabled = true;
    TDataSetState State() const {
        TDbDataSet* dataSet = DataSet.Get();
        return dataSet && Enabled ? dataSet->State() : TDataSetState::Inactive;
    }
};

// A link from something that shows records to a data source.
class TDbDataLink : public platform::script::TScriptObject {
public:
    TScriptLink<TDbDataSource> DataSource;
    bool DataSourceFixed = false;
    bool ReadOnly = false;
    std::int32_t ActiveRecord = 0;
    std::int32_t BufferCount = 1;
    TDbDataSet* DataSet() const {
        TDbDataSource* source = DataSource.Get();
        return source ? source->DataSet.Get() : nullptr;
    }
    bool Active() const {
        TDbDataSource* source = DataSource.Get();
        return source && source->State() != TDataSetState::Inactive;
    }
};

} // namespace conversion
