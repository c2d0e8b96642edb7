#include "core/NameValueList.h"

#include <gtest/gtest.h>

namespace {

TEST(NameValueList, FirstLineWhoseNameMatchesWithoutRegardToCase) {
    const core::TStringList lines = {"Novalue", "rossi=FirstGroup", "ROSSI=SecondGroup", "url=a=b", "=empty"};
    EXPECT_EQ(core::Values(lines, "Rossi"), "FirstGroup");
    EXPECT_EQ(core::IndexOfName(lines, "rOSSI"), 1);
    EXPECT_EQ(core::Values(lines, "url"), "a=b");  // the name ends at the first "="
    EXPECT_EQ(core::Values(lines, "Novalue"), ""); // a line without "=" has no name
    EXPECT_EQ(core::IndexOfName(lines, "Novalue"), -1);
    EXPECT_EQ(core::Values(lines, "missing"), "");
    EXPECT_EQ(core::Values(lines, ""), "empty");
    EXPECT_EQ(core::Values(lines, "rossi "), ""); // no trimming of the key
}

TEST(NameValueList, NameAndValueOfOneLine) {
    EXPECT_EQ(core::NameOf("a=b=c"), "a");
    EXPECT_EQ(core::ValueOf("a=b=c"), "b=c");
    EXPECT_EQ(core::NameOf("abc"), "");
    EXPECT_EQ(core::ValueOf("abc"), "");
}

} // namespace
