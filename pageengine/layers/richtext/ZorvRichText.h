#pragma once
// The rich-text layer: formatted text (several fonts, sizes, colours and
// styles) in a rectangle of a page, wrapped at the layer's width. The text
// lives in the layer's own rich-edit control; the layer is as high as its
// text, measured again after every change of it, and painting and PDF
// output follow the same lines.
#include "pageengine/layers/CustomZorvGraphic.h"
#include "platform/richedit/RichEdit.h"

#include <string>
#include <string_view>

namespace pageengine {

class TZorvRichText : public TCustomZorvGraphic {
public:
    TZorvRichText(TZorvPaintBox& owner, int pageIndex);
    ~TZorvRichText() override;

    // Holds the formatted text; its font is the default of plain text.
    platform::richedit::TRichEdit Editor;
    // Measuring and PDF output work only while set.
    bool MeasureFlag = true;
    // Painting first justifies every paragraph while set.
    bool JustifyFlag = false;
    // A free value for scripts.
    int DataSetIndex = -1;

    // Stored for scripts; neither painting nor PDF output reads it.
    int Dilatation() const { return dilatation_; }
    void SetDilatation(int value) { dilatation_ = value; }

    // The text without formatting, paragraphs joined by "\r\n".
    std::string Text() const { return Editor.Text(); }
    // The whole content becomes this plain text in the editor's font.
    void SetText(const std::string& value);
    // The content as RTF, as document files store it.
    std::string GetRTF() const;
    // The content from RTF, or from plain text when the data holds no RTF.
    void LoadRTF(std::string_view data);

    // Makes the layer as high as its text (Bottom follows; Left, Top and
    // Right stay); failures report "0022 " and leave Bottom as it was.
    void MeasureText();
    // Draws the text into a rectangle of a canvas; failures report "0023 ".
    void RenderRichText(platform::canvas::TCanvas& canvas, const TLocation& rect);
    // Justifies the paragraphs of the editor's selection, or all of them.
    void JustifyText(bool all);

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override;
    // Each word with the separator after it as a run of its own, at the
    // place and in the width painting gives it; failures report "0021 ".
    void PDF() override;
    // Strictly inside the layer's rectangle in view coordinates.
    bool PtInLayer(int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override;
    // The record in the binary document files: location, name and the
    // content as RTF.
    std::optional<TLayerKind> Kind() const override;
    void SaveToStream(TDocumentWriter& stream) override;
    void LoadFromStream(int version, TDocumentReader& stream) override;

    // The width the text is laid out in: the layer's, in whole pixels.
    int TextAreaWidth() const;

private:
    // Writes one run into the owner's PDF document with its baseline's
    // start at (x, y), stretched to width.
    void PDFTextRun(const std::string& text, int width, double x, double y,
                    const platform::richedit::TCharAttributes& attributes);
    // The layer's font takes attributes without resizing the layer.
    void TakeAttributes(const platform::richedit::TCharAttributes& attributes, bool withColor);

    int dilatation_ = 0;
};

} // namespace pageengine
