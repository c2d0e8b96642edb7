/*
 * Builds RTF from a document in two stages: one pass over paragraphs and runs writes the body and
 * collects each distinct font and colour into a table the first time it is used. The header, font
 * table and colour table are then written ahead of the body, because a run's table indices are
 * only known once the pass has met its font and colour. Each run restates every attribute, so a
 * run never depends on the runs before it.
 */
#include "platform/richedit/RtfWriter.h"

#include <algorithm>
#include <cstdio>

namespace platform::richedit {

namespace {

// Returns the position of the first element equal to value, or appends value and returns its new
// position. Entries are only ever appended, so an index handed out earlier stays valid.
template <typename T> std::size_t IndexIn(std::vector<T>& list, const T& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end())
        return static_cast<std::size_t>(found - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

// The cast to unsigned char matters because char may be signed, and byte 0xE9 would then compare
// below 0x20 instead of at or above 0x80.
void Escape(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
    case '\\':
    case '{':
    case '}':
        out += '\\';
        out += c;
        return;
    // Control words written for text end in a space, so a letter that follows is not read as part
    // of the word.
    case '\t':
        out += "\\tab ";
        return;
    case LineBreak:
        out += "\\line ";
        return;
    default:
        break;
    }
    // Any other control byte or byte above 127 is written as a hex escape; for example, byte 0xE9
    // becomes \'e9.
    if (byte < 0x20 || byte >= 0x80) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", byte);
        out += hex;
        return;
    }
    out += c;
}

// In the font table a semicolon ends the name, so a semicolon inside a name is written as its hex
// escape instead.
void EscapeFontName(std::string& out, const std::string& name) {
    for (const char c : name)
        if (c == ';')
            out += "\\'3b";
        else
            Escape(out, c);
}

// Left and any value not listed give \ql.
const char* AlignmentWord(TParaAlignment alignment) {
    switch (alignment) {
    case TParaAlignment::Right:
        return "\\qr";
    case TParaAlignment::Center:
        return "\\qc";
    case TParaAlignment::Justify:
        return "\\qj";
    default:
        return "\\ql";
    }
}

// 0 stands for the default pitch, and the caller then writes no \fprq word.
int PitchNumber(canvas::TFontPitch pitch) {
    return pitch == canvas::TFontPitch::fpFixed ? 1 : pitch == canvas::TFontPitch::fpVariable ? 2 : 0;
}

} // namespace

std::string WriteRtf(const TRichDocument& document) {
    // Fonts are told apart by name, character set and pitch; colours by
    // value, the default colour being "auto" (index 0).
    struct Font {
        std::string Name;
        unsigned char Charset;
        canvas::TFontPitch Pitch;
        bool operator==(const Font&) const = default;
    };
    std::vector<Font> fonts;
    std::vector<canvas::TColor> colors;
    std::string body;
    for (std::size_t p = 0; p < document.Paragraphs.size(); ++p) {
        const auto& paragraph = document.Paragraphs[p];
        body += "\\pard";
        body += AlignmentWord(paragraph.Alignment);
        for (const auto& run : paragraph.Runs) {
            const auto& a = run.Attributes;
            // Two runs whose name, charset and pitch are all equal share one font-table entry, and
            // so one \f number.
            const std::size_t font = IndexIn(fonts, Font{a.FontName, a.Charset, a.Pitch});
            // The default colour is written as 0, the empty first entry of the colour table. Other
            // colours are compared after ColorToRGB, and their 1-based index skips that entry: the
            // first distinct colour becomes \cf1.
            const std::size_t color =
                a.Color == canvas::clWindowText ? 0 : IndexIn(colors, canvas::ColorToRGB(a.Color)) + 1;
            // \plain clears the previous run's formatting, so only the style words written below
            // are in force.
            body += "\\plain\\f" + std::to_string(font) + "\\fs" + std::to_string(a.SizeHalfPoints);
            if (a.Style & canvas::fsBold)
                body += "\\b";
            if (a.Style & canvas::fsItalic)
                body += "\\i";
            if (a.Style & canvas::fsUnderline)
                body += "\\ul";
            if (a.Style & canvas::fsStrikeOut)
                body += "\\strike";
            body += "\\cf" + std::to_string(color) + " ";
            for (const char c : run.Text)
                Escape(body, c);
        }
        body += "\\par\n";
    }

    // \deff0 names the first font any run used as the default.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(fonts[i].Charset);
        if (const int pitch = PitchNumber(fonts[i].Pitch))
            rtf += "\\fprq" + std::to_string(pitch);
        rtf += " ";
        EscapeFontName(rtf, fonts[i].Name);
        rtf += ";}";
    }
    // The lone semicolon makes the empty entry 0 that \cf0 refers to.
    rtf += "}\n{\\colortbl ;";
    for (const auto color : colors)
        rtf += "\\red" + std::to_string(canvas::GetRValue(color)) + "\\green" +
               std::to_string(canvas::GetGValue(color)) + "\\blue" +
               std::to_string(canvas::GetBValue(color)) + ";";
    rtf += "}\n";
    rtf += body;
    rtf += "}";
    return rtf;
}

} // namespace platform::richedit
