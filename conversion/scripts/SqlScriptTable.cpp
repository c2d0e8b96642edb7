/*
 * Builds the select statement of a table data set. It reads every row of the table ordered by its
 * index fields, or, with a SQL master data set and MasterFields set, only the rows whose leading
 * index fields equal the named master fields, passed as positional parameters. The index is given
 * either as a semicolon list of field names or as an index name resolved in the catalogue, and
 * setting one clears the other. FoundTable resolves the script's table name to the catalogue's
 * schema and spelling once per name, SchemaName and connection, and the statement writers use it.
 * Each setter closes the data set first.
 */
#include "conversion/scripts/SqlScriptTable.h"

#include "core/ListError.h"
#include "core/Text.h"
#include "platform/sql/OdbcCatalogue.h"
#include "platform/sql/SqlDialect.h"
#include "platform/sql/SqlError.h"
#include "platform/sql/SqlNames.h"

#include <algorithm>
#include <optional>

namespace conversion {

namespace sql = platform::sql;

namespace {

// Splits a semicolon list into trimmed, non-empty names; e.g. "a; ;b;" gives a and b, and an empty
// string gives none. The <= bound lets the piece after the last semicolon be read.
std::vector<std::string> SplitNames(const std::string& names) {
    std::vector<std::string> list;
    std::size_t begin = 0;
    while (begin <= names.size()) {
        const std::size_t end = std::min(names.find(';', begin), names.size());
        const std::string name = core::Trim(names.substr(begin, end - begin));
        if (!name.empty())
            list.push_back(name);
        begin = end + 1;
    }
    return list;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ";") + name;
    return joined;
}

} // namespace

void TScriptSqlTable::SetTableName(std::string name) {
    Close();
    tableName_ = std::move(name);
}

std::string TScriptSqlTable::IndexFieldNames() const {
    return JoinNames(indexFieldNames_);
}

void TScriptSqlTable::SetIndexFieldNames(const std::string& names) {
    Close();
    indexFieldNames_ = SplitNames(names);
    indexName_.clear();
}

void TScriptSqlTable::SetIndexName(std::string name) {
    Close();
    indexName_ = std::move(name);
    indexFieldNames_.clear();
}

void TScriptSqlTable::SetMasterFields(std::string names) {
    Close();
    masterFields_ = std::move(names);
}

void TScriptSqlTable::SetMasterSource(TScriptDataSource* source) {
    Close();
    masterSource_.Set(source);
}

TScriptSqlDataSet* TScriptSqlTable::MasterDataSet() const {
    TScriptDataSource* source = masterSource_.Get();
    return source ? dynamic_cast<TScriptSqlDataSet*>(source->DataSet.Get()) : nullptr;
}

// Explicit field names win; with neither names nor an index name the list is empty and no order by
// is written.
std::vector<std::string> TScriptSqlTable::IndexFieldList() {
    if (!indexFieldNames_.empty() || indexName_.empty()) {
        // A field name the script quoted is the name between the quotes.
        std::vector<std::string> names;
        for (const std::string& name : indexFieldNames_)
            names.push_back(sql::UnquotedSqlName(name));
        return names;
    }
    // An index name is matched against the catalogue's indexes of the table, and its columns come
    // back as the catalogue lists them.
    for (const auto& index : RequireConnection().Database().Indexes(CatalogueTable()))
        if (core::SameText(index.Name, indexName_))
            return index.Columns;
    throw sql::SqlError("Index '" + indexName_ + "' not found");
}

TScriptSqlField& TScriptSqlTable::IndexField(std::int32_t index) {
    const auto names = IndexFieldList();
    if (index < 0 || index >= static_cast<std::int32_t>(names.size()))
        throw core::ListError(index);
    return FieldByName(names[static_cast<std::size_t>(index)]);
}

void TScriptSqlTable::SetIndexField(std::int32_t index, const TScriptSqlField& field) {
    auto names = IndexFieldList();
    // index may equal the count, which appends; e.g. names a;b, index 2 and field f give a;b;f.
    if (index < 0 || index > static_cast<std::int32_t>(names.size()))
        throw core::ListError(index);
    if (index == static_cast<std::int32_t>(names.size()))
        names.push_back(field.FieldName());
    else
        names[static_cast<std::size_t>(index)] = field.FieldName();
    // Goes through SetIndexFieldNames, so an index chosen by name becomes an explicit field list
    // and the data set is closed.
    SetIndexFieldNames(JoinNames(names));
}

std::vector<std::string> TScriptSqlTable::IndexNames() {
    std::vector<std::string> names;
    if (tableName_.empty())
        return names;
    for (const auto& index : RequireConnection().Database().Indexes(CatalogueTable()))
        names.push_back(index.Name);
    return names;
}

sql::TSqlObjectName TScriptSqlTable::AskedTable() const {
    return sql::InSchema(sql::SplitObjectName(tableName_), SchemaName);
}

std::optional<sql::TSqlObjectName> TScriptSqlTable::FoundTable() const {
    // Read once for a name on a connection: a detail reopens at every move
    // of its master.
    TScriptSqlConnection& connection = RequireConnection();
    // The cache key is name, SchemaName and connection object; a miss, a table not found included,
    // is stored too.
    if (found_.Read && found_.For == tableName_ && found_.InSchema == SchemaName && found_.On == &connection)
        return found_.Table;
    sql::TSqlConnection& database = connection.Database();
    const sql::TSqlObjectName asked = AskedTable();
    const auto found = sql::FindTables(database, asked);
    // A table missing from an explicitly named schema is an error; with no schema it gives no
    // table, and the script's name is used as written.
    if (found.empty() && !asked.Schema.empty())
        DatabaseError("Table '" + asked.Name + "' not found in schema '" + asked.Schema + "'");
    std::optional<sql::TSqlObjectName> table;
    // Of several schemas, the one the server looks in first.
    const auto path = found.size() > 1 ? sql::SearchPath(database) : std::vector<std::string>();
    for (const std::string& schema : path)
        for (const auto& candidate : found)
            if (!table && candidate.Schema == schema)
                table = candidate;
    if (!table && !found.empty())
        table = found.front();
    found_ = {true, tableName_, SchemaName, &connection, table};
    return table;
}

sql::TSqlObjectName TScriptSqlTable::CatalogueTable() const {
    return FoundTable().value_or(AskedTable());
}

std::string TScriptSqlTable::TableInStatement() const {
    sql::TSqlConnection& database = RequireConnection().Database();
    const auto found = FoundTable();
    if (!found)
        return sql::WrittenSqlName(AskedTable(), database.IdentifierQuote());
    // Qualified where the script named the schema.
    const bool qualified = !AskedTable().Schema.empty();
    return sql::CatalogueName(database, sql::TSqlObjectName{qualified ? found->Schema : "", found->Name});
}

std::string TScriptSqlTable::FieldInStatement(const std::string& name,
                                              const std::vector<std::string>& columns) const {
    sql::TSqlConnection& database = RequireConnection().Database();
    // An exact match is tried before the SameText one, so a column differing from another only in
    // case is not mistaken for it; a name matching no column is quoted as given.
    auto column = std::find(columns.begin(), columns.end(), name);
    if (column == columns.end())
        column = std::find_if(columns.begin(), columns.end(),
                              [&](const std::string& c) { return core::SameText(c, name); });
    if (column == columns.end())
        return QuoteSqlName(name, database.IdentifierQuote());
    return sql::CatalogueName(database, *column);
}

void TScriptSqlTable::DeleteRecords() {
    if (tableName_.empty())
        throw sql::SqlError("Missing TableName property");
    Close();
    RequireConnection().Database().Execute("delete from " + TableInStatement());
}

std::string TScriptSqlTable::Statement(std::vector<sql::TSqlParam>& values) {
    if (tableName_.empty())
        throw sql::SqlError("Missing TableName property");
    const auto indexFields = IndexFieldList();
    // Column names are read only when index fields are written into the statement.
    const auto columns = indexFields.empty() ? std::vector<std::string>()
                                             : RequireConnection().Database().FieldNames(CatalogueTable());
    std::string statement = "select * from " + TableInStatement();
    // A detail reads the rows whose first index fields equal the master's
    // fields of the current master row.
    if (TScriptSqlDataSet* master = MasterDataSet(); master && !masterFields_.empty()) {
        // Registers this table as a detail of the master.
        master->AddDetail(*this);
        const auto masterNames = SplitNames(masterFields_);
        // Master field i is paired with index field i, so MasterFields may not name more fields
        // than the index has.
        if (masterNames.size() > indexFields.size())
            throw sql::SqlError("The table's index has fewer fields than MasterFields names");
        std::string where;
        for (std::size_t i = 0; i < masterNames.size(); ++i) {
            where += (i == 0 ? " where " : " and ") + FieldInStatement(indexFields[i], columns) + " = ?";
            // With the master closed each parameter is default-constructed; with it open, a
            // missing master field is an error.
            const TScriptSqlField* field = master->Active() ? master->FindField(masterNames[i]) : nullptr;
            if (master->Active() && !field)
                throw sql::SqlError("Field '" + masterNames[i] + "' not found");
            values.push_back(field ? SqlParamOf(*field) : sql::TSqlParam{});
            values.back().Name = masterNames[i];
        }
        statement += where;
    }
    // Every index field orders the rows, not only those matched to master fields.
    for (std::size_t i = 0; i < indexFields.size(); ++i)
        statement += (i == 0 ? " order by " : ", ") + FieldInStatement(indexFields[i], columns);
    return statement;
}

void TScriptSqlTable::DetailLinkFields(std::vector<TScriptSqlField*>& master,
                                       std::vector<TScriptSqlField*>& detail) {
    // The lists are emptied first and stay empty unless master and detail are both open.
    master.clear();
    detail.clear();
    TScriptSqlDataSet* masterSet = MasterDataSet();
    if (!masterSet || !masterSet->Active() || !Active())
        return;
    const auto masterNames = SplitNames(masterFields_);
    const auto indexFields = IndexFieldList();
    // Pairs stop at the shorter of MasterFields and the index field list.
    for (std::size_t i = 0; i < masterNames.size() && i < indexFields.size(); ++i) {
        master.push_back(&masterSet->FieldByName(masterNames[i]));
        detail.push_back(&FieldByName(indexFields[i]));
    }
}

void TScriptSqlTable::UpdateIndexDefs() {
    if (tableName_.empty() || !Connection())
        return;
    TScriptIndexDefs defs;
    for (const auto& index : RequireConnection().Database().Indexes(CatalogueTable()))
        defs.Add(index.Name, JoinNames(index.Columns), index.Unique ? 2 : 0);
    SetIndexDefs(defs);
}

} // namespace conversion
