#include "platform/sql/MoneyMarkers.h"

#include <gtest/gtest.h>

namespace platform::sql {
namespace {

// Only the markers asked for are read through numeric; a "?" in strings,
// quoted names, comments and dollar-quoted text is no marker, and a text
// whose quote never ends is left as it is.
TEST(MoneyMarkers, OnlyTheMarkersAskedForAreReadThroughNumeric) {
    struct Case {
        const char* Sql;
        std::vector<std::size_t> Markers;
        const char* Runs;
    };
    const char* money = "::pg_catalog.numeric::pg_catalog.money";
    const Case cases[] = {
        {"insert into t values (?)", {0}, "insert into t values (?M)"},
        {"update t set a = ?, m = ? where i = ?", {1}, "update t set a = ?, m = ?M where i = ?"},
        {"select '?', \"?\", $$?$$, $q$?$q$, E'\\'?' /* ? */ -- ?\n from t where m = ? and n = ?",
         {0, 1},
         "select '?', \"?\", $$?$$, $q$?$q$, E'\\'?' /* ? */ -- ?\n from t where m = ?M and n = ?M"},
        {"select ? from t", {}, "select ? from t"},
        {"select ?, 'open", {0}, "select ?, 'open"},
        {"select ?", {3}, "select ?"},
    };
    for (const Case& c : cases) {
        std::string expected = c.Runs;
        for (auto at = expected.find('M'); at != std::string::npos; at = expected.find('M', at))
            expected.replace(at, 1, money);
        EXPECT_EQ(WithMoneyMarkers(c.Sql, c.Markers), expected) << c.Sql;
    }
}

TEST(MoneyMarkers, OnlyNumbersGoingInAreDescribed) {
    TSqlParam param;
    param.Kind = TSqlParam::TKind::Float;
    EXPECT_TRUE(SendsNumber(param));
    param.Direction = TSqlParam::TDirection::Out;
    EXPECT_FALSE(SendsNumber(param));
    for (const auto kind : {TSqlParam::TKind::Integer, TSqlParam::TKind::Text, TSqlParam::TKind::Date,
                            TSqlParam::TKind::Null}) {
        TSqlParam other;
        other.Kind = kind;
        EXPECT_FALSE(SendsNumber(other));
    }
}

} // namespace
} // namespace platform::sql
