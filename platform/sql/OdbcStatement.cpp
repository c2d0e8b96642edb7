/*
 * Turns ODBC failures into SqlError with the driver's diagnostics and reads result sets whole.
 * Callers make a TOdbcStatement, run a query or catalogue function on its handle, Check the return
 * code and then call ReadResult. ReadResult describes the columns, then fetches each row and reads
 * each field through ReadValue and ReadPieces as text or bytes. Text is converted from UTF-8 to
 * Win1252, and date and time fields become their kind's canonical text.
 */
#include "platform/sql/OdbcStatement.h"

#include "core/Win1252.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlError.h"

#include <algorithm>

namespace platform::sql {

std::string OdbcDiagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string text;
    // At most eight records are joined; the first that cannot be read ends the list.
    for (SQLSMALLINT record = 1; record <= 8; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(
                SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length)))
            break;
        if (!text.empty())
            text += "; ";
        text += "[" + std::string(reinterpret_cast<char*>(state)) + "] " +
                core::Utf8ToWin1252(reinterpret_cast<char*>(message));
    }
    return text.empty() ? "unknown ODBC failure" : text;
}

void CheckOdbc(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
    // SQL_NO_DATA passes so that callers can test it themselves, as the fetch loops do.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw SqlError(what + ": " + OdbcDiagnostics(type, handle));
}

TOdbcStatement::TOdbcStatement(SQLHDBC connection) {
    // Diagnostics come from the connection, as no statement handle exists yet.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &Handle)))
        throw SqlError("Cannot make a statement: " + OdbcDiagnostics(SQL_HANDLE_DBC, connection));
}

TSqlColumnKind ColumnKind(SQLSMALLINT type, SQLSMALLINT digits) {
    switch (type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
        return TSqlColumnKind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        // NUMERIC(10,0) reads as an integer, NUMERIC(10,2) as a floating value.
        return digits == 0 ? TSqlColumnKind::Integer : TSqlColumnKind::Float;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return TSqlColumnKind::Float;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return TSqlColumnKind::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return TSqlColumnKind::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return TSqlColumnKind::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return TSqlColumnKind::Bytes;
    default:
        // Character types, wide ones among them, and any unknown type read as text.
        return TSqlColumnKind::Text;
    }
}

TSqlValue ReadPieces(const TOdbcStatement& statement, SQLUSMALLINT number, SQLSMALLINT cType) {
    std::string value;
    char buffer[8192];
    // Text pieces end in a terminating zero that is not part of the value.
    const std::size_t room = cType == SQL_C_CHAR ? sizeof buffer - 1 : sizeof buffer;
    for (;;) {
        SQLLEN indicator = 0;
        // Each call gives the next piece: SQL_SUCCESS_WITH_INFO means more remains, SQL_SUCCESS
        // ends the value.
        const SQLRETURN rc = SQLGetData(statement.Handle, number, cType, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        statement.Check(rc, "Cannot read a field");
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        // The indicator gives the bytes left; when unknown or larger than room the buffer is full.
        // A 20000-byte text is read as 8191 (20000 left), 8191 (11809 left) and 3618 bytes.
        const std::size_t got = indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(room)
                                    ? room
                                    : static_cast<std::size_t>(indicator);
        value.append(buffer, got);
        if (rc == SQL_SUCCESS)
            break;
    }
    return value;
}

namespace {

// A date or time as the canonical text of its kind; text that is no date
// (some drivers store whatever they are given) stays as it is.
std::string DateValue(const std::string& text, TSqlColumnKind kind) {
    // The parsed value is turned back into text below, so each driver's date forms come out alike.
    const auto dateTime = ParseDateTime(text);
    if (!dateTime)
        return text;
    const TSqlDateParts parts = DecodeDateTime(*dateTime);
    switch (kind) {
    case TSqlColumnKind::Date:
        return DateText(parts);
    case TSqlColumnKind::Time:
        return TimeText(parts);
    default:
        return DateTimeText(parts);
    }
}

TSqlValue ReadValue(const TOdbcStatement& statement, SQLUSMALLINT column, TSqlColumnKind kind) {
    // Bytes stay as the driver gives them, with no conversion.
    if (kind == TSqlColumnKind::Bytes)
        return ReadPieces(statement, column, SQL_C_BINARY);
    TSqlValue value = ReadPieces(statement, column, SQL_C_CHAR);
    if (!value)
        return value;
    if (kind == TSqlColumnKind::Date || kind == TSqlColumnKind::Time || kind == TSqlColumnKind::DateTime)
        return DateValue(core::Utf8ToWin1252(*value), kind);
    return core::Utf8ToWin1252(*value);
}

} // namespace

std::vector<TSqlColumn> DescribeColumns(const TOdbcStatement& statement) {
    SQLSMALLINT count = 0;
    statement.Check(SQLNumResultCols(statement.Handle, &count), "Cannot read the result");
    std::vector<TSqlColumn> columns;
    // A negative column count reads as no columns.
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(std::max<SQLSMALLINT>(count, 0)); ++i) {
        std::string name(256, '\0');
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // A name longer than the room is asked for again with room for it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            statement.Check(SQLDescribeCol(statement.Handle, i, reinterpret_cast<SQLCHAR*>(name.data()),
                                           static_cast<SQLSMALLINT>(name.size()), &nameLength, &type, &size,
                                           &digits, &nullable),
                            "Cannot read the result");
            if (nameLength < static_cast<SQLSMALLINT>(name.size()) || nameLength >= 32767)
                break;
            name.assign(static_cast<std::size_t>(nameLength) + 1, '\0');
        }
        // Cut to the reported length, at most the buffer less its terminating zero.
        name.resize(
            std::min(name.size() - 1, static_cast<std::size_t>(std::max<SQLSMALLINT>(nameLength, 0))));
        // The server's own name of the type, which tells kinds the ODBC type
        // does not (money among the floating types).
        char typeName[128] = {};
        SQLSMALLINT typeNameLength = 0;
        // A failing call or a type name that does not fit leaves the type name empty.
        if (!SQL_SUCCEEDED(SQLColAttribute(statement.Handle, i, SQL_DESC_TYPE_NAME, typeName, sizeof typeName,
                                           &typeNameLength, nullptr)) ||
            typeNameLength < 0 || typeNameLength >= static_cast<SQLSMALLINT>(sizeof typeName))
            typeName[0] = '\0';
        columns.push_back(
            {core::Utf8ToWin1252(name), ColumnKind(type, digits), type, core::Utf8ToWin1252(typeName)});
    }
    return columns;
}

void ReadResult(const TOdbcStatement& statement, TSqlResult& result) {
    result.Columns = DescribeColumns(statement);
    const auto columns = static_cast<SQLSMALLINT>(result.Columns.size());
    // A statement with no result set, as an update, has no rows to fetch.
    if (columns <= 0)
        return;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.Handle);
        if (rc == SQL_NO_DATA)
            break;
        statement.Check(rc, "Cannot read a row");
        std::vector<TSqlValue> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columns); ++i)
            row.push_back(ReadValue(statement, i, result.Columns[i - 1].Kind));
        result.Rows.push_back(std::move(row));
    }
}

std::vector<std::string> ReadCatalogueColumn(const TOdbcStatement& statement, std::size_t column) {
    TSqlResult result;
    ReadResult(statement, result);
    std::vector<std::string> values;
    // Rows too short for the column, or NULL there, give no value.
    for (const auto& row : result.Rows)
        if (row.size() > column && row[column])
            values.push_back(*row[column]);
    return values;
}

} // namespace platform::sql
