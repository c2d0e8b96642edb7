#pragma once
// A connection to a database through the ODBC driver manager (unixODBC):
// opened with a connection string, it runs statements with bound parameters
// and hands back each result set read whole. Text crosses to the driver as
// UTF-8 and comes back as Windows-1252.
#include "platform/sql/SqlTypes.h"

#include <memory>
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

    // Runs sql with params bound to its ? markers in order; the result set,
    // when the statement gives one, is read whole.
    TSqlResult Execute(const std::string& sql, const std::vector<TSqlParam>& params = {});
    // The names of the tables whose name is like pattern (empty: all).
    std::vector<std::string> TableNames(const std::string& pattern, bool systemTables);

private:
    struct THandles;
    std::unique_ptr<THandles> handles_;
};

} // namespace platform::sql
