#pragma once
// The private PostgreSQL server that .ci/test-postgres starts (make test and
// .ci/run start it), reached through its ODBC driver named by path. Each
// test gets a database of its own, dropped when the test ends, so tests may
// run side by side.
#include "platform/sql/ConnectionString.h"
#include "platform/sql/SqlConnection.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

inline std::string PostgresOdbcDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so",
                             "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so", "/usr/lib/odbc/psqlodbcw.so"})
        if (std::filesystem::exists(path))
            return path;
    return {};
}

inline std::string PostgresSocketFolder() {
    const char* folder = std::getenv("IMPAGINEX_TEST_PG");
    return folder && *folder ? folder : IMPAGINEX_TEST_PG_DEFAULT;
}

class PostgresTestDatabase {
public:
    PostgresTestDatabase() {
        if (PostgresOdbcDriver().empty()) {
            skipReason_ = "odbc-postgresql is not installed: PostgreSQL test skipped";
            return;
        }
        if (!std::filesystem::exists(PostgresSocketFolder() + "/.s.PGSQL.5432")) {
            skipReason_ = "no test PostgreSQL server on " + PostgresSocketFolder() +
                          " (run .ci/test-postgres): PostgreSQL test skipped";
            return;
        }
        static std::atomic<int> counter{0};
        name_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        try {
            platform::sql::TSqlConnection admin;
            admin.Open(ConnectionString("impaginex"));
            admin.Execute("drop database if exists " + name_);
            admin.Execute("create database " + name_);
        } catch (const std::exception& error) {
            skipReason_ = std::string("the test PostgreSQL server does not answer (") + error.what() +
                          "): PostgreSQL test skipped";
            name_.clear();
        }
    }
    ~PostgresTestDatabase() {
        if (name_.empty())
            return;
        try {
            platform::sql::TSqlConnection admin;
            admin.Open(ConnectionString("impaginex"));
            admin.Execute("drop database if exists " + name_ + " with (force)");
        } catch (...) {
        }
    }
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    // Empty when the server can be used.
    const std::string& SkipReason() const { return skipReason_; }
    const std::string& Name() const { return name_; }
    // Driver, server, port, user: what a connection needs besides the database.
    static platform::sql::TConnectionAttributes ServerAttributes() {
        return {{"Driver", PostgresOdbcDriver()},
                {"Servername", PostgresSocketFolder()},
                {"Port", "5432"},
                {"UID", "impaginex"}};
    }
    static std::string ConnectionString(const std::string& database) {
        auto attributes = ServerAttributes();
        attributes.emplace_back("Database", database);
        return platform::sql::BuildConnectionString(attributes);
    }
    std::string ConnectionString() const { return ConnectionString(name_); }

private:
    std::string name_;
    std::string skipReason_;
};

} // namespace testsupport
