/*
 * Converts formatted text to and from plain text, and into the flat character sequence that layout
 * and selection work on. FromPlainText and PlainText map line ends to paragraphs and back, and
 * Normalize brings runs to one canonical form. Characters and Length number characters the same
 * way, with one mark between paragraphs, so a position taken from one fits the other. SetAlignment
 * walks that same numbering to find the paragraphs a range touches.
 */
#include "platform/richedit/RichDocument.h"

#include <algorithm>

namespace platform::richedit {

TRichDocument TRichDocument::FromPlainText(std::string_view text, const TCharAttributes& attributes) {
    TRichDocument document;
    std::string line;
    // A line with no characters keeps no run, so an empty line gives a paragraph whose Runs is
    // empty.
    const auto endParagraph = [&] {
        if (!line.empty())
            document.Paragraphs.back().Runs.push_back({line, attributes});
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            // "\r\n" counts as one line end, so "a\r\nb\n" gives three paragraphs: "a", "b" and an
            // empty last one.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endParagraph();
            document.Paragraphs.emplace_back();
        } else {
            line += ch;
        }
    }
    endParagraph();
    return document;
}

std::string TRichDocument::PlainText() const {
    std::string text;
    for (std::size_t p = 0; p < Paragraphs.size(); ++p) {
        if (p > 0)
            text += "\r\n";
        for (const auto& run : Paragraphs[p].Runs)
            text += run.Text;
    }
    return text;
}

std::size_t TRichDocument::Length() const {
    // One mark sits between each pair of paragraphs, so paragraphs "ab" and "cd" have length 5,
    // the size of Characters().Text.
    std::size_t length = Paragraphs.empty() ? 0 : Paragraphs.size() - 1;
    for (const auto& paragraph : Paragraphs)
        for (const auto& run : paragraph.Runs)
            length += run.Text.size();
    return length;
}

void TRichDocument::Normalize() {
    if (Paragraphs.empty())
        Paragraphs.emplace_back();
    for (auto& paragraph : Paragraphs) {
        std::vector<TRichRun> runs;
        for (auto& run : paragraph.Runs) {
            if (run.Text.empty())
                continue;
            if (!runs.empty() && runs.back().Attributes == run.Attributes)
                runs.back().Text += run.Text;
            else
                runs.push_back(std::move(run));
        }
        paragraph.Runs = std::move(runs);
    }
}

TRichCharacters TRichDocument::Characters(const TCharAttributes& defaults) const {
    TRichCharacters chars;
    // The defaults take index 0, so a mark before any run, as after an empty first paragraph, has
    // attributes to point at.
    chars.Attributes.push_back(defaults);
    const auto indexOf = [&](const TCharAttributes& attributes) -> std::uint32_t {
        // Documents hold few distinct attributes; the last one is the usual hit.
        for (std::size_t i = chars.Attributes.size(); i-- > 0;)
            if (chars.Attributes[i] == attributes)
                return static_cast<std::uint32_t>(i);
        chars.Attributes.push_back(attributes);
        return static_cast<std::uint32_t>(chars.Attributes.size() - 1);
    };
    const std::size_t length = Length();
    chars.Text.reserve(length);
    chars.AttributeIndex.reserve(length);
    chars.ParagraphOf.reserve(length);
    // last carries over paragraphs, so the mark after an empty paragraph takes the attributes of
    // the character before it.
    std::uint32_t last = 0;
    for (std::size_t p = 0; p < Paragraphs.size(); ++p) {
        const auto& paragraph = Paragraphs[p];
        chars.Alignments.push_back(paragraph.Alignment);
        if (p > 0) {
            chars.Text += ParagraphMark;
            chars.AttributeIndex.push_back(last);
            chars.ParagraphOf.push_back(static_cast<std::uint32_t>(p - 1));
        }
        for (const auto& run : paragraph.Runs) {
            last = indexOf(run.Attributes);
            chars.Text += run.Text;
            chars.AttributeIndex.insert(chars.AttributeIndex.end(), run.Text.size(), last);
            chars.ParagraphOf.insert(chars.ParagraphOf.end(), run.Text.size(), static_cast<std::uint32_t>(p));
        }
    }
    return chars;
}

void TRichDocument::SetAlignment(std::size_t start, std::size_t length, TParaAlignment alignment) {
    // Paragraph "ab" spans 0 to 2 with its mark and "cd" spans 3 to 5. Start 2 with length 0 gives
    // end 3 and touches only the first; length 2 gives end 4 and touches both.
    const std::size_t end = start + std::max<std::size_t>(length, 1);
    std::size_t at = 0;
    for (auto& paragraph : Paragraphs) {
        std::size_t size = 0;
        for (const auto& run : paragraph.Runs)
            size += run.Text.size();
        // The paragraph's characters and its mark: [at, at + size].
        if (at < end && start <= at + size)
            paragraph.Alignment = alignment;
        at += size + 1;
    }
}

} // namespace platform::richedit
