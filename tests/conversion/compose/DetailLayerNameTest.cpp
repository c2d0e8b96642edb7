#include "conversion/compose/ComposedElement.h"

#include <gtest/gtest.h>

#include <climits>

// Detail layers are found by these names (exports, scripts): the row in at
// least three places, as "%03d" writes it.
TEST(DetailLayerName, RowInThreePlacesThenTheFieldName) {
    const struct {
        int Row;
        const char* Name;
        const char* Expected;
    } cases[] = {
        {0, "Importo", "@000@Importo"},
        {7, "D0", "@007@D0"},
        {42, "", "@042@"},
        {123, "Campo", "@123@Campo"},
        {1000, "X", "@1000@X"},
        {-1, "X", "@-01@X"},
        {-123, "X", "@-123@X"},
        {INT_MAX, "X", "@2147483647@X"},
        {INT_MIN, "X", "@-2147483648@X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversion::DetailLayerName(c.Row, c.Name), c.Expected) << c.Row;
}
