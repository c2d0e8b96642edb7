#pragma once
// The rich-edit control: formatted text with a default font, a selection,
// a plain-text mode, RTF in and out, a change notification and the
// formatting of its text into a rectangle of any canvas. It has no window;
// it only holds, lays out and draws its text.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Font.h"
#include "platform/richedit/RichDocument.h"
#include "platform/richedit/RichLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::richedit {

class TRichEdit {
public:
    TRichEdit();
    TRichEdit(const TRichEdit&) = delete;
    TRichEdit& operator=(const TRichEdit&) = delete;

    // Fired after every change of the content.
    std::function<void(TRichEdit& sender)> OnChange;

    // The default font: plain text takes its attributes, and RTF text its
    // font name when the RTF names none.
    const canvas::TFont& Font() const { return font_; }
    void SetFont(const canvas::TFont& font) { font_.Assign(font); }

    // While set, text is read and written without formatting.
    bool PlainText = false;

    // The text without formatting, paragraphs joined by "\r\n".
    std::string Text() const { return document_.PlainText(); }
    // The whole content becomes this text in the default font.
    void SetText(std::string_view text);
    // Characters, one paragraph mark counted between paragraphs.
    int GetTextLen() const { return static_cast<int>(Characters().Text.size()); }

    // The content as RTF, or as plain text in plain-text mode.
    std::string SaveToStream() const;
    // RTF, or plain text when the data holds no RTF or in plain-text mode.
    void LoadFromStream(std::string_view data);

    const TRichDocument& Document() const { return document_; }
    void SetDocument(TRichDocument document);

    // Every character with its attributes, paragraph marks included.
    const TRichCharacters& Characters() const;

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelStart(int value);
    void SetSelLength(int value);
    void SelectAll();
    // The attributes of the selection's first character (the default
    // font's when the text is empty).
    TCharAttributes SelAttributes() const;
    // The alignment of the paragraphs the selection touches.
    void SetParaAlignment(TParaAlignment alignment);

    // The text laid out within width pixels.
    const TRichLayout& Layout(int width) const;
    // Lays the text out within the rectangle's width and draws it there.
    void FormatRange(canvas::TCanvas& canvas, const canvas::TRect& rect) const;
    // Releases the formatting kept from the last FormatRange or Layout.
    void ReleaseFormatting() const;

private:
    void Changed();
    TCharAttributes Defaults() const { return AttributesOfFont(font_); }

    canvas::TFont font_;
    TRichDocument document_;
    int selStart_ = 0;
    int selLength_ = 0;
    // Derived from the content; rebuilt when asked after a change.
    mutable std::optional<TRichCharacters> characters_;
    mutable std::optional<TRichLayout> layout_;
    mutable int layoutWidth_ = 0;
};

} // namespace platform::richedit
