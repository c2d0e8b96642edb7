/*
 * Checks the conversion between date texts and day-count values: ParseDateTime reads text into a
 * double, and DecodeDateTime with DateTimeText writes a value back as text.
 */
#include "platform/sql/SqlDateTime.h"

#include <gtest/gtest.h>

namespace platform::sql {
namespace {

TEST(SqlDateTime, TextAndDateTimeValuesConvertBothWays) {
    struct Case {
        const char* Text;
        double Value;
        const char* Back; // as DateTimeText gives it
    };
    // Values count days from the epoch of the first case, with the fraction as time of day: 0.75
    // is 18 hours and 0.5 / 86400 is half a second. For -1.25 the whole part is the day before the
    // epoch, and the .25 still adds six hours. A zone after the time is dropped, not applied.
    const Case cases[] = {
        {"1899-12-30", 0, "1899-12-30 00:00:00"},
        {"2026-02-28 18:00:00", 46081.75, "2026-02-28 18:00:00"},
        {"2024-02-29T06:00:00.5", 45351.25 + 0.5 / 86400, "2024-02-29 06:00:00.500"},
        {"1899-12-29 06:00:00", -1.25,
         "1899-12-29 06:00:00"}, // before the epoch the time still counts forward
        {"12:00:00", 0.5, "1899-12-30 12:00:00"},
        // A zone after the time: the time as written.
        {"2024-02-29 13:45:10+01", 45351 + (13 * 3600 + 45 * 60 + 10) / 86400.0, "2024-02-29 13:45:10"},
        {"2024-02-29 06:00:00.5-05:30", 45351.25 + 0.5 / 86400, "2024-02-29 06:00:00.500"},
        {"2024-02-29T06:00:00Z", 45351.25, "2024-02-29 06:00:00"},
        {"12:00:00+05:30:15", 0.5, "1899-12-30 12:00:00"},
    };
    for (const Case& c : cases) {
        const auto value = ParseDateTime(c.Text);
        ASSERT_TRUE(value) << c.Text;
        EXPECT_NEAR(*value, c.Value, 1e-9) << c.Text;
        EXPECT_EQ(DateTimeText(DecodeDateTime(c.Value)), c.Back) << c.Text;
    }
}

TEST(SqlDateTime, TextThatIsNoDateIsRefused) {
    for (const char* text : {"", "2026-02-30", "2026-13-01", "26-01-01", "2026-01-01 25:00:00", "2026-01-01x",
                             "12:60:00", "not a date", "2024-02-29+01", "2024-02-29 13:45:10+1",
                             "2024-02-29 13:45:10 +01", "2024-02-29 13:45:10+01x"})
        EXPECT_FALSE(ParseDateTime(text)) << text;
}

} // namespace
} // namespace platform::sql
