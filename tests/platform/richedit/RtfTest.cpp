/*
 * Tests reading RTF into paragraphs of attributed runs and writing documents back out. The
 * builders make attributes, paragraphs and documents, and kDefaults supplies the attributes for
 * whatever the input leaves unspecified. A sample with font and colour tables and several
 * destinations to skip is read and compared run by run. Round trips then check that writing and
 * reading agree both ways. The last two tests feed the reader damaged input. One requires the
 * expected text and run sizes and font names inside the reader's limits; the other requires that
 * whatever is read survives a write and a reread.
 */
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform::richedit;
namespace pc = platform::canvas;

namespace {

// Colour defaults to clWindowText, the colour the expected documents give text with no \cf or
// after \cf0.
TCharAttributes Attr(const std::string& name, int halfPoints, pc::TFontStyles style = 0,
                     pc::TColor color = pc::clWindowText) {
    TCharAttributes a;
    a.FontName = name;
    a.SizeHalfPoints = halfPoints;
    a.Style = style;
    a.Color = color;
    return a;
}

TRichParagraph Para(TParaAlignment alignment, std::vector<TRichRun> runs) {
    return {alignment, std::move(runs)};
}

TRichDocument Doc(std::vector<TRichParagraph> paragraphs) {
    TRichDocument d;
    d.Paragraphs = std::move(paragraphs);
    return d;
}

// Plain data read by ReadRichText keeps all of these. RTF text keeps the font name but gets 24 for
// its size, as the second test shows.
const TCharAttributes kDefaults = Attr("Arial", 20);

// What a rich-edit control of the system writes, with the destinations the
// reader has to pass over.
const char* const kControlRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 Hello \\b bold\\b0  "
    "\\cf1\\i red\\cf0\\i0\\par\r\n"
    "{\\info{\\author nobody}}\\pard\\f1\\fs32\\ul Big\\ulnone  caf\\'e8 \\u8364?{\\*\\bkmkstart "
    "x}\\par\r\n}";

} // namespace

TEST(RtfReader, ReadsParagraphsRunsAndTheirAttributes) {
    const auto doc = ReadRtf(kControlRtf, kDefaults);
    // The font table's \fprq2 and \fcharset0 entries give variable pitch and charset 0, which Attr
    // does not set, so the expected attributes add them.
    const auto times = [](pc::TFontStyles style) {
        auto a = Attr("Times New Roman", 32, style);
        a.Pitch = pc::TFontPitch::fpVariable;
        a.Charset = 0;
        return a;
    };
    auto arial = [](pc::TFontStyles style, pc::TColor color = pc::clWindowText) {
        auto a = Attr("Arial", 20, style, color);
        a.Charset = 0;
        return a;
    };
    // \b0, \cf0 and \i0 end bold, colour and italic within the paragraph. After \pard no \qc
    // follows, so the second paragraph is Left. The \info and bookmark destinations add no text.
    const auto expected =
        Doc({Para(TParaAlignment::Center, {{"Hello ", arial(0)},
                                           {"bold", arial(pc::fsBold)},
                                           {" ", arial(0)},
                                           {"red", arial(pc::fsItalic, pc::clRed)}}),
             Para(TParaAlignment::Left, {{"Big", times(pc::fsUnderline)}, {" caf\xE8 \x80", times(0)}})});
    EXPECT_EQ(doc, expected);
    EXPECT_EQ(doc.PlainText(), "Hello bold red\r\nBig caf\xE8 \x80");
}

TEST(RtfReader, TextWithoutFontSizeOrColourTakesTheDefaults) {
    const auto doc = ReadRtf("{\\rtf1 plain {\\b x}\\fs0 y}", kDefaults);
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    const auto& runs = doc.Paragraphs[0].Runs;
    // Three runs: "plain ", the bold "x" from the group, and "y" after the group closes, no longer
    // bold.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Text, "plain ");
    EXPECT_EQ(runs[0].Attributes, Attr("Arial", 24)); // RTF's own 12 points
    EXPECT_EQ(runs[1].Attributes, Attr("Arial", 24, pc::fsBold));
    EXPECT_EQ(runs[2].Attributes, Attr("Arial", 24)); // \fs0 keeps the RTF default size
}

TEST(RtfReader, DataWithoutRtfIsPlainTextInTheDefaults) {
    // Both "\r\n" and a lone "\n" end a paragraph, which gives three.
    const auto doc = ReadRichText("one\r\ntwo\nthree", kDefaults);
    ASSERT_EQ(doc.Paragraphs.size(), 3u);
    EXPECT_EQ(doc.Paragraphs[2].Runs.at(0).Text, "three");
    EXPECT_EQ(doc.Paragraphs[2].Runs.at(0).Attributes, kDefaults);
}

TEST(RtfRoundTrip, WrittenDocumentsReadBackEqual) {
    // Blue is used twice with red between, so a colour used again must read back as the same
    // value.
    const auto blue = pc::RGB(0, 0, 200);
    const std::vector<TRichDocument> documents = {
        TRichDocument(),
        Doc({Para(TParaAlignment::Left, {{"x", kDefaults}}), Para(TParaAlignment::Right, {})}),
        Doc({Para(TParaAlignment::Justify, {{"Tab\there\vnext line", Attr("Courier New", 21)}}),
             Para(TParaAlignment::Center, {}),
             Para(
                 TParaAlignment::Left,
                 {{"all", Attr("Arial", 3276, pc::fsBold | pc::fsItalic | pc::fsUnderline | pc::fsStrikeOut)},
                  {"blue", Attr("Times New Roman", 1, 0, blue)},
                  {"red", Attr("Times New Roman", 1, 0, pc::clRed)},
                  {"back", Attr("Times New Roman", 1, 0, blue)}})}),
        Doc({Para(TParaAlignment::Left, {{"\\{}; \x80\xE8\xFF\x01 end", Attr("Name With Spaces", 40)}})}),
    };
    // Each document gets two checks: the written RTF reads back equal, and writing that again
    // gives byte-identical RTF.
    for (const auto& document : documents) {
        const auto rtf = WriteRtf(document);
        EXPECT_EQ(ReadRtf(rtf, kDefaults), document) << rtf;
        EXPECT_EQ(WriteRtf(ReadRtf(rtf, kDefaults)), rtf);
    }
    // What the system's control wrote reads back the same after our writing.
    const auto read = ReadRtf(kControlRtf, kDefaults);
    // Only the document read from the control's RTF is compared, not the RTF text itself.
    EXPECT_EQ(ReadRtf(WriteRtf(read), kDefaults), read);
}

TEST(RtfReader, HostileInputReadsWhatItCanWithoutFailing) {
    // 200000 opening braces that never close. The expected text is empty, and a paragraph must
    // still come back.
    const std::string deep(200000, '{');
    const std::string nested =
        "{\\rtf1 " + std::string(2000, '{') + "lost" + std::string(2000, '}') + "kept}";
    // One hex digit after \' still gives a byte, and non-hex digits drop the escape but keep the
    // letters. An oversized \bin swallows the rest, while a negative one is passed over.
    const struct {
        std::string Rtf;
        std::string Text;
    } cases[] = {
        {deep, ""},
        {"{\\rtf1 " + deep + "x", ""},
        {nested, "kept"},
        {"{\\rtf1 \\fs99999999999999999999999999 big}", "big"},
        {"{\\rtf1 \\f-99999999999999 \\cf4294967296 \\cf-1 x}", "x"},
        {"{\\rtf1 abc \\b", "abc "},
        {"{\\rtf1 a\\'", "a"},
        {"{\\rtf1 a\\'4", "a\x04"},
        {"{\\rtf1 a\\'zz}", "azz"},
        {"{\\rtf1 a}}}}}b", "ab"},
        {"{\\rtf1 \\bin99999999999 x}", ""},
        {"{\\rtf1 \\bin-5 x}", "x"},
        {"{\\rtf1 \\uc99999 \\u-1 abcdefgh}", "?"},
        {"{\\rtf1 \\u66666666666A}", "?"},
        {"{\\rtf1 \\" + std::string(100000, 'a') + " x}", "x"},
        {std::string("{\\rtf1 a\0b}", 11), std::string("a\0b", 3)},
        {"{\\rtf1 {\\fonttbl{\\f0 " + std::string(10000, 'N') + ";}}\\f0 x}", "x"},
        {"{\\rtf1 {\\colortbl" + std::string(100000, ';') + "}\\cf99999 x}", "x"},
        {"{\\rtf1 \\", ""},
    };
    for (const auto& c : cases) {
        const auto doc = ReadRtf(c.Rtf, kDefaults);
        // Inputs can be huge, so only the first 60 characters go into the failure message.
        EXPECT_EQ(doc.PlainText(), c.Text) << c.Rtf.substr(0, 60);
        // Even input that gives no text at all must yield at least one paragraph.
        ASSERT_FALSE(doc.Paragraphs.empty());
        for (const auto& p : doc.Paragraphs)
            for (const auto& run : p.Runs) {
                // Whatever numbers or names the control words carried, each run's font name and
                // size stay inside the reader's limits.
                EXPECT_LE(run.Attributes.FontName.size(), MaxFontNameLength);
                EXPECT_GE(run.Attributes.SizeHalfPoints, MinSizeHalfPoints);
                EXPECT_LE(run.Attributes.SizeHalfPoints, MaxSizeHalfPoints);
            }
    }
}

TEST(RtfReader, RandomDamageNeverBreaksTheReaderOrTheWriter) {
    // A fixed seed makes every run produce the same 3000 damaged variants, so a failure repeats.
    std::mt19937 random(1234);
    const std::string base = kControlRtf;
    // Inserted characters come from braces, backslashes, quotes, digits, control-word letters,
    // blanks, line ends and one high byte.
    const std::string alphabet = "{}\\'*;0123456789-abfsuclpardq \r\n\xE8";
    for (int round = 0; round < 3000; ++round) {
        std::string rtf = base;
        // From 1 to 8 edits per round.
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // at may equal the size, so an insert can go at the end and resize(at) can leave the
            // string whole.
            const std::size_t at = random() % (rtf.size() + 1);
            switch (random() % 3) {
            case 0:
                rtf.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 1:
                // erase needs at inside the string; it removes 1 to 5 characters, fewer near the
                // end.
                if (at < rtf.size())
                    rtf.erase(at, 1 + random() % 5);
                break;
            default:
                rtf.resize(at);
                break;
            }
        }
        const auto doc = ReadRtf(rtf, kDefaults);
        // The read document is not checked against anything, but writing it and reading it back
        // must give the same document.
        EXPECT_EQ(ReadRtf(WriteRtf(doc), kDefaults), doc) << rtf;
    }
}
