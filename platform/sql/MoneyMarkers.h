#pragma once
// Numbers bound to markers that PostgreSQL takes as money. The driver sends
// such a number as text, which the server reads as money in the form of its
// monetary locale, where "." may group digits ('1000.25' is 100025 under
// it_IT). Those markers are therefore read through numeric, whose text has
// one form everywhere: "?::numeric::money".
#include "platform/sql/OdbcStatement.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sql {

// True for a number sent by a parameter whose marker the server may take as
// money (a floating or decimal value going in).
bool SendsNumber(const TSqlParam& param);

// The markers (0-based, in order) of sql (UTF-8) holding a number that the
// server takes as money, found by preparing sql on statement, no parameter
// bound yet; nothing where sql cannot be described (it then runs as it is).
std::optional<std::vector<std::size_t>> DescribeMoneyMarkers(const TOdbcStatement& statement,
                                                             const std::string& sql,
                                                             const std::vector<TSqlParam>& params);

// sql with each of markers (in order) read as money through numeric.
std::string WithMoneyMarkers(const std::string& sql, const std::vector<std::size_t>& markers);

// The money markers of the statements a connection runs, each statement
// described once under the key naming its text and the kinds of its values
// while what statements are stays (KeepsDescriptions, ServerDateTexts.h).
// Statements without a number going in are never described.
class TMoneyMarkerPlans {
public:
    // Makes sql what runs on statement, which has no parameter bound yet.
    void Apply(const TOdbcStatement& statement, std::string& sql, const std::string& key,
               const std::vector<TSqlParam>& params);
    // Forgets the markers of key, whose statement failed to run.
    void Forget(const std::string& key) { markers_.erase(key); }
    void Clear() { markers_.clear(); }

private:
    std::unordered_map<std::string, std::vector<std::size_t>> markers_;
};

} // namespace platform::sql
