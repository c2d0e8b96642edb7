#pragma once
// The SQLite ODBC driver the database tests connect through, named by its
// library path so that no ODBC configuration file has to list it.
#include <filesystem>
#include <string>

namespace testsupport {

// The driver library, empty when it is not installed.
inline std::string SqliteOdbcDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
                             "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
                             "/usr/lib/odbc/libsqlite3odbc.so", "/usr/local/lib/libsqlite3odbc.so"})
        if (std::filesystem::exists(path))
            return path;
    return {};
}

} // namespace testsupport
