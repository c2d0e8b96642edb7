/*
 * Measures each character of a TRichCharacters sequence, breaks the sequence into lines of a given
 * width and draws those lines. LayoutText fills in every character's width through Metrics, walks
 * the text word by word and hands each finished line to FinishLine. FinishLine splits the line
 * into pieces of equal attributes, sets its height and baseline, and shifts the pieces for the
 * paragraph's alignment. DrawLayout only reads those pieces, using the same attribute table the
 * layout was made from.
 */
#include "platform/richedit/RichLayout.h"

#include "platform/canvas/TextMeasure.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform::richedit {

namespace {

// Widths and metrics of the characters of each distinct attribute set.
class Metrics {
public:
    // There is one face slot per distinct attribute set, each built on first use, so attribute
    // sets no character asks for cost nothing.
    explicit Metrics(const TRichCharacters& chars) : chars_(chars), faces_(chars.Attributes.size()) {}

    int Width(std::uint32_t attribute, char c) {
        auto& face = Face(attribute);
        const auto byte = static_cast<unsigned char>(c);
        if (!face.Widths[byte]) {
            // Tabs and line ends are measured as a blank; LayoutText gives line ends 0 anyway, so
            // only tabs use this.
            const char shown = IsLineEnd(c) ? ' ' : c == '\t' ? ' ' : c;
            face.Widths[byte] = canvas::TextExtent(face.Font, std::string_view(&shown, 1)).Cx;
        }
        return *face.Widths[byte];
    }
    int Height(std::uint32_t attribute) { return Face(attribute).Metric.Height; }
    int Ascent(std::uint32_t attribute) { return Face(attribute).Metric.Ascent; }

private:
    struct FaceData {
        canvas::TFont Font;
        canvas::TTextMetric Metric;
        std::array<std::optional<int>, 256> Widths;
        bool Ready = false;
    };
    FaceData& Face(std::uint32_t attribute) {
        auto& face = faces_[attribute];
        if (!face.Ready) {
            ApplyAttributes(chars_.Attributes[attribute], face.Font);
            face.Metric = canvas::GetTextMetrics(face.Font);
            face.Ready = true;
        }
        return face;
    }
    const TRichCharacters& chars_;
    std::vector<FaceData> faces_;
};

TParaAlignment AlignmentOf(const TRichCharacters& chars, std::size_t at) {
    if (chars.Alignments.empty())
        return TParaAlignment::Left;
    // Positions past the last character, such as the empty last line at the text's end, take the
    // alignment of the last paragraph.
    return chars
        .Alignments[at < chars.ParagraphOf.size() ? chars.ParagraphOf[at] : chars.Alignments.size() - 1];
}

// Fills in a line's pieces, height and alignment. A justified line that the
// width broke (not the last of its paragraph) spreads what room is left over
// the blanks between its words, each blank ending a piece.
void FinishLine(TRichLine& line, const TRichCharacters& chars, const std::vector<int>& widths,
                Metrics& metrics, std::uint32_t endAttribute, int width, int top, bool wrapped) {
    line.Top = top;
    std::size_t last = line.End; // one past the last character that is no blank
    // Trailing blanks are left out of used and out of the justified gaps, so a line ending in
    // "word " aligns on the word.
    while (last > line.Start && chars.Text[last - 1] == ' ')
        --last;
    const auto alignment = AlignmentOf(chars, line.Start);
    const bool spread = alignment == TParaAlignment::Justify && wrapped;
    int x = 0;
    int used = 0;
    int gaps = 0;
    for (std::size_t i = line.Start; i < line.End; ++i) {
        const auto attribute = chars.AttributeIndex[i];
        // While spreading, every character that follows a blank and lies before the trailing
        // blanks opens a piece, so room can be added between pieces.
        const bool afterGap = spread && i > line.Start && chars.Text[i - 1] == ' ' && i < last;
        if (line.Pieces.empty() || line.Pieces.back().Attribute != attribute || afterGap)
            line.Pieces.push_back({i, 0, attribute, x, 0});
        if (afterGap && chars.Text[i] != ' ')
            ++gaps;
        auto& piece = line.Pieces.back();
        ++piece.Length;
        piece.Width += widths[i];
        x += widths[i];
        if (i < last)
            used = x;
        line.Height = std::max(line.Height, metrics.Height(attribute));
        line.Ascent = std::max(line.Ascent, metrics.Ascent(attribute));
    }
    line.Width = x;
    if (line.Pieces.empty()) {
        // An empty line still gets the height of the attributes at its end, so a blank paragraph
        // takes vertical room.
        line.Height = metrics.Height(endAttribute);
        line.Ascent = metrics.Ascent(endAttribute);
    }
    // Trailing blanks take no part in the alignment.
    const int room = std::max(width - used, 0);
    if (spread && gaps > 0) {
        int gap = 0;
        int extra = 0;
        for (std::size_t p = 1; p < line.Pieces.size(); ++p) {
            auto& piece = line.Pieces[p];
            const std::size_t i = piece.Start;
            if (chars.Text[i - 1] == ' ' && chars.Text[i] != ' ' && i < last) {
                // The remainder goes to the first gaps: room 10 over 3 gaps adds 4, 3 and 3, so
                // the pieces after those gaps move by 4, 7 and 10.
                extra += room / gaps + (gap < room % gaps ? 1 : 0);
                ++gap;
            }
            piece.X += extra;
        }
        return;
    }
    // Center rounds down: room 7 shifts the pieces by 3.
    const int shift = alignment == TParaAlignment::Right    ? room
                      : alignment == TParaAlignment::Center ? room / 2
                                                            : 0;
    for (auto& piece : line.Pieces)
        piece.X += shift;
}

} // namespace

TRichLayout LayoutText(const TRichCharacters& chars, int width) {
    TRichLayout layout;
    Metrics metrics(chars);
    const std::size_t n = chars.Text.size();
    layout.Widths.resize(n);
    // Line ends are zero wide, so they never push a line over the width.
    for (std::size_t i = 0; i < n; ++i)
        layout.Widths[i] =
            IsLineEnd(chars.Text[i]) ? 0 : metrics.Width(chars.AttributeIndex[i], chars.Text[i]);

    int top = 0;
    TRichLine line;
    int lineX = 0;             // width of the finished words of the line
    int wordW = 0;             // width of the current word so far
    std::size_t wordStart = 0; // its first character
    const auto endLine = [&](std::size_t end, std::size_t next, std::uint32_t endAttribute, bool wrapped) {
        line.End = end;
        FinishLine(line, chars, layout.Widths, metrics, endAttribute, width, top, wrapped);
        top += line.Height;
        layout.Lines.push_back(std::move(line));
        line = TRichLine{};
        line.Start = next;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = chars.Text[i];
        const int w = layout.Widths[i];
        if (IsLineEnd(c)) {
            // The line end itself belongs to no line; the next line starts after it.
            endLine(i, i + 1, chars.AttributeIndex[i], false);
            lineX = wordW = 0;
            wordStart = i + 1;
            continue;
        }
        wordW += w;
        // A separator is counted into the word it ends and is never tested against the width, so
        // blanks and brackets can hang past the right edge.
        if (IsSeparator(c)) {
            lineX += wordW;
            wordW = 0;
            wordStart = i + 1;
            continue;
        }
        // i > line.Start keeps at least one character on each line, so a width narrower than one
        // character still moves on.
        if (lineX + wordW > width && i > line.Start) {
            if (lineX > 0 && wordStart > line.Start) {
                // The word moves to the next line.
                endLine(wordStart, wordStart, chars.AttributeIndex[wordStart], true);
                lineX = 0;
                // wordW already holds the current character, so a word still too wide on its own
                // line is cut before i, and the current character starts the next part.
                if (wordW > width && i > wordStart) {
                    // Alone it is still too wide: split it here.
                    endLine(i, i, chars.AttributeIndex[i], true);
                    wordStart = i;
                    wordW = w;
                }
            } else {
                // The word alone is wider than the line: split it here.
                endLine(i, i, chars.AttributeIndex[i], true);
                lineX = 0;
                wordStart = i;
                wordW = w;
            }
        }
    }
    // The last line is ended even when empty, so text ending in a paragraph mark gets its empty
    // last line.
    endLine(n, n, n > 0 ? chars.AttributeIndex[n - 1] : 0, false);
    layout.Height = top;
    return layout;
}

void DrawLayout(canvas::TCanvas& canvas, const TRichCharacters& chars, const TRichLayout& layout,
                const canvas::TRect& rect) {
    // A clear brush draws the text without filling its background.
    canvas.Brush().SetStyle(canvas::TBrushStyle::bsClear);
    for (const auto& line : layout.Lines) {
        const int top = rect.Top + line.Top;
        // Lines lie in ascending Top, so the first line starting at or below the bottom ends the
        // drawing.
        if (top >= rect.Bottom)
            break;
        for (const auto& piece : line.Pieces) {
            auto& font = canvas.Font();
            ApplyAttributes(chars.Attributes[piece.Attribute], font);
            // Each piece is lowered by the difference between the line's largest ascent and its
            // own, so pieces of different sizes share one baseline.
            const int ascent = canvas::GetTextMetrics(font).Ascent;
            std::string text = chars.Text.substr(piece.Start, piece.Length);
            std::replace(text.begin(), text.end(), '\t', ' ');
            canvas.TextRect(rect, rect.Left + piece.X, top + line.Ascent - ascent, text);
        }
    }
}

} // namespace platform::richedit
