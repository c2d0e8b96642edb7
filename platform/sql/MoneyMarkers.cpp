/*
 * Rewrites SQL so that numbers bound to markers the PostgreSQL driver describes as money reach the
 * server through numeric. SendsNumber picks floating inputs. DescribeMoneyMarkers prepares the
 * text and asks SQLDescribeParam about each such marker. WithMoneyMarkers inserts the casts after
 * those markers. TMoneyMarkerPlans::Apply ties these together and caches each key's marker list
 * while KeepsDescriptions allows.
 */
#include "platform/sql/MoneyMarkers.h"

#include "platform/sql/ServerDateTexts.h"

#include <algorithm>

namespace platform::sql {

namespace {

// How the PostgreSQL driver describes a marker of type money: SQL_FLOAT of
// 10 digits (float8 is SQL_FLOAT of 15 or 17, numeric SQL_NUMERIC).
constexpr SQLULEN MoneyDigits = 10;

bool IsMoney(SQLSMALLINT type, SQLULEN size) {
    return type == SQL_FLOAT && size == MoneyDigits;
}

} // namespace

bool SendsNumber(const TSqlParam& param) {
    return param.Kind == TSqlParam::TKind::Float &&
           (param.Direction == TSqlParam::TDirection::In || param.Direction == TSqlParam::TDirection::InOut);
}

std::optional<std::vector<std::size_t>> DescribeMoneyMarkers(const TOdbcStatement& statement,
                                                             const std::string& sql,
                                                             const std::vector<TSqlParam>& params) {
    // The markers the driver counts must be the ones found here, which are
    // the ones rewritten.
    const auto offsets = MarkerOffsets(sql);
    // If the markers cannot be found, or the count differs from the parameters, nothing is
    // rewritten.
    if (!offsets || offsets->size() != params.size())
        return std::nullopt;
    std::string text = sql;
    if (!SQL_SUCCEEDED(SQLPrepare(statement.Handle, OdbcText(text), static_cast<SQLINTEGER>(text.size()))))
        return std::nullopt;
    SQLSMALLINT count = 0;
    // The driver's count must also agree, so that parameter i is the marker at offset i.
    if (!SQL_SUCCEEDED(SQLNumParams(statement.Handle, &count)) ||
        static_cast<std::size_t>(count) != params.size())
        return std::nullopt;
    std::vector<std::size_t> markers;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!SendsNumber(params[i]))
            continue;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        // ODBC numbers parameters from 1.
        if (!SQL_SUCCEEDED(SQLDescribeParam(statement.Handle, static_cast<SQLUSMALLINT>(i + 1), &type, &size,
                                            &digits, &nullable)))
            return std::nullopt;
        if (IsMoney(type, size))
            markers.push_back(i);
    }
    return markers;
}

std::string WithMoneyMarkers(const std::string& sql, const std::vector<std::size_t>& markers) {
    const auto offsets = MarkerOffsets(sql);
    if (markers.empty() || !offsets)
        return sql;
    std::string text = sql;
    // Inserting from the last marker backward keeps the earlier offsets valid. For markers at
    // offsets 10 and 30, text goes in at 31 first and then at 11, each just after its '?'.
    for (auto marker = markers.rbegin(); marker != markers.rend(); ++marker)
        if (*marker < offsets->size())
            text.insert((*offsets)[*marker] + 1, "::pg_catalog.numeric::pg_catalog.money");
    return text;
}

void TMoneyMarkerPlans::Apply(const TOdbcStatement& statement, std::string& sql, const std::string& key,
                              const std::vector<TSqlParam>& params) {
    const bool number = std::any_of(params.begin(), params.end(), SendsNumber);
    if (!number && markers_.empty())
        return; // nothing to describe, nothing to forget
    const bool keeps = KeepsDescriptions(sql);
    // When descriptions may not be kept, the whole cache is dropped.
    if (!keeps)
        markers_.clear();
    if (!number)
        return;
    // A cached key is reused without preparing again.
    if (const auto found = markers_.find(key); found != markers_.end()) {
        sql = WithMoneyMarkers(sql, found->second);
        return;
    }
    const auto markers = DescribeMoneyMarkers(statement, sql, params);
    // Failing to describe leaves sql unchanged and caches nothing, so the next call tries again.
    if (!markers)
        return;
    if (keeps) {
        // A bound on the memory of a connection that runs ever new texts.
        if (markers_.size() >= 256)
            markers_.clear();
        markers_.emplace(key, *markers);
    }
    sql = WithMoneyMarkers(sql, *markers);
}

} // namespace platform::sql
