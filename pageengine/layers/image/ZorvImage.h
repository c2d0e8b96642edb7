#pragma once
// The image layer: a picture of its own or one of the document's shared
// pictures, named by index, stretched into the layer's rectangle, turned by
// Angle or blended with the layers beneath it by Transparency.
#include "pageengine/layers/CustomZorvGraphic.h"
#include "platform/canvas/Bitmap.h"
#include "platform/picture/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pageengine {

class TZorvImage : public TCustomZorvGraphic {
public:
    TZorvImage(TZorvPaintBox& owner, int pageIndex);

    // Upper-case extension, with its dot, of the file LoadFromFile read last.
    std::string FileExt;
    // The shared picture shown; -1 for none.
    std::int32_t ResourceIndex = -1;
    // 0 (opaque) to 100: how much of what lies beneath shows through.
    std::int32_t Transparency = 0;

    // The shared picture at a valid ResourceIndex, else the own picture
    // (null for none).
    const platform::picture::TPicture* Picture() const;
    // The picture painting and PDF use: the own picture first, else the
    // shared one at a valid index (null for none).
    const platform::picture::TPicture* ShownPicture() const;
    platform::picture::TPicture* OwnPicture() const { return ownPicture_.get(); }
    void SetOwnPicture(std::unique_ptr<platform::picture::TPicture> picture) {
        ownPicture_ = std::move(picture);
    }
    int ImageWidth() const;
    int ImageHeight() const;

    // A file that does not exist changes nothing. Otherwise the file becomes
    // the own picture and the layer takes its size from the top-left corner;
    // a file that cannot be read fails, leaving an empty own picture and the
    // location unchanged.
    void LoadFromFile(const std::string& fileName);
    // Drops the own picture (ResourceIndex -1); then, for an index below the
    // number of shared pictures, shows that one at its own size.
    void LoadFromResource(int index);
    // The picture text of the shown picture, and the own picture from it;
    // a text that does not read fails and leaves the layer without one.
    std::string ImageToText() const;
    void TextToImage(const std::string& text);

    // The two rectangles overlap (a common area, both sides strictly).
    bool IntersectLocation(const TCustomZorvGraphic& layer) const;
    // The blend of the transparent drawing: every colour byte of dest is
    // (background x a + picture x (256 - a)) >> 8 with a = Transparency / 100
    // x 256 rounded; dest takes the background's size.
    void BlendTransparent(platform::canvas::TBitmap& background, platform::canvas::TBitmap& picture,
                          platform::canvas::TBitmap& dest) const;

    void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) override;
    void PDF() override;
    std::optional<TLayerKind> Kind() const override;
    void SaveToStream(TDocumentWriter& stream) override;
    void LoadFromStream(int version, TDocumentReader& stream) override;
    bool PtInLayer(int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // Copies keep the source's size and shared picture index but start
    // unturned and opaque.
    TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) override;
    // A copy without own picture gets a copy of the source's shared picture
    // in owner's shared pictures.
    TCustomZorvGraphic* CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix, int pageIndex,
                                         double dx, double dy, double angle) override;

protected:
    bool ValidResourceIndex() const;
    // The image layer's own fields onto a copy: FileExt, ResourceIndex and a
    // copy of the own picture.
    void CopyImageInto(TZorvImage& target) const;

private:
    void PaintOpaque(platform::canvas::TCanvas& canvas, double l, double t, double r, double b);
    void PaintTransparent(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop, double l,
                          double t, double r, double b);
    // Selects the shown picture as the PDF's image; false without picture.
    bool SelectPdfImage();

    std::unique_ptr<platform::picture::TPicture> ownPicture_;
};

// Draws a picture stretched over a w x h box (w, h the box's rounded size)
// and turned counter-clockwise by angle degrees about the box's top-left
// corner (l, t), as the turned bitmap's bounding box. What the picture leaves
// uncovered (a transparent colour, the corners of the box) shows what it is
// drawn over.
void DrawTurnedPicture(platform::canvas::TCanvas& canvas, const platform::canvas::TGraphic& picture, double l,
                       double t, double r, double b, double angle);

} // namespace pageengine
