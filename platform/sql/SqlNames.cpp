#include "platform/sql/SqlNames.h"

#include "core/Text.h"
#include "platform/sql/OdbcStatement.h"

namespace platform::sql {

bool IsPlainSqlName(const std::string& name, bool dotted) {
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
        if (!letter && !(digit && !partStart))
            return false;
        partStart = false;
    }
    return !name.empty() && !partStart;
}

std::string QuotedSqlName(const std::string& name, const std::string& quote) {
    const std::string q = quote.empty() ? "\"" : quote;
    std::string quoted = q;
    for (const char c : name) {
        quoted += c;
        if (q.size() == 1 && c == q[0])
            quoted += c;
    }
    return quoted + q;
}

namespace {

SQLUSMALLINT IdentifierCase(TSqlConnection& connection) {
    SQLUSMALLINT identifierCase = SQL_IC_MIXED;
    if (!SQL_SUCCEEDED(SQLGetInfo(static_cast<SQLHDBC>(connection.OdbcHandle()), SQL_IDENTIFIER_CASE,
                                  &identifierCase, sizeof identifierCase, nullptr)))
        return SQL_IC_MIXED;
    return identifierCase;
}

} // namespace

std::string FoldedName(TSqlConnection& connection, const std::string& name) {
    if (!IsPlainSqlName(name, false))
        return name;
    switch (IdentifierCase(connection)) {
    case SQL_IC_UPPER:
        return core::UpperCase(name);
    case SQL_IC_LOWER:
        return core::LowerCase(name);
    default:
        return name;
    }
}

std::string CatalogueName(TSqlConnection& connection, const std::string& name) {
    if (IsPlainSqlName(name, false) && FoldedName(connection, name) == name)
        return name;
    const std::string quote = connection.IdentifierQuote();
    return quote.empty() ? name : QuotedSqlName(name, quote);
}

std::string CatalogueName(TSqlConnection& connection, const TSqlObjectName& name) {
    const std::string table = CatalogueName(connection, name.Name);
    return name.Schema.empty() ? table : CatalogueName(connection, name.Schema) + "." + table;
}

TSqlObjectName SplitObjectName(const std::string& name) {
    const auto dot = name.find('.');
    if (dot == std::string::npos)
        return {{}, name};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

} // namespace platform::sql
