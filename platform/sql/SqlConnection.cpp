/*
 * Holds one ODBC environment and connection and runs statements, catalogue listings and driver
 * queries on it. ExecuteAll converts the SQL to UTF-8, applies the money markers on PostgreSQL
 * before binding, binds each parameter into a TBoundParam buffer, and swaps in the date-text query
 * of a plan. It then executes, reads streamed outputs, collects every result set and finally
 * copies output values back into the caller's params. THandles keeps the per-connection state: the
 * server kind, reserved words, date plans and money markers. Close resets all of it, so each
 * reopen asks and describes afresh.
 */
#include "platform/sql/SqlConnection.h"

#include "core/Win1252.h"
#include "platform/sql/MoneyMarkers.h"
#include "platform/sql/OdbcCatalogue.h"
#include "platform/sql/OdbcStatement.h"
#include "platform/sql/ServerDateTexts.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlDialect.h"
#include "platform/sql/SqlError.h"
#include "platform/sql/SqlNames.h"
#include "platform/sql/SqlNumbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace platform::sql {

namespace {

// The bound values must stay where they are until the statement has run.
struct TBoundParam {
    // Only the member that matches the parameter's kind is bound for it; the others stay unused
    // for that parameter.
    std::int64_t Integer = 0;
    double Float = 0;
    SQLCHAR Bit = 0;
    SQL_TIMESTAMP_STRUCT Timestamp{};
    std::string Text;
    // Goes in as the value's length, 0 or SQL_NULL_DATA, and after the run holds what the driver
    // wrote back: a length, SQL_NULL_DATA or SQL_NO_TOTAL.
    SQLLEN Indicator = 0;
    bool Streamed = false; // Text holds the whole value read after the run
};

// Room for a text or bytes value handed back through a parameter whose size
// is not declared, and the most room any such value is given.
constexpr std::size_t OutputRoom = 32768;
// 16 MiB: it caps both a declared size and the four-bytes-a-character reckoning for text.
constexpr std::int64_t MaxOutputRoom = 16 * 1024 * 1024;

// The bytes a value handed back may take: text comes as UTF-8 (up to four
// bytes a character) with a terminating zero.
std::size_t OutputBytes(const TSqlParam& param) {
    // Zero or a negative OutputSize means the size is undeclared, and OutputRoom (32768 bytes) is
    // given.
    if (param.OutputSize <= 0)
        return OutputRoom;
    // Text of OutputSize 100 gets 100 * 4 + 1 = 401 bytes. Taking the min with MaxOutputRoom / 4
    // first keeps the product from overflowing. Bytes get OutputSize itself, clamped to 1..16 MiB,
    // so 20,000,000 becomes 16,777,216.
    const bool bytes = param.Kind == TSqlParam::TKind::Bytes;
    const std::int64_t room =
        bytes ? param.OutputSize : std::min(param.OutputSize, MaxOutputRoom / 4) * 4 + 1;
    return static_cast<std::size_t>(std::clamp<std::int64_t>(room, 1, MaxOutputRoom));
}

SQL_TIMESTAMP_STRUCT TimestampOf(double dateTime) {
    // Splits the date-time double into its parts. fraction is in nanoseconds, so 250 ms becomes
    // 250,000,000.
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

// Out and Result both bind as SQL_PARAM_OUTPUT, and the return after the switch also covers any
// value outside the enumerators.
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

// The name of a parameter in an error message.
std::string ParamLabel(const TSqlParam& param, std::size_t index) {
    // A named parameter shows quoted ('total'), an unnamed one by its 1-based position (3).
    return param.Name.empty() ? std::to_string(index + 1) : "'" + param.Name + "'";
}

// Binds params[i] as marker i + 1 with bound[i] as its buffer. bound is resized once before any
// bind, so no buffer the driver already points at moves while later ones are added. bound must
// live until the statement's results and outputs are read.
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
        // Only the text branch uses this. A Null parameter binds as empty text with a NULL
        // indicator.
        const bool isNull = param.Kind == TSqlParam::TKind::Null;
        SQLRETURN rc = SQL_SUCCESS;
        switch (param.Kind) {
        case TSqlParam::TKind::Integer:
            // 5 fits in 32 bits and is declared SQL_INTEGER; 3,000,000,000 is declared SQL_BIGINT.
            // Both are sent from the same 64-bit buffer.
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
            // Only input values with decimal digits in Text take this path. Precision is every
            // digit, and the scale is capped at 32767, the largest SQLSMALLINT.
            if (const auto digits = DecimalDigits(param.Text); digits && io == SQL_PARAM_INPUT) {
                // Every digit the value has, as a decimal number.
                b.Text = param.Text;
                b.Indicator = static_cast<SQLLEN>(b.Text.size());
                rc = SQLBindParameter(
                    statement.Handle, number, io, SQL_C_CHAR, SQL_DECIMAL, static_cast<SQLULEN>(digits->All),
                    static_cast<SQLSMALLINT>(std::min<std::size_t>(digits->AfterPoint, 32767)), b.Text.data(),
                    static_cast<SQLLEN>(b.Text.size()), &b.Indicator);
                break;
            }
            if (io == SQL_PARAM_INPUT) {
                // The shortest text that reads back as the same double: a
                // server taking the value as a decimal gets 19.99, not the
                // 17 digits a driver writes (19.989999999999998).
                b.Text = FloatText(param.Float);
                b.Indicator = static_cast<SQLLEN>(b.Text.size());
                rc = SQLBindParameter(statement.Handle, number, io, SQL_C_CHAR, SQL_DOUBLE, 15, 0,
                                      b.Text.data(), static_cast<SQLLEN>(b.Text.size()), &b.Indicator);
                break;
            }
            // Output and InOut doubles bind the double itself, so that the driver can write the
            // value it hands back into b.Float.
            b.Float = param.Float;
            b.Indicator = 0;
            rc = SQLBindParameter(statement.Handle, number, io, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.Float, 0,
                                  &b.Indicator);
            break;
        case TSqlParam::TKind::Boolean:
            // Any non-zero Integer goes as bit 1.
            b.Bit = param.Integer != 0 ? 1 : 0;
            b.Indicator = 0;
            rc = SQLBindParameter(statement.Handle, number, io, SQL_C_BIT, SQL_BIT, 1, 0, &b.Bit,
                                  sizeof b.Bit, &b.Indicator);
            break;
        case TSqlParam::TKind::Date:
            b.Timestamp = TimestampOf(param.Float);
            b.Indicator = 0;
            // Column size 23 with 3 decimals is "yyyy-mm-dd hh:mm:ss.fff", millisecond precision
            // as TimestampOf fills it.
            rc = SQLBindParameter(statement.Handle, number, io, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23,
                                  3, &b.Timestamp, sizeof b.Timestamp, &b.Indicator);
            break;
        case TSqlParam::TKind::Bytes:
        case TSqlParam::TKind::Text:
        case TSqlParam::TKind::Null: {
            const bool bytes = param.Kind == TSqlParam::TKind::Bytes;
            // Only pure Out parameters stream, not InOut ones. Their value is read after the run
            // by TakeStreamedOutputs.
            if (param.Stream && io == SQL_PARAM_OUTPUT) {
                // The parameter's number is the token the driver hands back
                // when its value can be read.
                b.Indicator = 0;
                rc = SQLBindParameter(
                    statement.Handle, number, SQL_PARAM_OUTPUT_STREAM, bytes ? SQL_C_BINARY : SQL_C_CHAR,
                    bytes ? SQL_LONGVARBINARY : SQL_LONGVARCHAR, 0, 0,
                    reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(number)), 0, &b.Indicator);
                break;
            }
            // Text reaches the server up to a zero character: a value
            // holding one would match or store less than was given.
            if (!bytes && sends && param.Text.find('\0') != std::string::npos)
                throw SqlError("Parameter " + ParamLabel(param, i) +
                               " holds a zero character, which a text value cannot carry");
            // Text goes from Windows-1252 to UTF-8; bytes go as they are.
            b.Text = bytes ? param.Text : core::Win1252ToUtf8(param.Text);
            const std::size_t length = b.Text.size();
            // Output room is at least OutputBytes and one more than the value going in. An InOut
            // text of 10 bytes with no declared size therefore gets a 32768-byte buffer.
            if (io != SQL_PARAM_INPUT)
                b.Text.resize(std::max(OutputBytes(param), length + 1));
            b.Indicator = isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(length);
            // Over 8000 bytes the long type is declared: 8001 bytes of text go as SQL_LONGVARCHAR.
            const SQLSMALLINT sqlType = bytes ? (length > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY)
                                              : (length > 8000 ? SQL_LONGVARCHAR : SQL_VARCHAR);
            // The column size is never zero, so an empty input string is declared with size 1.
            rc = SQLBindParameter(statement.Handle, number, io, bytes ? SQL_C_BINARY : SQL_C_CHAR, sqlType,
                                  std::max<std::size_t>(io != SQL_PARAM_INPUT ? b.Text.size() : length, 1), 0,
                                  b.Text.data(), static_cast<SQLLEN>(b.Text.size()), &b.Indicator);
            break;
        }
        }
        // Out and Result parameters send nothing. NULL overrides any length set above, but the
        // buffer stays bound for the value coming back.
        if (!sends)
            b.Indicator = SQL_NULL_DATA;
        // Checked after the switch, so any failed bind throws with the parameter's 1-based number.
        statement.Check(rc, "Cannot bind parameter " + std::to_string(i + 1));
    }
}

// The values of Out, InOut and Result parameters, once the statement ran; a
// text or bytes value longer than its room is refused, never cut.
void ReadBack(const std::vector<TBoundParam>& bound, std::vector<TSqlParam>& params) {
    // ExecuteAll calls this only after the last result set has been read, when the driver has
    // filled the output buffers. params and bound are matched by index.
    for (std::size_t i = 0; i < params.size(); ++i) {
        TSqlParam& param = params[i];
        const TBoundParam& b = bound[i];
        if (param.Direction == TSqlParam::TDirection::In)
            continue;
        // A NULL coming back turns the parameter's Kind into Null, whatever kind it went in as.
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
            param.Text.clear(); // the digits of a decimal that went in
            break;
        case TSqlParam::TKind::Boolean:
            param.Integer = b.Bit != 0 ? 1 : 0;
            break;
        case TSqlParam::TKind::Date: {
            const SQL_TIMESTAMP_STRUCT& t = b.Timestamp;
            // Nanoseconds go back to milliseconds: 250,000,000 becomes 250, and anything finer is
            // dropped.
            param.Float = EncodeDateTime({t.year, t.month, t.day, t.hour, t.minute, t.second,
                                          static_cast<int>(t.fraction / 1'000'000u)});
            break;
        }
        case TSqlParam::TKind::Bytes:
        case TSqlParam::TKind::Text:
        case TSqlParam::TKind::Null: {
            // A streamed value was read whole, so no room check applies. A Null kind becomes Text.
            if (b.Streamed) {
                param.Kind = param.Kind == TSqlParam::TKind::Bytes ? param.Kind : TSqlParam::TKind::Text;
                param.Text = param.Kind == TSqlParam::TKind::Bytes ? b.Text : core::Utf8ToWin1252(b.Text);
                break;
            }
            // Text room leaves out the terminating zero, so a 401-byte buffer holds 400 bytes.
            const std::size_t room =
                param.Kind == TSqlParam::TKind::Bytes ? b.Text.size() : b.Text.size() - 1;
            // SQL_NO_TOTAL means the driver cannot tell the length and is refused like an overlong
            // value. An indicator of 500 against room 400 throws.
            if (b.Indicator == SQL_NO_TOTAL ||
                (b.Indicator > 0 && static_cast<std::size_t>(b.Indicator) > room))
                throw SqlError("The value of output parameter " + ParamLabel(param, i) +
                               " is longer than the " + std::to_string(room) +
                               " bytes it can be read in whole");
            // Any other negative indicator reads as an empty value.
            const std::size_t length = b.Indicator < 0 ? 0 : static_cast<std::size_t>(b.Indicator);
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

// Reads the streamed output parameters the driver says are ready (rc
// SQL_PARAM_DATA_AVAILABLE); answers the return code of what follows them.
SQLRETURN TakeStreamedOutputs(const TOdbcStatement& statement, SQLRETURN rc,
                              const std::vector<TSqlParam>& params, std::vector<TBoundParam>& bound) {
    // Each SQLParamData call answers the token Bind gave, the parameter's number. The first other
    // return code is what the statement itself gave, and it goes back to the caller.
    while (rc == SQL_PARAM_DATA_AVAILABLE) {
        SQLPOINTER token = nullptr;
        rc = SQLParamData(statement.Handle, &token);
        if (rc != SQL_PARAM_DATA_AVAILABLE)
            break;
        const auto number = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(token));
        // The token decodes back to a 1-based number; anything outside 1..params.size() is refused
        // before it indexes bound.
        if (number < 1 || number > params.size())
            throw SqlError("The driver handed back an output parameter that was not asked for");
        TBoundParam& b = bound[number - 1];
        const bool bytes = params[number - 1].Kind == TSqlParam::TKind::Bytes;
        const TSqlValue value =
            ReadPieces(statement, static_cast<SQLUSMALLINT>(number), bytes ? SQL_C_BINARY : SQL_C_CHAR);
        // ReadPieces answering no value means NULL, which the indicator records while Text stays
        // empty.
        b.Text = value.value_or("");
        b.Indicator = value ? static_cast<SQLLEN>(b.Text.size()) : SQL_NULL_DATA;
        b.Streamed = true;
    }
    return rc;
}

// The key a query's plan is kept under: its text and the kinds of the
// values bound to it, which may decide the types of its columns.
std::string PlanKey(const std::string& text, const std::vector<TSqlParam>& params) {
    // The key is the text, a zero byte, then one character per parameter, offset from '0' by its
    // kind's number. The same text bound with an Integer or with a Text parameter therefore keeps
    // two plans.
    std::string key = text;
    key += '\0';
    for (const TSqlParam& param : params)
        key += static_cast<char>('0' + static_cast<int>(param.Kind));
    return key;
}

} // namespace

// Lives behind a pointer owned by the connection. ReservedWords and Postgres are filled on first
// use and, like both plan caches, reset by Close.
struct TSqlConnection::THandles {
    SQLHENV Environment = SQL_NULL_HENV;
    SQLHDBC Connection = SQL_NULL_HDBC;
    bool Connected = false;
    std::optional<std::vector<std::string>> ReservedWords;
    std::optional<bool> Postgres; // asked once for each time the connection opens
    TServerDatePlans DatePlans;
    TMoneyMarkerPlans MoneyMarkers;
};

// The environment is freed by hand when the connection handle cannot be made, because a
// constructor that throws runs no destructor. A failure of the ODBC 3 fallback is ignored.
TSqlConnection::TSqlConnection() : handles_(std::make_unique<THandles>()) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles_->Environment)))
        throw SqlError("Cannot start the ODBC driver manager");
    // ODBC 3.8 where the driver manager knows it: streamed output parameters.
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(handles_->Environment, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3_80), 0)))
        SQLSetEnvAttr(handles_->Environment, SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, handles_->Environment, &handles_->Connection))) {
        SQLFreeHandle(SQL_HANDLE_ENV, handles_->Environment);
        throw SqlError("Cannot make an ODBC connection");
    }
}

// Disconnects first, then frees the connection handle before the environment it was made from.
TSqlConnection::~TSqlConnection() {
    Close();
    SQLFreeHandle(SQL_HANDLE_DBC, handles_->Connection);
    SQLFreeHandle(SQL_HANDLE_ENV, handles_->Environment);
}

// Does nothing while connected. The UTF-8 settings must fit in a SQLSMALLINT length of 32767
// bytes.
void TSqlConnection::Open(const std::string& connectionString) {
    if (handles_->Connected)
        return;
    std::string utf8 = core::Win1252ToUtf8(connectionString);
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<SQLSMALLINT>::max()))
        throw SqlError("Cannot connect: the connection settings are too long");
    const SQLRETURN rc =
        SQLDriverConnect(handles_->Connection, nullptr, reinterpret_cast<SQLCHAR*>(utf8.data()),
                         static_cast<SQLSMALLINT>(utf8.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    // The UTF-8 copy is zeroed before CheckOdbc may throw, so the settings do not stay in freed
    // memory.
    std::fill(utf8.begin(), utf8.end(), '\0');
    CheckOdbc(rc, SQL_HANDLE_DBC, handles_->Connection, "Cannot connect");
    handles_->Connected = true;
}

// After Close the next ExecuteAll asks the server kind again and describes its queries anew.
void TSqlConnection::Close() {
    if (!handles_->Connected)
        return;
    SQLDisconnect(handles_->Connection);
    handles_->Connected = false;
    handles_->ReservedWords.reset();
    handles_->Postgres.reset();
    handles_->DatePlans.Clear();
    handles_->MoneyMarkers.Clear();
}

bool TSqlConnection::Connected() const {
    return handles_->Connected;
}

void TSqlConnection::CheckConnected() const {
    if (!handles_->Connected)
        throw SqlError("Not connected");
}

// Works on a copy because ExecuteAll writes output values into its params. Only the first result
// is kept; ExecuteAll always gives at least one.
TSqlResult TSqlConnection::Execute(const std::string& sql, const std::vector<TSqlParam>& params) {
    std::vector<TSqlParam> copy = params;
    return std::move(ExecuteAll(sql, copy).front());
}

std::vector<TSqlResult> TSqlConnection::ExecuteAll(const std::string& sql, std::vector<TSqlParam>& params) {
    CheckConnected();
    if (OnTrace)
        OnTrace(sql);
    TOdbcStatement statement(handles_->Connection);
    std::string text = core::Win1252ToUtf8(sql);
    // The server kind is asked once per open. Only PostgreSQL gets a key, plans and money markers.
    if (!handles_->Postgres)
        handles_->Postgres = ServerKind(*this) == TSqlServerKind::PostgreSQL;
    const bool postgres = *handles_->Postgres;
    const std::string key = postgres ? PlanKey(text, params) : std::string();
    // A number going to money is read through numeric, found before the
    // values are bound (the driver describes bound markers as bound).
    if (postgres)
        handles_->MoneyMarkers.Apply(statement, text, key, params);
    std::vector<TBoundParam> bound;
    Bind(statement, params, bound);
    // Where the driver would give some dates as others, their server's text
    // is read alongside.
    const TServerDateTexts* dates = postgres ? handles_->DatePlans.Plan(statement, text, key) : nullptr;
    // Only a plan with date columns swaps in its wrapping query. A plan without them runs the text
    // as is, but its result is still checked by Take.
    if (dates && !dates->Dates.empty())
        text = dates->Sql;
    SQLRETURN rc = SQLExecDirect(statement.Handle, reinterpret_cast<SQLCHAR*>(text.data()),
                                 static_cast<SQLINTEGER>(text.size()));
    // Streamed outputs can be ready before the first result.
    rc = TakeStreamedOutputs(statement, rc, params, bound);
    // SQL_NO_DATA is not a failure: it is a change that met no row. A real failure drops both
    // plans so they are described again.
    if (postgres && !SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        // Described again when next run.
        handles_->DatePlans.Forget(key);
        handles_->MoneyMarkers.Forget(key);
    }
    statement.Check(rc, "SQL failed");
    std::vector<TSqlResult> results;
    // Runs until SQL_NO_DATA but at least once, so a statement that gives nothing still yields one
    // result with RowsAffected 0.
    while (rc != SQL_NO_DATA || results.empty()) {
        TSqlResult& result = results.emplace_back();
        SQLLEN rows = -1;
        if (rc == SQL_NO_DATA) {
            result.RowsAffected = 0; // a change that met no row
            break;
        }
        // Where SQLRowCount fails, RowsAffected keeps its default.
        if (SQL_SUCCEEDED(SQLRowCount(statement.Handle, &rows)))
            result.RowsAffected = rows;
        ReadResult(statement, result);
        // Only the first result is the planned query; any later result set stays as the driver
        // gives it.
        if (dates && results.size() == 1)
            handles_->DatePlans.Take(key, result);
        // Streamed outputs may also become ready after any result, so each SQLMoreResults passes
        // through TakeStreamedOutputs.
        rc = TakeStreamedOutputs(statement, SQLMoreResults(statement.Handle), params, bound);
        statement.Check(rc, "SQL failed");
    }
    ReadBack(bound, params);
    return results;
}

std::vector<std::string> TSqlConnection::TableNames(const std::string& pattern, bool systemTables) {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    // An empty pattern lists every table.
    std::string like = core::Win1252ToUtf8(pattern.empty() ? "%" : pattern);
    std::string types = systemTables ? "TABLE,SYSTEM TABLE" : "TABLE";
    statement.Check(SQLTables(statement.Handle, nullptr, 0, nullptr, 0, OdbcText(like), OdbcLength(like),
                              OdbcText(types), OdbcLength(types)),
                    "Cannot list the tables");
    return ReadCatalogueColumn(statement, 2);
}

std::vector<std::string> TSqlConnection::FieldNames(const std::string& table) {
    return FieldNames(SplitObjectName(table));
}

std::vector<TSqlIndex> TSqlConnection::Indexes(const std::string& table) {
    return Indexes(SplitObjectName(table));
}

std::vector<std::string> TSqlConnection::FieldNames(const TSqlObjectName& table) {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    std::string schema = core::Win1252ToUtf8(table.Schema);
    std::string name = core::Win1252ToUtf8(table.Name);
    // An empty schema is passed as null, so the listing does not restrict by schema.
    statement.Check(SQLColumns(statement.Handle, nullptr, 0, schema.empty() ? nullptr : OdbcText(schema),
                               OdbcLength(schema), OdbcText(name), OdbcLength(name), nullptr, 0),
                    "Cannot list the fields");
    return ReadCatalogueColumn(statement, 3);
}

std::vector<TSqlIndex> TSqlConnection::Indexes(const TSqlObjectName& table) {
    CheckConnected();
    TOdbcStatement statement(handles_->Connection);
    std::string schema = core::Win1252ToUtf8(table.Schema);
    std::string name = core::Win1252ToUtf8(table.Name);
    statement.Check(SQLStatistics(statement.Handle, nullptr, 0, schema.empty() ? nullptr : OdbcText(schema),
                                  OdbcLength(schema), OdbcText(name), OdbcLength(name), SQL_INDEX_ALL,
                                  SQL_QUICK),
                    "Cannot list the indexes");
    TSqlResult result;
    ReadResult(statement, result);
    // Rows come ordered by index and position; the table's own statistics
    // row names no index.
    std::vector<TSqlIndex> indexes;
    // Columns follow SQLStatistics: 3 NON_UNIQUE, 5 INDEX_NAME, 8 COLUMN_NAME. A new index starts
    // wherever the name changes, and it is unique when NON_UNIQUE reads "0".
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
    // The parameters of the procedure in its schema, each name once where
    // it has overloads.
    std::vector<TSqlProcedureParam> params;
    // Routines found by name are filtered by the search path. Each name and direction pair is kept
    // once, and the first overload to list it wins.
    for (const TSqlRoutine& routine : RoutinesOnPath(*this, FindRoutines(*this, SplitObjectName(procedure))))
        for (const TSqlProcedureParam& param : routine.Params)
            if (std::none_of(params.begin(), params.end(), [&](const TSqlProcedureParam& known) {
                    return known.Name == param.Name && known.Direction == param.Direction;
                }))
                params.push_back(param);
    return params;
}

std::string TSqlConnection::IdentifierQuote() {
    CheckConnected();
    // When the call fails or the quote does not fit in 8 bytes, a double quote is assumed. A
    // single space from the driver becomes an empty string, meaning no quoting.
    char quote[8] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLGetInfo(handles_->Connection, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)) ||
        length >= static_cast<SQLSMALLINT>(sizeof quote))
        return "\"";
    const std::string text(quote);
    return text == " " ? std::string() : text;
}

std::string TSqlConnection::InfoText(std::uint16_t infoType) {
    CheckConnected();
    std::string text(256, '\0');
    SQLSMALLINT length = 0;
    // The first try uses 256 bytes. When the reported length does not fit, one retry is made with
    // length + 1, so 300 retries with 301 bytes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!SQL_SUCCEEDED(SQLGetInfo(handles_->Connection, infoType, text.data(),
                                      static_cast<SQLSMALLINT>(text.size()), &length)))
            return {};
        if (length >= 0 && static_cast<std::size_t>(length) < text.size())
            break;
        text.assign(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)) + 1, '\0'); // told the length
    }
    // Trimmed to the reported length, never past the buffer, even where the retry also fell short.
    text.resize(std::min(text.size(), static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0))));
    return core::Utf8ToWin1252(text);
}

bool TSqlConnection::StreamsOutputs() {
    CheckConnected();
    SQLUINTEGER extensions = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(handles_->Connection, SQL_GETDATA_EXTENSIONS, &extensions,
                                  sizeof extensions, nullptr)))
        return false;
    // True only where the driver reads output parameters through SQLGetData, the streaming Bind
    // asks for with SQL_PARAM_OUTPUT_STREAM.
    return (extensions & SQL_GD_OUTPUT_PARAMS) != 0;
}

const std::vector<std::string>& TSqlConnection::ReservedWords() {
    CheckConnected();
    if (!handles_->ReservedWords)
        handles_->ReservedWords = ReadReservedWords(*this);
    return *handles_->ReservedWords;
}

void* TSqlConnection::OdbcHandle() {
    CheckConnected();
    return handles_->Connection;
}

bool TSqlConnection::TransactionsSupported() {
    CheckConnected();
    SQLUSMALLINT capable = SQL_TC_NONE;
    // A failed query is taken as no transactions.
    if (!SQL_SUCCEEDED(SQLGetInfo(handles_->Connection, SQL_TXN_CAPABLE, &capable, sizeof capable, nullptr)))
        return false;
    return capable != SQL_TC_NONE;
}

std::int32_t TSqlConnection::MaxStatements() {
    CheckConnected();
    SQLUSMALLINT count = 0;
    // 0 is answered both where the driver sets no limit and where the call fails.
    if (!SQL_SUCCEEDED(
            SQLGetInfo(handles_->Connection, SQL_MAX_CONCURRENT_ACTIVITIES, &count, sizeof count, nullptr)))
        return 0;
    return count;
}

} // namespace platform::sql
