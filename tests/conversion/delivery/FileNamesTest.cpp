// File names of saved documents: placeholders, file-safe values and page
// numbers.
#include "../compose/ComposeSupport.h"
#include "conversion/compose/PageNumbering.h"
#include "conversion/delivery/FilePlaceholders.h"

#include <gtest/gtest.h>

namespace {

using conversion::ExpandPlaceholders;
using conversion::FormatPageNumber;
using conversion::PageNumberText;
using conversion::SanitizeFileName;

// Adds a named graphic text layer to the given page and returns it. That page must already exist,
// which is why the test calls AddPage before placing a layer on page 1.
pageengine::TZorvGraphicText& Text(pageengine::TZorvPaintBox& box, int page, const std::string& name,
                                   const std::string& text) {
    auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, page);
    layer.Name = name;
    layer.SetText(text);
    return layer;
}

TEST(FileNames, PlaceholdersTakeTheUserOrTheFirstPagesTextLayers) {
    pageengine::TZorvPaintBox box;
    // The slash in "12/A" comes out as "-" in every expansion ("12-A"), so a layer's text can
    // never add a folder to the path.
    Text(box, 0, "NUMERO", "12/A");
    Text(box, 0, "Vuoto", "");
    Text(box, 0, "Punti", "..");
    // The tab and the control byte each become "-", as the "<Riga>" case shows: "a-b-".
    Text(box, 0, "Riga", "a\tb\x01");
    box.AddPage();
    Text(box, 1, "Seconda", "no");

    struct Case {
        const char* pattern;
        const char* expanded;
    };
    // Each pattern is expanded for user "rossi". <USER_SPOOL> gives the user, and any other name
    // gives the first page's text layer of that name, made file-safe. A name that is absent, found
    // only on a later page or has empty text gives nothing. The lowercase <user_spool> gives "",
    // so names match case by case. A lone "<" or ">" stays as written.
    for (const Case& c : {
             Case{"C:\\out\\<USER_SPOOL>\\fattura_<NUMERO>.pdf", "C:\\out\\rossi\\fattura_12-A.pdf"},
             Case{"<NUMERO>-<NUMERO>", "12-A-12-A"},
             Case{"x_<Manca>_<Seconda>", "x__"}, // absent, or not on the first page
             Case{"x_<Vuoto>_.pdf", "x__.pdf"},
             Case{"C:\\out\\<Punti>\\a.pdf", "C:\\out\\--\\a.pdf"},
             Case{"<Riga>", "a-b-"},
             Case{"a>b<NUMERO>", "a>b12-A"},
             Case{"a<b", "a<b"},
             Case{"<user_spool>", ""},
         })
        EXPECT_EQ(ExpandPlaceholders(box, "rossi", c.pattern), c.expanded) << c.pattern;

    // Each of the nine characters that Windows forbids in names becomes "-".
    EXPECT_EQ(SanitizeFileName("a\\b/c:d*e?f<g>h|i\"j"), "a-b-c-d-e-f-g-h-i-j");
    // A name made only of one or two dots becomes dashes (".." gave "--" above), while "..." and
    // the empty string come back unchanged.
    EXPECT_EQ(SanitizeFileName("..."), "...");
    EXPECT_EQ(SanitizeFileName(""), "");
    EXPECT_EQ(SanitizeFileName("."), "-");
}

// With page 3 of 10, the integer conversions take 3, then 10, then 3 again ("%d/%d (%d)" gives
// "3/10 (3)"). Flags, widths and "%%" are honoured. Any other conversion, "%n", a trailing lone
// "%" or a huge width replaces the whole text with "Pag. 3/10", and a format with no conversion is
// kept as is.
TEST(FileNames, PageNumberFormatsTakeOnlyIntegerConversions) {
    struct Case {
        const char* format;
        const char* text;
    };
    for (const Case& c : {
             Case{"Pag. %d di %d", "Pag. 3 di 10"},
             Case{"%d/%d (%d)", "3/10 (3)"},
             Case{"%03d%%", "003%"},
             Case{"[%-4d][%4i][%+u]", "[3   ][  10][+3]"},
             Case{"Pagina", "Pagina"},
             Case{"Pag. %s", "Pag. 3/10"},
             Case{"%n%d", "Pag. 3/10"},
             Case{"%5.1f", "Pag. 3/10"},
             Case{"%d %", "Pag. 3/10"},
             Case{"%999999999d", "Pag. 3/10"},
         })
        EXPECT_EQ(PageNumberText(c.format, 3, 10), c.text) << c.format;
    // "%x" is not an accepted conversion, so FormatPageNumber reports failure instead of falling
    // back the way PageNumberText does.
    EXPECT_FALSE(FormatPageNumber("%x", 1, 1));
}

TEST(FileNames, NumberingStopsAtTheFirstPageWithoutANumberLayer) {
    testing_compose::Engine e;
    for (int p = 0; p < 4; ++p) {
        if (p > 0)
            e.box.AddPage();
        // Page 2 gets no number layer, which ends the numbering there. Page 3 therefore keeps its
        // format, yet the total still counts all 4 pages.
        if (p != 2)
            Text(e.box, p, "PageNumber", " Pag. %d di %d ");
    }
    e.engine->NumberPages(e.box);
    EXPECT_EQ(testing_compose::TextLayer(e.box, 0, "PageNumber")->Text(), " Pag. 1 di 4 ");
    EXPECT_EQ(testing_compose::TextLayer(e.box, 1, "PageNumber")->Text(), " Pag. 2 di 4 ");
    EXPECT_EQ(testing_compose::TextLayer(e.box, 3, "PageNumber")->Text(), " Pag. %d di %d ");
    // A second pass changes nothing, because the numbered texts no longer contain any "%d".
    e.engine->NumberPages(e.box); // numbered texts hold no conversions any more
    EXPECT_EQ(testing_compose::TextLayer(e.box, 1, "PageNumber")->Text(), " Pag. 2 di 4 ");
}

} // namespace
