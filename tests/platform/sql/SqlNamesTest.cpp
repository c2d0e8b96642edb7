/*
 * Checks how a written object name splits into schema and name, how the quoting of each part is
 * kept, and how WrittenSqlName puts the parts back using the quote given as its second argument.
 */
#include "platform/sql/SqlNames.h"

#include <gtest/gtest.h>

namespace platform::sql {
namespace {

// Names a script writes, with and without the double quotes of SQL: the
// parts, whether each was quoted, and the name as a statement writes it.
TEST(SqlNames, QuotedPartsAreTakenAsWritten) {
    struct Case {
        const char* Written;
        const char* Schema;
        bool SchemaQuoted;
        const char* Name;
        bool NameQuoted;
        const char* InStatement;
    };
    // Unquoted parts keep their case; a quoted part loses its quotes, and doubled quotes inside
    // become one. Text that is no well-formed quoted name is taken whole as an unquoted name and
    // is quoted when written, its own quotes doubled. Only the first dot splits, so "s.t.u" gives
    // the name "t.u", which is written quoted; a space also forces quotes.
    const Case cases[] = {
        {"orders", "", false, "orders", false, "orders"},
        {"public.Orders", "public", false, "Orders", false, "public.Orders"},
        {"\"Orders\"", "", false, "Orders", true, "\"Orders\""},
        {"public.\"Orders\"", "public", false, "Orders", true, "public.\"Orders\""},
        {"\"My Schema\".\"Order Lines\"", "My Schema", true, "Order Lines", true,
         "\"My Schema\".\"Order Lines\""},
        {"\"a.b\"", "", false, "a.b", true, "\"a.b\""},
        {"\"say \"\"hi\"\"\"", "", false, "say \"hi\"", true, "\"say \"\"hi\"\"\""},
        {"\"x\"; drop table t; --", "", false, "\"x\"; drop table t; --", false,
         "\"\"\"x\"\"; drop table t; --\""},
        {"\"open", "", false, "\"open", false, "\"\"\"open\""},
        {"s.t.u", "s", false, "t.u", false, "s.\"t.u\""},
        {"Order Lines", "", false, "Order Lines", false, "\"Order Lines\""},
    };
    for (const Case& c : cases) {
        const TSqlObjectName name = SplitObjectName(c.Written);
        EXPECT_EQ(name.Schema, c.Schema) << c.Written;
        EXPECT_EQ(name.SchemaQuoted, c.SchemaQuoted) << c.Written;
        EXPECT_EQ(name.Name, c.Name) << c.Written;
        EXPECT_EQ(name.NameQuoted, c.NameQuoted) << c.Written;
        EXPECT_EQ(WrittenSqlName(name, "\""), c.InStatement) << c.Written;
    }
}

TEST(SqlNames, WholeNamesLoseOnlyTheQuotesAroundThem) {
    EXPECT_EQ(UnquotedSqlName("\"Customer\""), "Customer");
    EXPECT_EQ(UnquotedSqlName("Customer"), "Customer");
    // Quotes come off only when one pair encloses the whole text, so two quoted parts stay as
    // written.
    EXPECT_EQ(UnquotedSqlName("\"a\".\"b\""), "\"a\".\"b\"");
    // QualifiedName strips the quotes from the schema and marks it quoted, but takes the name
    // whole without splitting it at its dot.
    const TSqlObjectName name = QualifiedName("\"RS\"", "pkg.proc");
    EXPECT_EQ(name.Schema, "RS");
    EXPECT_TRUE(name.SchemaQuoted);
    EXPECT_EQ(name.Name, "pkg.proc");
    EXPECT_FALSE(name.NameQuoted);
    // A schema given apart serves a name that names none.
    const TSqlObjectName inRs = InSchema(SplitObjectName("\"Orders\""), "rs");
    EXPECT_EQ(WrittenSqlName(inRs, "\""), "rs.\"Orders\"");
    EXPECT_EQ(WrittenSqlName(InSchema(SplitObjectName("public.orders"), "rs"), "\""), "public.orders");
    EXPECT_EQ(WrittenSqlName(InSchema(SplitObjectName("orders"), ""), "\""), "orders");
}

} // namespace
} // namespace platform::sql
