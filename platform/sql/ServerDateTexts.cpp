#include "platform/sql/ServerDateTexts.h"

#include "platform/sql/SqlError.h"

#include <algorithm>
#include <cctype>

namespace platform::sql {

namespace {

constexpr auto None = std::string::npos;

bool IsWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// The end of the comment, string, quoted name or dollar-quoted text that
// starts at at; at itself where none starts there, None where it never ends.
std::size_t SkipQuoted(const std::string& sql, std::size_t at) {
    const std::size_t n = sql.size();
    const char c = sql[at];
    const char next = at + 1 < n ? sql[at + 1] : '\0';
    if (c == '-' && next == '-') {
        const std::size_t end = sql.find('\n', at + 2);
        return end == None ? n : end + 1;
    }
    if (c == '/' && next == '*') {
        int depth = 0;
        for (std::size_t i = at; i + 1 < n; ++i) {
            if (sql[i] == '/' && sql[i + 1] == '*') {
                ++depth;
                ++i;
            } else if (sql[i] == '*' && sql[i + 1] == '/') {
                ++i;
                if (--depth == 0)
                    return i + 1;
            }
        }
        return None;
    }
    if (c == '\'' || c == '"') {
        // E'...' strings take backslash escapes.
        const bool escapes = c == '\'' && at > 0 && (sql[at - 1] == 'e' || sql[at - 1] == 'E') &&
                             (at < 2 || !IsWordChar(sql[at - 2]));
        for (std::size_t i = at + 1; i < n; ++i) {
            if (escapes && sql[i] == '\\') {
                ++i;
            } else if (sql[i] == c) {
                if (i + 1 < n && sql[i + 1] == c)
                    ++i; // doubled, part of the text
                else
                    return i + 1;
            }
        }
        return None;
    }
    if (c == '$' && (at == 0 || !IsWordChar(sql[at - 1]))) {
        std::size_t i = at + 1;
        while (i < n && IsWordChar(sql[i]) && sql[i] != '$')
            ++i;
        if (i >= n || sql[i] != '$' || (i > at + 1 && std::isdigit(static_cast<unsigned char>(sql[at + 1]))))
            return at; // a parameter ($1), not a quote
        const std::string tag = sql.substr(at, i - at + 1);
        const std::size_t end = sql.find(tag, i + 1);
        return end == None ? None : end + tag.size();
    }
    return at;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The words of one statement outside quotes and comments, in lower case,
// and where its closing ";" stands (None without one).
struct TStatementWords {
    std::vector<std::string> Words;
    std::size_t End = None;
};

// Calls step(i) at each place i of sql outside comments, strings, quoted
// names and dollar-quoted text; step answers where to go on, None to stop.
// False where a quote or comment never ends or step stopped.
template <class TStep> bool WalkOutsideQuotes(const std::string& sql, TStep step) {
    for (std::size_t i = 0; i < sql.size();) {
        const std::size_t after = SkipQuoted(sql, i);
        if (after == None)
            return false;
        i = after != i ? after : step(i);
        if (i == None)
            return false;
    }
    return true;
}

// Empty where a quote or comment never ends or another statement follows.
std::optional<TStatementWords> ScanStatement(const std::string& sql) {
    TStatementWords statement;
    const bool whole = WalkOutsideQuotes(sql, [&](std::size_t i) {
        const char c = sql[i];
        if (statement.End != None)
            return std::isspace(static_cast<unsigned char>(c)) ? i + 1 : None;
        if (c == ';') {
            statement.End = i;
            return i + 1;
        }
        if (!IsWordChar(c))
            return i + 1;
        const std::size_t start = i;
        while (i < sql.size() && IsWordChar(sql[i]))
            ++i;
        if (!std::isdigit(static_cast<unsigned char>(sql[start])))
            statement.Words.push_back(Lower(sql.substr(start, i - start)));
        return i;
    });
    if (!whole)
        return std::nullopt;
    return statement;
}

bool ChangesRows(const TStatementWords& statement) {
    return std::any_of(statement.Words.begin(), statement.Words.end(), [](const std::string& word) {
        return word == "insert" || word == "update" || word == "delete" || word == "merge";
    });
}

// A statement that changes rows and nothing else: what queries give stays.
bool ChangesRowsOnly(const std::string& sql) {
    const auto statement = ScanStatement(sql);
    if (!statement || statement->Words.empty())
        return false;
    const std::string& first = statement->Words.front();
    return (first == "insert" || first == "update" || first == "delete" || first == "merge" ||
            first == "with") &&
           ChangesRows(*statement);
}

bool NeedsServerText(const TSqlColumn& column) {
    return column.Kind == TSqlColumnKind::Date || column.Kind == TSqlColumnKind::DateTime;
}

// "select q.*, <text of q.cK where the driver cannot give it>... from
// (query) as q(c1, ..., cN)": the query's own columns first, whatever their
// names; the text is NULL for a value between years 1 and 9999 (in the
// session's time zone, as the driver gives it), which reads as it is.
std::string WithServerTexts(const std::string& query, std::size_t count,
                            const std::vector<std::size_t>& dates) {
    std::string sql = "select q.*";
    for (const std::size_t column : dates) {
        const std::string c = "q.c" + std::to_string(column + 1);
        sql += ", case when " + c + " between '0001-01-01' and '9999-12-31 23:59:59.999999' then null else " +
               c + "::pg_catalog.text end";
    }
    // The query on lines of its own: a closing comment ends with its line.
    sql += " from (\n" + query + "\n) as q(";
    for (std::size_t i = 0; i < count; ++i)
        sql += (i == 0 ? "c" : ", c") + std::to_string(i + 1);
    return sql + ")";
}

bool Prepare(const TOdbcStatement& statement, std::string& sql) {
    return SQL_SUCCEEDED(SQLPrepare(statement.Handle, OdbcText(sql), static_cast<SQLINTEGER>(sql.size())));
}

} // namespace

std::optional<std::string> SingleQuery(const std::string& sql) {
    const auto statement = ScanStatement(sql);
    if (!statement || statement->Words.empty())
        return std::nullopt;
    const std::string& first = statement->Words.front();
    if (first != "select" && first != "values" && first != "table" && first != "with")
        return std::nullopt;
    // A WITH changing rows cannot be read from; one merely naming such a
    // word is run as it is all the same.
    if (first == "with" && ChangesRows(*statement))
        return std::nullopt;
    return sql.substr(0, statement->End);
}

bool KeepsDescriptions(const std::string& sql) {
    return SingleQuery(sql) || ChangesRowsOnly(sql);
}

std::optional<std::vector<std::size_t>> MarkerOffsets(const std::string& sql) {
    std::vector<std::size_t> markers;
    const bool whole = WalkOutsideQuotes(sql, [&](std::size_t i) {
        if (sql[i] == '?')
            markers.push_back(i);
        return i + 1;
    });
    if (!whole)
        return std::nullopt;
    return markers;
}

std::optional<TServerDateTexts> PlanServerDateTexts(const TOdbcStatement& statement, const std::string& sql) {
    const auto query = SingleQuery(sql);
    if (!query)
        return std::nullopt;
    try {
        std::string text = *query;
        if (!Prepare(statement, text))
            return std::nullopt;
        TServerDateTexts plan;
        plan.Columns = DescribeColumns(statement);
        for (std::size_t i = 0; i < plan.Columns.size(); ++i)
            if (NeedsServerText(plan.Columns[i]))
                plan.Dates.push_back(i);
        if (plan.Dates.empty())
            return plan;
        plan.Sql = WithServerTexts(*query, plan.Columns.size(), plan.Dates);
        // The statement as it will run must give the query's own columns
        // first, and a text for each date.
        if (!Prepare(statement, plan.Sql))
            return std::nullopt;
        const std::vector<TSqlColumn> columns = DescribeColumns(statement);
        if (columns.size() != plan.Columns.size() + plan.Dates.size())
            return std::nullopt;
        for (std::size_t i = 0; i < plan.Columns.size(); ++i)
            if (columns[i].SqlType != plan.Columns[i].SqlType)
                return std::nullopt;
        return plan;
    } catch (const SqlError&) {
        return std::nullopt;
    }
}

void TakeServerDateTexts(const TServerDateTexts& plan, TSqlResult& result) {
    const std::size_t count = plan.Columns.size();
    if (plan.Dates.empty() || result.Columns.size() != count + plan.Dates.size())
        return;
    for (auto& row : result.Rows) {
        for (std::size_t i = 0; i < plan.Dates.size() && count + i < row.size(); ++i)
            if (row[count + i])
                row[plan.Dates[i]] = std::move(row[count + i]);
        row.resize(count);
    }
    result.Columns.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        result.Columns[i].Name = plan.Columns[i].Name;
}

const TServerDateTexts* TServerDatePlans::Plan(const TOdbcStatement& statement, const std::string& sql,
                                               const std::string& key) {
    if (const auto found = plans_.find(key); found != plans_.end())
        return &found->second;
    if (!SingleQuery(sql)) {
        // Any statement but a change of rows may change what queries give
        // (a table altered, a search path set, a transaction rolled back).
        if (!ChangesRowsOnly(sql))
            plans_.clear();
        return nullptr;
    }
    auto plan = PlanServerDateTexts(statement, sql);
    if (!plan)
        return nullptr;
    // A bound on the memory of a connection that runs ever new texts.
    if (plans_.size() >= 256)
        plans_.clear();
    return &plans_.emplace(key, std::move(*plan)).first->second;
}

void TServerDatePlans::Take(const std::string& key, TSqlResult& result) {
    const auto found = plans_.find(key);
    if (found == plans_.end())
        return;
    const TServerDateTexts& plan = found->second;
    const std::size_t count = plan.Dates.empty() ? result.Columns.size() : plan.Columns.size();
    for (std::size_t i = 0; i < count && i < result.Columns.size(); ++i)
        if (NeedsServerText(result.Columns[i]) &&
            std::find(plan.Dates.begin(), plan.Dates.end(), i) == plan.Dates.end()) {
            plans_.erase(found);
            throw SqlError("The columns of the query changed since it was described: run it again");
        }
    TakeServerDateTexts(plan, result);
}

} // namespace platform::sql
