#include "platform/sql/SqlConnection.h"

#include "core/Win1252.h"
#include "platform/sql/SqlError.h"

#include <sql.h>
#include <sqlext.h>

#include <limits>

namespace platform::sql {

namespace {

// The driver's diagnostic records of a handle, joined.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string text;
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

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw SqlError(what + ": " + Diagnostics(type, handle));
}

struct TStatement {
    SQLHSTMT Handle = SQL_NULL_HSTMT;
    explicit TStatement(SQLHDBC connection) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &Handle)))
            throw SqlError("Cannot make a statement: " + Diagnostics(SQL_HANDLE_DBC, connection));
    }
    ~TStatement() { SQLFreeHandle(SQL_HANDLE_STMT, Handle); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    void Check(SQLRETURN rc, const std::string& what) const { sql::Check(rc, SQL_HANDLE_STMT, Handle, what); }
};

TSqlColumnKind KindOf(SQLSMALLINT type) {
    switch (type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
        return TSqlColumnKind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return TSqlColumnKind::Float;
    default:
        return TSqlColumnKind::Text;
    }
}

// One value, read in pieces so that its length is whatever the data holds.
TSqlValue ReadValue(const TStatement& statement, SQLUSMALLINT column) {
    std::string value;
    char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(statement.Handle, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        statement.Check(rc, "Cannot read a field");
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        const std::size_t got = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer)
                                    ? sizeof buffer - 1
                                    : static_cast<std::size_t>(indicator);
        value.append(buffer, got);
        if (rc == SQL_SUCCESS)
            break;
    }
    return core::Utf8ToWin1252(value);
}

void ReadResult(const TStatement& statement, TSqlResult& result) {
    SQLSMALLINT columns = 0;
    statement.Check(SQLNumResultCols(statement.Handle, &columns), "Cannot read the result");
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        statement.Check(SQLDescribeCol(statement.Handle, i, name, sizeof name, &nameLength, &type, &size,
                                       &digits, &nullable),
                        "Cannot read the result");
        TSqlColumnKind kind = KindOf(type);
        if ((type == SQL_DECIMAL || type == SQL_NUMERIC) && digits == 0)
            kind = TSqlColumnKind::Integer;
        result.Columns.push_back({core::Utf8ToWin1252(reinterpret_cast<char*>(name)), kind});
    }
    if (columns == 0)
        return;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.Handle);
        if (rc == SQL_NO_DATA)
            break;
        statement.Check(rc, "Cannot read a row");
        std::vector<TSqlValue> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (SQLUSMALLINT i = 1; i <= columns; ++i)
            row.push_back(ReadValue(statement, i));
        result.Rows.push_back(std::move(row));
    }
}

// The bound values must stay where they are until the statement has run.
struct TBoundParam {
    std::int64_t Integer = 0;
    double Float = 0;
    std::string Text;
    SQLLEN Indicator = 0;
};

void Bind(const TStatement& statement, const std::vector<TSqlParam>& params,
          std::vector<TBoundParam>& bound) {
    bound.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const TSqlParam& param = params[i];
        TBoundParam& b = bound[i];
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN rc = SQL_SUCCESS;
        switch (param.Kind) {
        case TSqlParam::TKind::Integer:
            b.Integer = param.Integer;
            rc = SQLBindParameter(statement.Handle, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  &b.Integer, 0, nullptr);
            break;
        case TSqlParam::TKind::Float:
            b.Float = param.Float;
            rc = SQLBindParameter(statement.Handle, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                  &b.Float, 0, nullptr);
            break;
        case TSqlParam::TKind::Text:
            b.Text = core::Win1252ToUtf8(param.Text);
            b.Indicator = static_cast<SQLLEN>(b.Text.size());
            rc = SQLBindParameter(statement.Handle, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                  b.Text.empty() ? 1 : b.Text.size(), 0, b.Text.data(),
                                  static_cast<SQLLEN>(b.Text.size()), &b.Indicator);
            break;
        case TSqlParam::TKind::Null:
            b.Indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(statement.Handle, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                                  nullptr, 0, &b.Indicator);
            break;
        }
        statement.Check(rc, "Cannot bind parameter " + std::to_string(i + 1));
    }
}

} // namespace

struct TSqlConnection::THandles {
    SQLHENV Environment = SQL_NULL_HENV;
    SQLHDBC Connection = SQL_NULL_HDBC;
    bool Connected = false;
};

TSqlConnection::TSqlConnection() : handles_(std::make_unique<THandles>()) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles_->Environment)))
        throw SqlError("Cannot start the ODBC driver manager");
    SQLSetEnvAttr(handles_->Environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                  0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, handles_->Environment, &handles_->Connection))) {
        SQLFreeHandle(SQL_HANDLE_ENV, handles_->Environment);
        throw SqlError("Cannot make an ODBC connection");
    }
}

TSqlConnection::~TSqlConnection() {
    Close();
    SQLFreeHandle(SQL_HANDLE_DBC, handles_->Connection);
    SQLFreeHandle(SQL_HANDLE_ENV, handles_->Environment);
}

void TSqlConnection::Open(const std::string& connectionString) {
    if (handles_->Connected)
        return;
    const std::string utf8 = core::Win1252ToUtf8(connectionString);
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<SQLSMALLINT>::max()))
        throw SqlError("Cannot connect: the connection settings are too long");
    std::string copy = utf8;
    const SQLRETURN rc =
        SQLDriverConnect(handles_->Connection, nullptr, reinterpret_cast<SQLCHAR*>(copy.data()),
                         static_cast<SQLSMALLINT>(copy.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    Check(rc, SQL_HANDLE_DBC, handles_->Connection, "Cannot connect");
    handles_->Connected = true;
}

void TSqlConnection::Close() {
    if (!handles_->Connected)
        return;
    SQLDisconnect(handles_->Connection);
    handles_->Connected = false;
}

bool TSqlConnection::Connected() const {
    return handles_->Connected;
}

TSqlResult TSqlConnection::Execute(const std::string& sql, const std::vector<TSqlParam>& params) {
    if (!handles_->Connected)
        throw SqlError("Not connected");
    TStatement statement(handles_->Connection);
    std::vector<TBoundParam> bound;
    Bind(statement, params, bound);
    std::string text = core::Win1252ToUtf8(sql);
    const SQLRETURN rc = SQLExecDirect(statement.Handle, reinterpret_cast<SQLCHAR*>(text.data()),
                                       static_cast<SQLINTEGER>(text.size()));
    statement.Check(rc, "SQL failed");
    TSqlResult result;
    SQLLEN rows = -1;
    if (rc == SQL_NO_DATA)
        result.RowsAffected = 0; // a change that met no row
    else if (SQL_SUCCEEDED(SQLRowCount(statement.Handle, &rows)))
        result.RowsAffected = rows;
    if (rc != SQL_NO_DATA)
        ReadResult(statement, result);
    return result;
}

std::vector<std::string> TSqlConnection::TableNames(const std::string& pattern, bool systemTables) {
    if (!handles_->Connected)
        throw SqlError("Not connected");
    TStatement statement(handles_->Connection);
    std::string like = core::Win1252ToUtf8(pattern.empty() ? "%" : pattern);
    std::string types = systemTables ? "TABLE,SYSTEM TABLE" : "TABLE";
    statement.Check(SQLTables(statement.Handle, nullptr, 0, nullptr, 0,
                              reinterpret_cast<SQLCHAR*>(like.data()), static_cast<SQLSMALLINT>(like.size()),
                              reinterpret_cast<SQLCHAR*>(types.data()),
                              static_cast<SQLSMALLINT>(types.size())),
                    "Cannot list the tables");
    TSqlResult result;
    ReadResult(statement, result);
    std::vector<std::string> names;
    for (const auto& row : result.Rows)
        if (row.size() > 2 && row[2])
            names.push_back(*row[2]);
    return names;
}

} // namespace platform::sql
