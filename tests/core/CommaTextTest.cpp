#include "core/CommaText.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

TEST(CommaText, SplitsLikeTheSpoolHeaderIsWritten) {
    struct Case {
        std::string text;
        Items items;
    } cases[] = {
        {"Utente=rossi,RighePerPagina=66", {"Utente=rossi", "RighePerPagina=66"}},
        {"", {}},
        {"  \t ", {}},
        // Blanks separate as commas do; blanks around a comma are skipped.
        {"a b,c", {"a", "b", "c"}},
        {"a , b", {"a", "b"}},
        {std::string("a\x01") + "b", {"a", "b"}},
        // A quoted item keeps commas and blanks; a doubled quote is one quote.
        {"\"DatiUtente=Fatture marzo\",x", {"DatiUtente=Fatture marzo", "x"}},
        {"\"say \"\"hi\"\", ok\"", {"say \"hi\", ok"}},
        {"\"\"", {""}},
        {"\"a\"b", {"a", "b"}},
        // A quote after the "=" does not protect the blanks.
        {"DatiUtente=\"a b\"", {"DatiUtente=\"a", "b\""}},
        // Empty items between commas; a comma at the very end adds one.
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        // An unterminated quote runs to the end and loses nothing.
        {"\"abc", {"abc"}},
        // NUL ends the text.
        {std::string("a,b\0c,d", 7), {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::SplitCommaText(c.text), c.items) << "text: " << c.text;
}

} // namespace
