/*
 * Splits text into paragraphs at line breaks. Each paragraph's words are packed greedily into
 * lines no wider than the width, adding up measured widths rather than measuring whole lines
 * again. A word too wide even for an empty line is cut into heads that fit, one to a line.
 */
#include "platform/pdf/TextWrap.h"

namespace platform::pdf {
namespace {

// Only the space separates words, so tabs stay inside them; "  a  b " gives a and b.
std::vector<std::string> SplitWords(std::string_view paragraph) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < paragraph.size()) {
        while (start < paragraph.size() && paragraph[start] == ' ')
            ++start;
        auto end = paragraph.find(' ', start);
        if (end == std::string_view::npos)
            end = paragraph.size();
        if (end > start)
            words.emplace_back(paragraph.substr(start, end - start));
        start = end;
    }
    return words;
}

// Cuts off the longest head of word that fits, at least one character.
std::string TakeFittingHead(std::string& word, double width,
                            const std::function<double(std::string_view)>& measure) {
    // The first byte is taken whatever its width, so a line always makes progress. Widths are
    // measured one byte at a time.
    std::size_t length = 1;
    double used = measure(std::string_view(word).substr(0, 1));
    while (length < word.size()) {
        const double next = used + measure(std::string_view(word).substr(length, 1));
        if (next > width)
            break;
        used = next;
        ++length;
    }
    std::string head = word.substr(0, length);
    word.erase(0, length);
    return head;
}

// Widths add up (text is measured without kerning), so a line's width grows
// word by word and long texts wrap in linear time.
void WrapParagraph(std::string_view paragraph, double width,
                   const std::function<double(std::string_view)>& measure, std::vector<WrappedLine>& lines) {
    const double blank = measure(" ");
    WrappedLine line;
    double lineWidth = 0;
    const auto endLine = [&] {
        lines.push_back(std::move(line));
        line = {};
        lineWidth = 0;
    };
    for (auto word : SplitWords(paragraph)) {
        while (!word.empty()) {
            const double wordWidth = measure(word);
            const double needed = line.Words.empty() ? wordWidth : lineWidth + blank + wordWidth;
            if (needed <= width) {
                line.Words.push_back(std::move(word));
                lineWidth = needed;
                break;
            }
            // The word goes back round the loop on a fresh line before any splitting.
            if (!line.Words.empty()) {
                endLine();
                continue;
            }
            line.Words.push_back(TakeFittingHead(word, width, measure));
            if (!word.empty())
                endLine();
            else
                lineWidth = measure(line.Words.back());
        }
    }
    // Pushed even when empty, so an empty paragraph, or empty text, gives one empty line.
    lines.push_back(std::move(line));
}

} // namespace

std::string WrappedLine::Joined() const {
    std::string text;
    for (const auto& word : Words) {
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

std::vector<WrappedLine> WrapText(std::string_view text, double width,
                                  const std::function<double(std::string_view)>& measure) {
    std::vector<WrappedLine> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find_first_of("\r\n", start);
        WrapParagraph(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
            measure, lines);
        if (end == std::string_view::npos)
            break;
        // CR followed by LF counts as one break, so a, CR LF, LF, b gives the lines a, an empty
        // line and b.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace platform::pdf
