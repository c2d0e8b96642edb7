#pragma once
// A connection to a database through the ODBC driver manager (unixODBC):
// opened with a connection string, it runs statements with bound parameters
// and hands back each result set read whole, and it answers the catalogue's
// lists (tables, columns, indexes, procedures). Text crosses to the driver as
// UTF-8 and comes back as Windows-1252.
#include "platform/sql/SqlTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sql {

class TSqlConnection {
public:
    TSqlConnection();
    ~TSqlConnection();
    TSqlConnection(const TSqlConnection&) = delete;
    TSqlConnection& operator=(const TSqlConnection&) = delete;

    // Connects without asking anyone; raises SqlError with the driver's
    // diagnostics (the connection string is never part of the message).
    void Open(const std::string& connectionString);
    void Close();
    bool Connected() const;

    // Told the text of each statement before it runs.
    std::function<void(const std::string& sql)> OnTrace;

    // Runs sql with params bound to its ? markers in order; the result set,
    // when the statement gives one, is read whole.
    TSqlResult Execute(const std::string& sql, const std::vector<TSqlParam>& params = {});
    // Runs sql and reads every result set it gives, in order (at least one,
    // which may have no columns); Out, InOut and Result parameters receive
    // the values the statement handed back.
    std::vector<TSqlResult> ExecuteAll(const std::string& sql, std::vector<TSqlParam>& params);

    // Catalogue lists. The names of the tables whose name is like pattern
    // (empty: all); the columns of a table in their order; the indexes of a
    // table ("schema.table" names its schema); the stored procedures; the
    // parameters of one procedure (in the schema "schema.name" names, else
    // in the first schema of the search path holding it).
    std::vector<std::string> TableNames(const std::string& pattern, bool systemTables);
    std::vector<std::string> FieldNames(const std::string& table);
    std::vector<TSqlIndex> Indexes(const std::string& table);
    // The same for a table of the catalogue in its schema, its name spelled
    // as the catalogue spells it.
    std::vector<std::string> FieldNames(const TSqlObjectName& table);
    std::vector<TSqlIndex> Indexes(const TSqlObjectName& table);
    std::vector<std::string> ProcedureNames();
    std::vector<TSqlProcedureParam> ProcedureParams(const std::string& procedure);
    // The character that quotes names for the driver ("" when it has none).
    std::string IdentifierQuote();
    // A text the driver tells about itself or the server (SQLGetInfo).
    std::string InfoText(std::uint16_t infoType);
    // True when the driver hands back output values in pieces after a
    // statement ran (streamed output parameters).
    bool StreamsOutputs();
    // The words the server reserves, in lower case and sorted, read once
    // for each time the connection opens (ReadReservedWords, SqlNames.h).
    const std::vector<std::string>& ReservedWords();
    // The ODBC connection handle, for the layer's catalogue and dialect code.
    void* OdbcHandle();
    bool TransactionsSupported();
    // The statements the driver runs at once on one connection (0: no limit).
    std::int32_t MaxStatements();

private:
    void CheckConnected() const;
    struct THandles;
    std::unique_ptr<THandles> handles_;
};

} // namespace platform::sql
