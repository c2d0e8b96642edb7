#pragma once
// TCollection and TCollectionItem: a collection owns its items; an item
// made without a collection belongs to the script's run until it joins one.
#include "platform/script/classes/ScriptPersistent.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::script {

class TScriptCollection;

class TScriptCollectionItem : public TScriptPersistent {
public:
    explicit TScriptCollectionItem(const TClassInfo* cls) : class_(cls) {}

    TScriptCollection* Collection() const { return collection_; }
    int Id() const { return id_; }
    // The index in its collection, -1 without one.
    int Index() const;
    // The name given, else the class name.
    std::string DisplayName(TRunContext& run) const;
    std::string Name;

    bool AssignFrom(TRunContext& run, TScriptObject& source) override;
    std::string NamePath(TRunContext& run) const override;
    const TClassInfo* ScriptClass() const override { return class_; }

private:
    friend class TScriptCollection;
    const TClassInfo* class_;
    TScriptCollection* collection_ = nullptr;
    int id_ = 0;
};

class TScriptCollection : public TScriptPersistent {
public:
    // Items are made of itemClass (TCollectionItem or a class below it).
    explicit TScriptCollection(const TClassInfo* itemClass) : itemClass_(itemClass) {}
    ~TScriptCollection() override;

    const TClassInfo* ItemClass() const { return itemClass_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // EListError "List index out of bounds (n)" outside.
    TScriptCollectionItem& At(int index) const;
    TScriptCollectionItem& Add();
    // Takes an item in (it gets the next ID) and hands it back out.
    void Insert(std::unique_ptr<TScriptCollectionItem> item);
    std::unique_ptr<TScriptCollectionItem> Extract(TScriptCollectionItem& item);
    void Move(int from, int to);
    void Clear();
    TScriptCollectionItem* FindItemId(int id) const;
    int IndexOf(const TScriptCollectionItem& item) const;

    bool AssignFrom(TRunContext& run, TScriptObject& source) override;

private:
    const TClassInfo* itemClass_;
    std::vector<std::unique_ptr<TScriptCollectionItem>> items_;
    int nextId_ = 0;
};

} // namespace platform::script
