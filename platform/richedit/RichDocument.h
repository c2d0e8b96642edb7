#pragma once
// Formatted text: paragraphs, each with its alignment, made of runs of
// characters that share their attributes. A document always holds at least
// one paragraph; Normalize keeps runs non-empty and merges neighbours with
// equal attributes, so two documents with the same text and formatting
// compare equal however they were built.
//
// The characters of a document are numbered as an editor numbers them: each
// paragraph's characters, then one paragraph mark ("\r") between paragraphs.
// Inside a paragraph "\v" is a line break and "\t" a tab.
#include "platform/richedit/RichAttributes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::richedit {

struct TRichRun {
    std::string Text;
    TCharAttributes Attributes;
    bool operator==(const TRichRun&) const = default;
};

struct TRichParagraph {
    TParaAlignment Alignment = TParaAlignment::Left;
    std::vector<TRichRun> Runs;
    bool operator==(const TRichParagraph&) const = default;
};

constexpr char ParagraphMark = '\r';
constexpr char LineBreak = '\v';

// The characters of a document in one sequence, each with the index of its
// attributes; paragraph marks take the attributes of the character before
// them (the defaults at the start).
struct TRichCharacters {
    std::string Text;
    std::vector<std::uint32_t> AttributeIndex; // one per character
    std::vector<TCharAttributes> Attributes;   // distinct attributes
    std::vector<TParaAlignment> Alignments;    // one per paragraph
    std::vector<std::uint32_t> ParagraphOf;    // one per character

    const TCharAttributes& At(std::size_t i) const { return Attributes[AttributeIndex[i]]; }
};

class TRichDocument {
public:
    TRichDocument() : Paragraphs(1) {}

    std::vector<TRichParagraph> Paragraphs;

    // Plain text, lines in the given attributes; "\r\n", "\n" and "\r" each
    // end a paragraph.
    static TRichDocument FromPlainText(std::string_view text, const TCharAttributes& attributes);
    // The text without formatting, paragraphs joined by "\r\n".
    std::string PlainText() const;
    // Characters numbered with one paragraph mark between paragraphs.
    std::size_t Length() const;

    void Normalize();
    TRichCharacters Characters(const TCharAttributes& defaults) const;
    // Sets the alignment of every paragraph that holds a character of the
    // range [start, start + length), or the one at start when length is 0.
    void SetAlignment(std::size_t start, std::size_t length, TParaAlignment alignment);

    bool operator==(const TRichDocument&) const = default;
};

} // namespace platform::richedit
