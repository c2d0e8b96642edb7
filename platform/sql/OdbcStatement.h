#pragma once
// The ODBC pieces the connection and the configuration share: a statement
// handle, the driver's diagnostics as an error, and result sets read whole
// with each column's values in the form its kind says.
#include "platform/sql/SqlTypes.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace platform::sql {

// The driver's diagnostic records of a handle, joined.
std::string OdbcDiagnostics(SQLSMALLINT type, SQLHANDLE handle);
// Raises SqlError "what: diagnostics" unless rc succeeded (or is SQL_NO_DATA).
void CheckOdbc(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what);

struct TOdbcStatement {
    SQLHSTMT Handle = SQL_NULL_HSTMT;
    explicit TOdbcStatement(SQLHDBC connection);
    ~TOdbcStatement() { SQLFreeHandle(SQL_HANDLE_STMT, Handle); }
    TOdbcStatement(const TOdbcStatement&) = delete;
    TOdbcStatement& operator=(const TOdbcStatement&) = delete;
    void Check(SQLRETURN rc, const std::string& what) const { CheckOdbc(rc, SQL_HANDLE_STMT, Handle, what); }
};

// How values of an ODBC SQL type read; digits are the decimal digits.
TSqlColumnKind ColumnKind(SQLSMALLINT type, SQLSMALLINT digits);
// A column's value of the current row, or a streamed output parameter's
// value, read in pieces whole: text (cType SQL_C_CHAR) or bytes.
TSqlValue ReadPieces(const TOdbcStatement& statement, SQLUSMALLINT number, SQLSMALLINT cType);
// The columns of the statement's current result set, or of the result set
// its prepared statement would give.
std::vector<TSqlColumn> DescribeColumns(const TOdbcStatement& statement);
// Reads the statement's current result set whole into result.
void ReadResult(const TOdbcStatement& statement, TSqlResult& result);
// One column (0-based) of a catalogue function's rows, NULLs left out.
std::vector<std::string> ReadCatalogueColumn(const TOdbcStatement& statement, std::size_t column);

inline SQLCHAR* OdbcText(std::string& text) {
    return reinterpret_cast<SQLCHAR*>(text.data());
}
inline SQLSMALLINT OdbcLength(const std::string& text) {
    return text.size() > 32767 ? SQLSMALLINT(32767) : static_cast<SQLSMALLINT>(text.size());
}

} // namespace platform::sql
