/*
 * Converts names between three forms: the text a script writes, the spelling the server's
 * catalogue keeps, and the spelling a statement needs. IsPlainSqlName decides whether a name may
 * stay bare, and QuotedSqlName wraps it otherwise. CatalogueName also asks the connection how the
 * server folds case (through SQLGetInfo) and checks the sorted, lower-case reserved words that
 * ReadReservedWords builds and the connection keeps. SplitObjectName parses a script's
 * "schema.name" with double quotes through ReadNamePart. WholeName reuses that parse to strip the
 * quotes from a part taken whole, which UnquotedSqlName, QualifiedName and InSchema rely on.
 */
#include "platform/sql/SqlNames.h"

#include "core/Text.h"
#include "platform/sql/OdbcStatement.h"
#include "platform/sql/SqlDialect.h"

#include <algorithm>
#include <iterator>

namespace platform::sql {

bool IsPlainSqlName(const std::string& name, bool dotted) {
    // True at the start of the name and after each dot. While it holds, a digit or another dot is
    // refused, so "1t", ".a" and "a..b" all fail.
    bool partStart = true;
    for (const char c : name) {
        if (c == '.' && dotted) {
            if (partStart)
                return false;
            partStart = true;
            continue;
        }
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // A digit passes only after a part's first character ("t1" passes, "1t" fails); any other
        // character, such as a blank, "-" or a byte above 127, fails.
        if (!letter && !(digit && !partStart))
            return false;
        partStart = false;
    }
    // An empty name fails, and so does a trailing dot ("a."), which leaves partStart true. With
    // dotted false, any "." reaches the letter test and fails.
    return !name.empty() && !partStart;
}

std::string QuotedSqlName(const std::string& name, const std::string& quote) {
    const std::string q = quote.empty() ? "\"" : quote;
    std::string quoted = q;
    for (const char c : name) {
        quoted += c;
        // Only a one-character quote is doubled inside: a"b gives "a""b". A longer quote string is
        // written as it is on both sides, with nothing inside doubled.
        if (q.size() == 1 && c == q[0])
            quoted += c;
    }
    return quoted + q;
}

namespace {

// The reserved words of ODBC's SQL grammar.
// clang-format off
constexpr const char* OdbcReservedWords[] = {
    "absolute", "action", "ada", "add", "all", "allocate", "alter", "and", "any", "are", "as", "asc",
    "assertion", "at", "authorization", "avg", "begin", "between", "bit", "bit_length", "both", "by",
    "cascade", "cascaded", "case", "cast", "catalog", "char", "char_length", "character", "character_length",
    "check", "close", "coalesce", "collate", "collation", "column", "commit", "connect", "connection",
    "constraint", "constraints", "continue", "convert", "corresponding", "count", "create", "cross", "current",
    "current_date", "current_time", "current_timestamp", "current_user", "cursor", "date", "day", "deallocate",
    "dec", "decimal", "declare", "default", "deferrable", "deferred", "delete", "desc", "describe",
    "descriptor", "diagnostics", "disconnect", "distinct", "domain", "double", "drop", "else", "end",
    "end-exec", "escape", "except", "exception", "exec", "execute", "exists", "external", "extract", "false",
    "fetch", "first", "float", "for", "foreign", "fortran", "found", "from", "full", "get", "global", "go",
    "goto", "grant", "group", "having", "hour", "identity", "immediate", "in", "include", "index", "indicator",
    "initially", "inner", "input", "insensitive", "insert", "int", "integer", "intersect", "interval", "into",
    "is", "isolation", "join", "key", "language", "last", "leading", "left", "level", "like", "local", "lower",
    "match", "max", "min", "minute", "module", "month", "names", "national", "natural", "nchar", "next", "no",
    "none", "not", "null", "nullif", "numeric", "octet_length", "of", "on", "only", "open", "option", "or",
    "order", "outer", "output", "overlaps", "pad", "partial", "pascal", "position", "precision", "prepare",
    "preserve", "primary", "prior", "privileges", "procedure", "public", "read", "real", "references",
    "relative", "restrict", "revoke", "right", "rollback", "rows", "schema", "scroll", "second", "section",
    "select", "session", "session_user", "set", "size", "smallint", "some", "space", "sql", "sqlca", "sqlcode",
    "sqlerror", "sqlstate", "sqlwarning", "substring", "sum", "system_user", "table", "temporary", "then",
    "time", "timestamp", "timezone_hour", "timezone_minute", "to", "trailing", "transaction", "translate",
    "translation", "trim", "true", "union", "unique", "unknown", "update", "upper", "usage", "user", "using",
    "value", "values", "varchar", "varying", "view", "when", "whenever", "where", "with", "work", "write",
    "year", "zone",
};
// clang-format on

SQLUSMALLINT IdentifierCase(TSqlConnection& connection) {
    // SQL_IC_MIXED is the answer whenever the driver cannot tell, so FoldedName then leaves names
    // as they are.
    SQLUSMALLINT identifierCase = SQL_IC_MIXED;
    if (!SQL_SUCCEEDED(SQLGetInfo(static_cast<SQLHDBC>(connection.OdbcHandle()), SQL_IDENTIFIER_CASE,
                                  &identifierCase, sizeof identifierCase, nullptr)))
        return SQL_IC_MIXED;
    return identifierCase;
}

} // namespace

std::string FoldedName(TSqlConnection& connection, const std::string& name) {
    // Only a name that could be written without quotes is folded; any other name is returned as
    // given.
    if (!IsPlainSqlName(name, false))
        return name;
    switch (IdentifierCase(connection)) {
    case SQL_IC_UPPER:
        return core::UpperCase(name);
    case SQL_IC_LOWER:
        return core::LowerCase(name);
    // SQL_IC_SENSITIVE and SQL_IC_MIXED keep the name as it is.
    default:
        return name;
    }
}

std::vector<std::string> ReadReservedWords(TSqlConnection& connection) {
    std::vector<std::string> words;
    // A list of the dialect's own replaces both the ODBC list and the driver's list; they are not
    // merged.
    if (auto own = DialectReservedWords(connection)) {
        words = std::move(*own);
    } else {
        words.assign(std::begin(OdbcReservedWords), std::end(OdbcReservedWords));
        // The driver's own: a list separated by commas.
        const std::string listed = connection.InfoText(SQL_KEYWORDS);
        std::size_t begin = 0;
        while (begin < listed.size()) {
            // find gives npos after the last comma, and min clamps it to the size, so the last
            // word is read too. "A, B,,C" yields A, B and C, with the empty piece skipped after
            // trimming.
            const std::size_t end = std::min(listed.find(',', begin), listed.size());
            if (std::string word = core::Trim(listed.substr(begin, end - begin)); !word.empty())
                words.push_back(std::move(word));
            begin = end + 1;
        }
    }
    // Words are lowered before sorting so that spellings differing only in case collapse in
    // unique. The sorted order is what the binary_search in CatalogueName needs.
    for (std::string& word : words)
        word = core::LowerCase(word);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::string CatalogueName(TSqlConnection& connection, const std::string& name) {
    // A name stays bare only if it is plain, unchanged by folding, and not reserved. On an
    // upper-folding server, "Orders" would fold to "ORDERS", so it is quoted to keep its case.
    if (IsPlainSqlName(name, false) && FoldedName(connection, name) == name) {
        const auto& reserved = connection.ReservedWords();
        if (!std::binary_search(reserved.begin(), reserved.end(), core::LowerCase(name)))
            return name;
    }
    const std::string quote = connection.IdentifierQuote();
    // When the server names no quote character, the name is returned bare even if it would need
    // quoting.
    return quote.empty() ? name : QuotedSqlName(name, quote);
}

std::string CatalogueName(TSqlConnection& connection, const TSqlObjectName& name) {
    const std::string table = CatalogueName(connection, name.Name);
    // Schema and table are judged separately, so only the part that needs it is quoted.
    return name.Schema.empty() ? table : CatalogueName(connection, name.Schema) + "." + table;
}

namespace {

// The part of a dotted name that starts at at: between double quotes (a
// doubled quote inside standing for one) when it starts with one and the
// closing quote ends the name or comes before a ".", else up to the next
// "."; answers the index after the part.
std::size_t ReadNamePart(const std::string& name, std::size_t at, std::string& part, bool& quoted) {
    part.clear();
    quoted = false;
    // A part is read as quoted only when it starts with a double quote.
    if (at < name.size() && name[at] == '"') {
        for (std::size_t i = at + 1; i < name.size(); ++i) {
            if (name[i] != '"') {
                part += name[i];
            } else if (i + 1 < name.size() && name[i + 1] == '"') {
                part += '"';
                ++i;
            } else if (i + 1 == name.size() || name[i + 1] == '.') {
                quoted = true;
                return i + 1;
            } else {
                // A quote followed by anything else ends the quoted reading. The part is then read
                // again unquoted with its quotes kept, so "a"b.c gives the part "a"b; an unclosed
                // "ab is read the same way.
                break;
            }
        }
        part.clear();
    }
    const std::size_t dot = name.find('.', at);
    part = name.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    // The answer is the index of the dot, not the index past it; callers add one to skip it.
    return dot == std::string::npos ? name.size() : dot;
}

} // namespace

TSqlObjectName SplitObjectName(const std::string& name) {
    TSqlObjectName split;
    const std::size_t end = ReadNamePart(name, 0, split.Name, split.NameQuoted);
    // With no dot outside quotes, the single part is the name and the schema stays empty.
    if (end >= name.size())
        return split;
    split.Schema = std::move(split.Name);
    split.SchemaQuoted = split.NameQuoted;
    const std::size_t rest = ReadNamePart(name, end + 1, split.Name, split.NameQuoted);
    // With a further dot, everything after the schema's dot is the name, taken raw with any
    // quotes: a.b.c gives schema a and name b.c, unquoted.
    if (rest < name.size()) {
        // More dots: the name is all that follows the schema.
        split.Name = name.substr(end + 1);
        split.NameQuoted = false;
    }
    return split;
}

namespace {

// name taken whole; true with the name between them when it is written in
// double quotes.
std::pair<std::string, bool> WholeName(const std::string& name) {
    TSqlObjectName split = SplitObjectName(name);
    // Quotes are stripped only when the whole text is one quoted part. "a.b" and "x".y come back
    // exactly as written. The SchemaQuoted test catches "".x, whose schema is empty but quoted.
    if (split.Schema.empty() && !split.SchemaQuoted && split.NameQuoted)
        return {std::move(split.Name), true};
    return {name, false};
}

} // namespace

std::string UnquotedSqlName(const std::string& name) {
    return WholeName(name).first;
}

TSqlObjectName QualifiedName(const std::string& schema, const std::string& name) {
    auto [schemaPart, schemaQuoted] = WholeName(schema);
    auto [namePart, nameQuoted] = WholeName(name);
    // The fields go in declaration order: Schema, Name, SchemaQuoted, NameQuoted.
    return {std::move(schemaPart), std::move(namePart), schemaQuoted, nameQuoted};
}

TSqlObjectName InSchema(TSqlObjectName name, const std::string& schema) {
    // A name with its own schema, even a quoted empty one, is kept as it is; an empty schema
    // argument changes nothing.
    if (!name.Schema.empty() || name.SchemaQuoted || schema.empty())
        return name;
    // Only the schema half of QualifiedName is used, so the schema gets WholeName's quote
    // stripping; the empty name it builds is dropped.
    TSqlObjectName qualified = QualifiedName(schema, "");
    name.Schema = std::move(qualified.Schema);
    name.SchemaQuoted = qualified.SchemaQuoted;
    return name;
}

std::string WrittenSqlName(const TSqlObjectName& name, const std::string& quote) {
    auto part = [&](const std::string& text, bool quoted) {
        // A part the script quoted is always quoted again, even when plain, to keep its case.
        // Unlike CatalogueName, there is no folding or reserved-word test here.
        return !quoted && IsPlainSqlName(text, false) ? text : QuotedSqlName(text, quote);
    };
    const std::string written = part(name.Name, name.NameQuoted);
    // The schema is written when it is non-empty or was written as a quoted empty part.
    return name.Schema.empty() && !name.SchemaQuoted ? written
                                                     : part(name.Schema, name.SchemaQuoted) + "." + written;
}

} // namespace platform::sql
