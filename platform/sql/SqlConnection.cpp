#include "platform/sql/SqlConnection.h"

#include "core/Win1252.h"
#include "platform/sql/OdbcStatement.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlError.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform::sql {

namespace {

// The bound values must stay where they are until the statement has run.
struct TBoundParam {
    std::int64_t Integer = 0;
    double Float = 0;
    SQL_TIMESTAMP_STRUCT Timestamp{};
    std::string Text;
    SQLLEN Indicator = 0;
};

// Room for a text or bytes value handed back through a parameter.
constexpr std::size_t OutputRoom = 32768;

SQL_TIMESTAMP_STRUCT TimestampOf(double dateTime) {
    const TSqlDateParts p = DecodeDateTime(dateTime);
    SQL_TIMESTAMP_STRUCT t{};
    t.year = static_cast<SQLSMALLINT>(p.Year);
    t.month = static_cast<SQLUSMALLINT>(p.Month);
    t.day = static_cast<SQLUSMALLINT>(p.Day);
    t.hour = static_cast<SQLUSMALLINT>(p.Hour);
    t.minute = static_cast<SQLUSMALLINT>(p.Minute);
    t.second = static_cast<SQLUSMALLINT>(p.Second);
    t.fraction = static_cast<SQLUINTEGER>(p.Millisecond) * 1'000'000u;
    return t;
}

SQLSMALLINT InputOutputType(TSqlParam::TDirection direction) {
    switch (direction) {
    case TSqlParam::TDirection::In:
        return SQL_PARAM_INPUT;
    case TSqlParam::TDirection::InOut:
        return SQL_PARAM_INPUT_OUTPUT;
    case TSqlParam::TDirection::Out:
    case TSqlParam::TDirection::Result:
        break;
    }
    return SQL_PARAM_OUTPUT;
}

void Bind(const TOdbcStatement& statement, const std::vector<TSqlParam>& params,
          std::vector<TBoundParam>& bound) {
    bound.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const TSqlParam& param = params[i];
        TBoundParam& b = bound[i];
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        const SQLSMALLINT io = InputOutputType(param.Direction);
        const bool sends =
            param.Direction == TSqlParam::TDirection::In || param.Direction == TSqlParam::TDirection::InOut;
        const bool isNull = param.Kind == TSqlParam::TKind::Null;
        SQLRETURN rc = SQL_SUCCESS;
        switch (param.Kind) {
        case TSqlParam::TKind::Integer:
            b.Integer = param.Integer;
            b.Indicator = 0;
            // Typed as narrow as the value, so that a server choosing among
            // functions by argument types finds one taking an integer.
            rc =
                SQLBindParameter(statement.Handle, number, io, SQL_C_SBIGINT,
                                 b.Integer == static_cast<std::int32_t>(b.Integer) ? SQL_INTEGER : SQL_BIGINT,
                                 0, 0, &b.Integer, 0, &b.Indicator);
            break;
        case TSqlParam::TKind::Float:
            b.Float = param.Float;
            b.Indicator = 0;
            rc = SQLBindParameter(statement.Handle, number, io, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.Float, 0,
                                  &b.Indicator);
            break;
        case TSqlParam::TKind::Date:
            b.Timestamp = TimestampOf(param.Float);
            b.Indicator = 0;
            rc = SQLBindParameter(statement.Handle, number, io, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23,
                                  3, &b.Timestamp, sizeof b.Timestamp, &b.Indicator);
            break;
        case TSqlParam::TKind::Bytes:
        case TSqlParam::TKind::Text:
        case TSqlParam::TKind::Null: {
            const bool bytes = param.Kind == TSqlParam::TKind::Bytes;
            b.Text = bytes ? param.Text : core::Win1252ToUtf8(param.Text);
            const std::size_t length = b.Text.size();
            if (io != SQL_PARAM_INPUT && b.Text.size() < OutputRoom)
                b.Text.resize(OutputRoom);
            b.Indicator = isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(length);
            const SQLSMALLINT sqlType = bytes ? (length > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY)
                                              : (length > 8000 ? SQL_LONGVARCHAR : SQL_VARCHAR);
            rc = SQLBindParameter(statement.Handle, number, io, bytes ? SQL_C_BINARY : SQL_C_CHAR, sqlType,
                                  std::max<std::size_t>(io != SQL_PARAM_INPUT ? b.Text.size() : length, 1), 0,
                                  b.Text.data(), static_cast<SQLLEN>(b.Text.size()), &b.Indicator);
            break;
        }
        }
        if (!sends)
            b.Indicator = SQL_NULL_DATA;
        statement.Check(rc, "Cannot bind parameter " + std::to_string(i + 1));
    }
}

// The values of Out, InOut and Result parameters, once the statement ran.
void ReadBack(const std::vector<TBoundParam>& bound, std::vector<TSqlParam>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        TSqlParam& param = params[i];
        const TBoundParam& b = bound[i];
        if (param.Direction == TSqlParam::TDirection::In)
            continue;
        if (b.Indicator == SQL_NULL_DATA) {
            param.Kind = TSqlParam::TKind::Null;
            continue;
        }
        switch (param.Kind) {
        case TSqlParam::TKind::Integer:
            param.Integer = b.Integer;
            break;
        case TSqlParam::TKind::Float:
            param.Float = b.Float;
            break;
        case TSqlParam::TKind::Date: {
            const SQL_TIMESTAMP_STRUCT& t = b.Timestamp;
            param.Float = EncodeDateTime({t.year, t.month, t.day, t.hour, t.minute, t.second,
                                          static_cast<int>(t.fraction / 1'000'000u)});
            break;
        }
        case TSqlParam::TKind::Bytes:
        case TSqlParam::TKind::Text:
        case TSqlParam::TKind::Null: {
            const std::size_t length =
                b.Indicator < 0 ? 0 : std::min(static_cast<std::size_t>(b.Indicator), b.Text.size());
            std::string value = b.Text.substr(0, length);
            if (param.Kind == TSqlParam::TKind::Bytes) {
                param.Text = std::move(value);
            } else {
                param.Kind = TSqlParam::TKind::Text;
                param.Text = core::Utf8ToWin1252(value);
            }
            break;
        }
        }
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
    std::string utf8 = core::Win1252ToUtf8(connectionString);
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<SQLSMALLINT>::max()))
        throw SqlError("Cannot connect: the connection settings are too long");
    const SQLRETURN rc =
        SQLDriverConnect(handles_->Connection, nullptr, reinterpret_cast<SQLCHAR*>(utf8.data()),
                         static_cast<SQLSMALLINT>(utf8.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    std::fill(utf8.begin(), utf8.end(), '\0');
    CheckOdbc(rc, SQL_HANDLE_DBC, handles_->Connection, "Cannot connect");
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

void TSqlConnection::CheckConnected() const {
    if (!handles_->Connected)
        throw SqlError("Not connected");
}

TSqlResult TSqlConnection::Execute(const std::string& sql, const std::vector<TSqlParam>& params) {
    std::vector<TSqlParam> copy = params;
    return std::move(ExecuteAll(sql, copy).front());
}

std::vector<TSqlResult> TSqlConnection::ExecuteAll(const std::string& sql, std::vector<TSqlParam>& params) {
    CheckConnected();
    if (OnTrace)
        OnTrace(sql);
    TOdbcStatement statement(handles_->Connection);
    std::vector<TBoundParam> bound;
    Bind(statement, params, bound);
    std::string text = core::Win1252ToUtf8(sql);
    SQLRETURN rc = SQLExecDirect(statement.Handle, reinterpret_cast<SQLCHAR*>(text.data()),
                                 static_cast<SQLINTEGER>(text.size()));
    statement.Check(rc, "SQL failed");
    std::vector<TSqlResult> results;
    while (rc != SQL_NO_DATA || results.empty()) {
        TSqlResult& result = results.emplace_back();
        SQLLEN rows = -1;
        if (rc == SQL_NO_DATA) {
            result.RowsAffected = 0; // a change that met no row
            break;
        }
        if (SQL_SUCCEEDED(SQLRowCount(statement.Handle, &rows)))
            result.RowsAffected = rows;
        ReadResult(statement, result);
        rc = SQLMoreResults(statement.Handle);
        statement.Check(rc, "SQL failed");
    }
    ReadBack(bound, params);
    return results;
}

std::vector<std::string> TSqlConnection::TableNames(const std::string& pattern, bool systemTables) {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    std::string like = core::Win1252ToUtf8(pattern.empty() ? "%" : pattern);
    std::string types = systemTables ? "TABLE,SYSTEM TABLE" : "TABLE";
    statement.Check(SQLTables(statement.Handle, nullptr, 0, nullptr, 0, OdbcText(like), OdbcLength(like),
                              OdbcText(types), OdbcLength(types)),
                    "Cannot list the tables");
    return ReadCatalogueColumn(statement, 2);
}

std::vector<std::string> TSqlConnection::FieldNames(const std::string& table) {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    std::string name = core::Win1252ToUtf8(table);
    statement.Check(
        SQLColumns(statement.Handle, nullptr, 0, nullptr, 0, OdbcText(name), OdbcLength(name), nullptr, 0),
        "Cannot list the fields");
    return ReadCatalogueColumn(statement, 3);
}

std::vector<TSqlIndex> TSqlConnection::Indexes(const std::string& table) {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    std::string name = core::Win1252ToUtf8(table);
    statement.Check(SQLStatistics(statement.Handle, nullptr, 0, nullptr, 0, OdbcText(name), OdbcLength(name),
                                  SQL_INDEX_ALL, SQL_QUICK),
                    "Cannot list the indexes");
    TSqlResult result;
    ReadResult(statement, result);
    // Rows come ordered by index and position; the table's own statistics
    // row names no index.
    std::vector<TSqlIndex> indexes;
    for (const auto& row : result.Rows) {
        if (row.size() < 9 || !row[5] || !row[8])
            continue;
        if (indexes.empty() || indexes.back().Name != *row[5])
            indexes.push_back({*row[5], {}, row[3] && *row[3] == "0"});
        indexes.back().Columns.push_back(*row[8]);
    }
    return indexes;
}

std::vector<std::string> TSqlConnection::ProcedureNames() {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    std::string all = "%";
    statement.Check(SQLProcedures(statement.Handle, nullptr, 0, nullptr, 0, OdbcText(all), OdbcLength(all)),
                    "Cannot list the procedures");
    std::vector<std::string> names = ReadCatalogueColumn(statement, 2);
    // Some drivers add ";1", the procedure's group number.
    for (std::string& name : names)
        if (const auto semicolon = name.find(';'); semicolon != std::string::npos)
            name.erase(semicolon);
    return names;
}

std::vector<TSqlProcedureParam> TSqlConnection::ProcedureParams(const std::string& procedure) {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    std::string name = core::Win1252ToUtf8(procedure);
    statement.Check(SQLProcedureColumns(statement.Handle, nullptr, 0, nullptr, 0, OdbcText(name),
                                        OdbcLength(name), nullptr, 0),
                    "Cannot list the procedure's parameters");
    TSqlResult result;
    ReadResult(statement, result);
    std::vector<TSqlProcedureParam> params;
    for (const auto& row : result.Rows) {
        if (row.size() < 6 || !row[4] || !row[5])
            continue;
        TSqlProcedureParam param;
        param.Name = row[3].value_or("");
        const int type = std::atoi(row[4]->c_str());
        if (type == SQL_RESULT_COL)
            continue; // a column of the result set, not a parameter
        param.Direction = type == SQL_PARAM_INPUT_OUTPUT ? TSqlParam::TDirection::InOut
                          : type == SQL_PARAM_OUTPUT     ? TSqlParam::TDirection::Out
                          : type == SQL_RETURN_VALUE     ? TSqlParam::TDirection::Result
                                                         : TSqlParam::TDirection::In;
        param.Kind = ColumnKind(static_cast<SQLSMALLINT>(std::atoi(row[5]->c_str())), 1);
        params.push_back(std::move(param));
    }
    return params;
}

bool TSqlConnection::IsPostgresProcedure(const std::string& name) {
    CheckConnected();
    char dbms[64] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(handles_->Connection, SQL_DBMS_NAME, dbms, sizeof dbms, &length)) ||
        std::string(dbms) != "PostgreSQL")
        return false;
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    TSqlParam routine{TSqlParam::TKind::Text};
    routine.Text = name;
    // The question is the layer's own, not a statement to trace.
    const auto trace = std::exchange(OnTrace, nullptr);
    struct TRestore {
        std::function<void(const std::string&)>& Slot;
        std::function<void(const std::string&)> Saved;
        ~TRestore() { Slot = std::move(Saved); }
    } restore{OnTrace, trace};
    const TSqlResult result =
        Execute(plain ? "select 1 from pg_catalog.pg_proc where prokind = 'p' and proname = lower(?)"
                      : "select 1 from pg_catalog.pg_proc where prokind = 'p' and proname = ?",
                {routine});
    return !result.Rows.empty();
}

std::string TSqlConnection::IdentifierQuote() {
    CheckConnected();
    char quote[8] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLGetInfo(handles_->Connection, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)))
        return "\"";
    const std::string text(quote);
    return text == " " ? std::string() : text;
}

bool TSqlConnection::TransactionsSupported() {
    CheckConnected();
    SQLUSMALLINT capable = SQL_TC_NONE;
    if (!SQL_SUCCEEDED(SQLGetInfo(handles_->Connection, SQL_TXN_CAPABLE, &capable, sizeof capable, nullptr)))
        return false;
    return capable != SQL_TC_NONE;
}

std::int32_t TSqlConnection::MaxStatements() {
    CheckConnected();
    SQLUSMALLINT count = 0;
    if (!SQL_SUCCEEDED(
            SQLGetInfo(handles_->Connection, SQL_MAX_CONCURRENT_ACTIVITIES, &count, sizeof count, nullptr)))
        return 0;
    return count;
}

} // namespace platform::sql
