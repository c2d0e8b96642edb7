/*
 * Keeps the document, the default font and the selection, and derives from them a character
 * sequence and a layout, each cached and dropped when content, alignment or default font change.
 * Edits go through SetDocument, which normalizes and then calls Changed. Changed clears both
 * caches before it clamps the selection, because the clamp reads the length from a freshly built
 * character sequence.
 */
#include "platform/richedit/RichEdit.h"

#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

#include <algorithm>

namespace platform::richedit {

TRichEdit::TRichEdit() {
    font_.SetName("Arial");
    // A change of the default font changes how the text is laid out.
    font_.OnChange = [this](canvas::TGraphicsObject&) {
        characters_.reset();
        layout_.reset();
    };
}

void TRichEdit::SetText(std::string_view text) {
    SetDocument(TRichDocument::FromPlainText(text, Defaults()));
}

std::string TRichEdit::SaveToStream() const {
    return PlainText ? Text() : WriteRtf(document_);
}

void TRichEdit::LoadFromStream(std::string_view data) {
    SetDocument(PlainText ? TRichDocument::FromPlainText(data, Defaults()) : ReadRichText(data, Defaults()));
}

void TRichEdit::SetDocument(TRichDocument document) {
    document.Normalize();
    document_ = std::move(document);
    Changed();
}

void TRichEdit::Changed() {
    characters_.reset();
    layout_.reset();
    const int length = GetTextLen();
    selStart_ = std::min(selStart_, length);
    // With selStart_ 10, selLength_ 5 and a new length of 12, the selection becomes 10 and 2.
    selLength_ = std::min(selLength_, length - selStart_);
    if (OnChange)
        OnChange(*this);
}

const TRichCharacters& TRichEdit::Characters() const {
    if (!characters_)
        characters_ = document_.Characters(Defaults());
    return *characters_;
}

void TRichEdit::SetSelStart(int value) {
    selStart_ = std::clamp(value, 0, GetTextLen());
    selLength_ = 0;
}

void TRichEdit::SetSelLength(int value) {
    selLength_ = std::clamp(value, 0, GetTextLen() - selStart_);
}

void TRichEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = GetTextLen();
}

TCharAttributes TRichEdit::SelAttributes() const {
    const auto& chars = Characters();
    if (chars.Text.empty())
        return chars.Attributes.front();
    // A caret at the very end, where no character is, reports the last character's attributes.
    return chars.At(std::min<std::size_t>(selStart_, chars.Text.size() - 1));
}

void TRichEdit::SetParaAlignment(TParaAlignment alignment) {
    document_.SetAlignment(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_),
                           alignment);
    // Alignments are copied into the cached characters, so both caches must go.
    characters_.reset();
    layout_.reset();
}

const TRichLayout& TRichEdit::Layout(int width) const {
    // A call with another width lays the text out again and replaces the layout kept for the
    // previous width.
    if (!layout_ || layoutWidth_ != width) {
        layout_ = LayoutText(Characters(), width);
        layoutWidth_ = width;
    }
    return *layout_;
}

void TRichEdit::FormatRange(canvas::TCanvas& canvas, const canvas::TRect& rect) const {
    DrawLayout(canvas, Characters(), Layout(rect.Width()), rect);
}

void TRichEdit::ReleaseFormatting() const {
    layout_.reset();
}

} // namespace platform::richedit
