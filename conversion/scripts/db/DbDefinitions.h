#pragma once
// The class library's definitions of a data set's fields, indexes and check
// constraints, as lists a script reads and fills.
#include "conversion/scripts/db/DbTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace conversion {

class TDbDataSet;

class TDbFieldDef : public platform::script::TScriptObject {
public:
    std::string Name;
    TFieldType DataType = TFieldType::Unknown;
    std::int32_t Size = 0;
    std::int32_t Precision = 0;
    std::int32_t FieldNo = 0;
    bool Required = false;
    bool InternalCalcField = false;
};

// A list that owns its items and hands them out by position.
template <class Item> class TDbOwnedList : public platform::script::TScriptObject {
public:
    std::vector<std::unique_ptr<Item>> Items;
    // "List index out of bounds (i)" outside the list.
    Item& At(std::int32_t index) const;
    Item& AddNew() { return *Items.emplace_back(std::make_unique<Item>()); }
};

class TDbFieldDefs : public TDbOwnedList<TDbFieldDef> {
public:
    TScriptLink<TDbDataSet> DataSet;
    TDbFieldDef& Add(std::string name, TFieldType type, std::int32_t size, bool required);
    void Assign(const TDbFieldDefs& other);
    std::int32_t IndexOf(const std::string& name) const;
    // "Field 'name' not found" when there is none.
    TDbFieldDef& Find(const std::string& name) const;
};

class TDbIndexDef : public platform::script::TScriptObject {
public:
    std::string Name;
    std::string Fields; // separated by ";"
    std::string Expression;
    std::string Source;
    std::int32_t Options = 0; // bits of TIndexOptions
};

class TDbIndexDefs : public TDbOwnedList<TDbIndexDef> {
public:
    TScriptLink<TDbDataSet> DataSet;
    bool Updated = false;
    TDbIndexDef& Add(std::string name, std::string fields, std::int32_t options);
    void Assign(const TDbIndexDefs& other);
    std::int32_t IndexOf(const std::string& name) const;
    // The index whose first fields are these (case-insensitive ones only when
    // asked); nullptr when none.
    TDbIndexDef* GetIndexForFields(const std::string& fields, bool caseInsensitive) const;
};

class TDbCheckConstraint : public platform::script::TScriptObject {
public:
    std::string CustomConstraint, ErrorMessage, ImportedConstraint;
    bool FromDictionary = true;
    void Assign(const TDbCheckConstraint& other) {
        CustomConstraint = other.CustomConstraint;
        ErrorMessage = other.ErrorMessage;
        ImportedConstraint = other.ImportedConstraint;
        FromDictionary = other.FromDictionary;
    }
    // The constraint's text, or the class name when it has none.
    std::string DisplayName() const;
};

class TDbCheckConstraints : public TDbOwnedList<TDbCheckConstraint> {};

// Names separated by ";", blanks around each removed, empty ones dropped.
std::vector<std::string> SplitFieldNames(const std::string& names);

} // namespace conversion
