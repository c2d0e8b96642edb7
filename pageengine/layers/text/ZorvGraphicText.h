#pragma once
// The text layer: one line of text in a rectangle of a page, stretched by
// Dilatation, turned by Angle, aligned left, right or centred or justified
// over the width, and cut from its end when it is too wide.
#include "pageengine/layers/CustomZorvGraphic.h"

#include <string>
#include <utility>

namespace pageengine {

class TZorvGraphicText : public TCustomZorvGraphic {
public:
    static constexpr unsigned char taLeft = 0;
    static constexpr unsigned char taRight = 1;
    static constexpr unsigned char taCenter = 2;
    static constexpr unsigned char taJustify = 3;

    TZorvGraphicText(TZorvPaintBox& owner, int pageIndex);

    // The stored text, trimmed (codes 0 to 32 at both ends) when TrimText is
    // set, then with every blank turned into "0" when FillWithZero is set.
    std::string Text() const;
    // Stores the value unchanged.
    void SetText(std::string value) { text_ = std::move(value); }
    const std::string& StoredText() const { return text_; }
    int Dilatation() const { return dilatation_; }
    void SetDilatation(int value) { dilatation_ = value; }

    unsigned char Alignment = taLeft;
    int DataSetIndex = -1;
    bool TrimText = false;
    bool FillWithZero = false;
    // The detail row type the conversion engine made the layer for.
    int ExportNumber = 0;

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override;
    void PDF() override;
    std::optional<TLayerKind> Kind() const override;
    void SaveToStream(TDocumentWriter& stream) override;
    void LoadFromStream(int version, TDocumentReader& stream) override;
    // The point, in view coordinates, turned back by the angle about the
    // rectangle's top-left corner lies strictly inside the rectangle.
    bool PtInLayer(int x, int y) override;
    // Turned text may leave its rectangle, so the view never culls it.
    bool DrawsBeyondLocation() const override { return Angle > 0; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override;
    // A copy whose top-left corner is turned counter-clockwise by angle
    // degrees about the page origin and moved by dx, dy.
    TCustomZorvGraphic* CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix, int pageIndex,
                                         double dx, double dy, double angle) override;

private:
    // The text layer's own fields onto a copy.
    void CopyInto(TZorvGraphicText& target) const;

    std::string text_;
    int dilatation_ = 0;
};

} // namespace pageengine
