/*
 * Checks SingleQuery, which returns the text of a statement only when that text is one query that
 * reads rows, and returns nothing otherwise.
 */
#include "platform/sql/ServerDateTexts.h"

#include <gtest/gtest.h>

namespace platform::sql {
namespace {

// Only a single statement that reads rows is read from; a closing ";" is
// left out, whatever quotes, comments and dollar-quoted text hold.
TEST(ServerDateTexts, OnlyASingleQueryIsReadFrom) {
    struct Case {
        const char* Sql;
        const char* Query; // nullptr: run as it is
    };
    // Semicolons inside quotes, double-quoted names, dollar-quoted text, E'' strings with a
    // backslash-escaped quote and a trailing -- comment do not end the statement, so that case
    // comes back whole; $1 is a parameter, not a dollar quote. Statements that write, call or
    // explain, that come in pairs, or that leave a quote or comment open give nothing.
    const Case cases[] = {
        {"select d from t", "select d from t"},
        {"  SELECT d from t;  -- all\n", "  SELECT d from t"},
        {"/* dates */ (select 1) union (select 2);", "/* dates */ (select 1) union (select 2)"},
        {"values (date '2024-01-01')", "values (date '2024-01-01')"},
        {"table t", "table t"},
        {"with x as (select 1) select * from x", "with x as (select 1) select * from x"},
        {"select ';' as a, \"b;\" from t where c = $$;x$$ and e = E'\\';' -- ;\n",
         "select ';' as a, \"b;\" from t where c = $$;x$$ and e = E'\\';' -- ;\n"},
        {"select $tag$ a;b $tag$, $1 from t", "select $tag$ a;b $tag$, $1 from t"},
        {"select d from t for update", "select d from t for update"},
        {"select 1; select 2", nullptr},
        {"select 1; -- done\n delete from t", nullptr},
        {"insert into t values (1) returning d", nullptr},
        {"with x as (delete from t returning d) select * from x", nullptr},
        {"call p(?, NULL)", nullptr},
        {"{call p(?)}", nullptr},
        {"explain select 1", nullptr},
        {"select 'open", nullptr},
        {"select 1 /* open", nullptr},
        {"select $$ open", nullptr},
        {"", nullptr},
        {";", nullptr},
    };
    for (const Case& c : cases) {
        const auto query = SingleQuery(c.Sql);
        // A null expected query means the result must be empty.
        if (!c.Query) {
            EXPECT_FALSE(query) << c.Sql;
            continue;
        }
        ASSERT_TRUE(query) << c.Sql;
        EXPECT_EQ(*query, c.Query) << c.Sql;
    }
}

} // namespace
} // namespace platform::sql
