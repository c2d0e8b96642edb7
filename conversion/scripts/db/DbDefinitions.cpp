/*
 * Keeps a data set's field, index and check-constraint definitions in lists that own their items
 * and find entries by name without regard to case. For field and index lists, Add first checks
 * that no entry already has the name, then appends a default item and fills it in. Assign replaces
 * a list's items with new items assigned from another list's items. SplitFieldNames turns a
 * ';'-separated field list into trimmed names. GetIndexForFields uses it to compare a wanted field
 * list, in order, with the leading fields of each index.
 */
#include "conversion/scripts/db/DbDefinitions.h"

#include "core/ListError.h"
#include "core/Text.h"

namespace conversion {

std::vector<std::string> SplitFieldNames(const std::string& names) {
    std::vector<std::string> list;
    std::size_t begin = 0;
    // begin may equal names.size() so the last segment is read even when empty; "A; B;" gives
    // segments "A", " B" and "", hence {"A","B"}, and "" gives an empty list.
    while (begin <= names.size()) {
        // find returns npos when no ';' follows; min clamps it to the text's end so substr takes
        // the rest.
        const std::size_t end = std::min(names.find(';', begin), names.size());
        std::string name = core::Trim(names.substr(begin, end - begin));
        if (!name.empty())
            list.push_back(std::move(name));
        // After the last segment end equals size, so begin becomes size+1 and the loop stops.
        begin = end + 1;
    }
    return list;
}

// A negative or too large index throws ListError carrying the index; the list keeps ownership of
// the item returned.
template <class Item> Item& TDbOwnedList<Item>::At(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Items.size())
        throw core::ListError(index);
    return *Items[static_cast<std::size_t>(index)];
}

// At is defined here and not in the header, so these instantiations give it to the three item
// types.
template class TDbOwnedList<TDbFieldDef>;
template class TDbOwnedList<TDbIndexDef>;
template class TDbOwnedList<TDbCheckConstraint>;

// An empty name and a name already present (case ignored) are reported before anything is
// appended.
TDbFieldDef& TDbFieldDefs::Add(std::string name, TFieldType type, std::int32_t size, bool required) {
    if (name.empty())
        DatabaseError("Field name missing");
    if (IndexOf(name) >= 0)
        DatabaseError("Duplicate field name '" + name + "'");
    TDbFieldDef& def = AddNew();
    def.Name = std::move(name);
    def.DataType = type;
    def.Size = size;
    def.Required = required;
    // Set after AddNew, so the count includes the new item: the first field added gets FieldNo 1.
    def.FieldNo = static_cast<std::int32_t>(Items.size());
    return def;
}

void TDbFieldDefs::Assign(const TDbFieldDefs& other) {
    // Without this, Items.clear() would destroy the very items about to be copied.
    if (&other == this)
        return;
    Items.clear();
    for (const auto& item : other.Items)
        AddNew() = *item;
}

std::int32_t TDbFieldDefs::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (core::SameText(Items[i]->Name, name))
            return static_cast<std::int32_t>(i);
    return -1;
}

TDbFieldDef& TDbFieldDefs::Find(const std::string& name) const {
    const std::int32_t index = IndexOf(name);
    if (index < 0)
        DatabaseError("Field '" + name + "' not found");
    return At(index);
}

TDbIndexDef& TDbIndexDefs::Add(std::string name, std::string fields, std::int32_t options) {
    if (IndexOf(name) >= 0)
        DatabaseError("Duplicate name '" + name + "' in TIndexDefs");
    TDbIndexDef& def = AddNew();
    def.Name = std::move(name);
    def.Fields = std::move(fields);
    def.Options = options;
    return def;
}

void TDbIndexDefs::Assign(const TDbIndexDefs& other) {
    if (&other == this)
        return;
    Items.clear();
    for (const auto& item : other.Items)
        AddNew() = *item;
}

std::int32_t TDbIndexDefs::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (core::SameText(Items[i]->Name, name))
            return static_cast<std::int32_t>(i);
    return -1;
}

// An index's case-insensitive flag must equal caseInsensitive exactly, and the wanted names must
// be its leading fields in order: "A;B" matches "a; B; C" but not "B;A". An empty wanted list
// matches nothing, and the first match in list order is returned.
TDbIndexDef* TDbIndexDefs::GetIndexForFields(const std::string& fields, bool caseInsensitive) const {
    const auto wanted = SplitFieldNames(fields);
    if (wanted.empty())
        return nullptr;
    for (const auto& def : Items) {
        if (caseInsensitive != ((def->Options & IxCaseInsensitive) != 0))
            continue;
        const auto names = SplitFieldNames(def->Fields);
        if (names.size() < wanted.size())
            continue;
        bool match = true;
        for (std::size_t i = 0; i < wanted.size() && match; ++i)
            match = core::SameText(names[i], wanted[i]);
        if (match)
            return def.get();
    }
    return nullptr;
}

// The custom text wins over the imported one; the class name is the fallback.
std::string TDbCheckConstraint::DisplayName() const {
    if (!CustomConstraint.empty())
        return CustomConstraint;
    if (!ImportedConstraint.empty())
        return ImportedConstraint;
    return "TCheckConstraint";
}

} // namespace conversion
