#pragma once
// A table read whole, ordered by its index fields, and as the detail of a
// master data set: the rows whose index fields equal the master's fields of
// the current master row, read again as the master moves.
#include "conversion/scripts/SqlScriptObjects.h"

#include <optional>

namespace conversion {

class TScriptSqlTable : public TScriptSqlDataSet {
public:
    const std::string& TableName() const { return tableName_; }
    void SetTableName(std::string name);
    std::string IndexFieldNames() const;
    void SetIndexFieldNames(const std::string& names);
    const std::string& IndexName() const { return indexName_; }
    void SetIndexName(std::string name);
    const std::string& MasterFields() const { return masterFields_; }
    void SetMasterFields(std::string names);
    TScriptDataSource* MasterSource() const { return masterSource_.Get(); }
    void SetMasterSource(TScriptDataSource* source);

    // The fields the index is made of, by name.
    std::vector<std::string> IndexFieldList();
    // The field of index field i (the table must be open).
    TScriptSqlField& IndexField(std::int32_t index);
    // Makes index field i (or a new last one) the given field.
    void SetIndexField(std::int32_t index, const TScriptSqlField& field);
    std::vector<std::string> IndexNames();
    // Deletes every row of the table.
    void DeleteRecords();

    std::string BaseTableName() const override { return tableName_; }
    bool Follows(const TScriptSqlDataSet& master) const override {
        return MasterDataSet() == &master && !masterFields_.empty();
    }
    void DetailLinkFields(std::vector<TScriptSqlField*>& master,
                          std::vector<TScriptSqlField*>& detail) override;

protected:
    std::string Statement(std::vector<platform::sql::TSqlParam>& values) override;
    void UpdateIndexDefs() override;

private:
    // The table the script names: in the schema TableName or SchemaName
    // names.
    platform::sql::TSqlObjectName AskedTable() const;
    // The table in the catalogue: its schema and its name as spelled there;
    // CatalogueTable gives the script's name when it is not found. A table
    // missing from the schema asked for is an error.
    std::optional<platform::sql::TSqlObjectName> FoundTable() const;
    platform::sql::TSqlObjectName CatalogueTable() const;
    // The table as a statement writes it.
    std::string TableInStatement() const;
    // A field of the table as a statement writes it: spelled as the
    // catalogue spells it, else as the script wrote it.
    std::string FieldInStatement(const std::string& name, const std::vector<std::string>& columns) const;
    TScriptSqlDataSet* MasterDataSet() const;

    std::string tableName_;
    struct TFoundTable {
        bool Read = false;
        std::string For, InSchema;
        const TScriptSqlConnection* On = nullptr;
        std::optional<platform::sql::TSqlObjectName> Table;
    };
    mutable TFoundTable found_;
    std::vector<std::string> indexFieldNames_;
    std::string indexName_;
    std::string masterFields_;
    TScriptLink<TScriptDataSource> masterSource_;
};

} // namespace conversion
