#pragma once
// Lays formatted text out into lines of a given width and draws it. Widths
// come from the system's one measuring function, character by character in
// whole pixels, so every output that follows these lines breaks them in the
// same places.
//
// Words end after a blank or a round bracket. A word that no longer fits
// starts the next line; a word wider than the whole line is split where it
// reaches the width. Paragraph marks and line breaks end a line.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Types.h"
#include "platform/richedit/RichDocument.h"

#include <vector>

namespace platform::richedit {

// Characters that end a word.
inline bool IsSeparator(char c) {
    return c == ' ' || c == '(' || c == ')';
}
inline bool IsLineEnd(char c) {
    return c == ParagraphMark || c == LineBreak;
}

// Consecutive characters of one line with the same attributes.
struct TRichPiece {
    std::size_t Start = 0;
    std::size_t Length = 0;
    std::uint32_t Attribute = 0;
    int X = 0;     // from the line's left edge, alignment applied
    int Width = 0; // sum of the characters' widths
};

struct TRichLine {
    std::size_t Start = 0; // first character
    std::size_t End = 0;   // one past the last, the line end itself left out
    int Top = 0;           // from the top of the text
    int Height = 0;        // the tallest character's line height
    int Ascent = 0;        // the highest ascent, for a common baseline
    int Width = 0;         // of the characters, trailing blanks included
    std::vector<TRichPiece> Pieces;
};

struct TRichLayout {
    std::vector<TRichLine> Lines;
    std::vector<int> Widths; // of every character, in pixels
    int Height = 0;          // of all lines
};

// Lines of the characters within width pixels. The text's last line is
// there also when it is empty, as high as its attributes' line.
TRichLayout LayoutText(const TRichCharacters& chars, int width);

// Draws the lines with their top-left corner at the rectangle's, clipped to
// it; lines below the rectangle are not drawn.
void DrawLayout(canvas::TCanvas& canvas, const TRichCharacters& chars, const TRichLayout& layout,
                const canvas::TRect& rect);

} // namespace platform::richedit
