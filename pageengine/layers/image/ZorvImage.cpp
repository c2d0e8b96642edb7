/*
 * The image layer shows either its own picture or one shared in the document's resource list,
 * chosen by ResourceIndex, where -1 means none. Picture prefers the shared one, while ShownPicture
 * prefers an own picture that holds a graphic, and the sizes come from the own picture first.
 * Loading from a file or a resource resizes the layer to the picture. Clones copy the own picture
 * and the index, and a transformed clone of a resource-backed source adds that picture to the
 * target document's resources.
 */
#include "pageengine/layers/image/ZorvImage.h"

#include "core/Text.h"
#include "core/Win1252.h"
#include "pageengine/PictureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/LayerClone.h"
#include "pageengine/layers/LayerKinds.h"
#include "pageengine/layers/LayerMouse.h"
#include "platform/system/FileNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pageengine {

using platform::picture::TPicture;

TZorvImage::TZorvImage(TZorvPaintBox& owner, int pageIndex) : TCustomZorvGraphic(owner, pageIndex) {}

bool TZorvImage::ValidResourceIndex() const {
    // Valid only from 0 up to one below the document's resource count.
    return ResourceIndex >= 0 && ResourceIndex < ZorvPaintBox->ResourceCount();
}

const TPicture* TZorvImage::Picture() const {
    // The shared picture wins over an own picture here.
    if (ValidResourceIndex())
        return &ZorvPaintBox->Resources.Items(ResourceIndex);
    return ownPicture_.get();
}

const TPicture* TZorvImage::ShownPicture() const {
    // An own picture counts only when it holds a graphic, such as the barcode's bitmap.
    if (ownPicture_ && ownPicture_->Graphic())
        return ownPicture_.get();
    if (ValidResourceIndex())
        return &ZorvPaintBox->Resources.Items(ResourceIndex);
    return nullptr;
}

int TZorvImage::ImageWidth() const {
    // An own picture gives the size even when it holds no graphic.
    if (ownPicture_)
        return ownPicture_->Width();
    return ValidResourceIndex() ? ZorvPaintBox->Resources.Items(ResourceIndex).Width() : 0;
}

int TZorvImage::ImageHeight() const {
    if (ownPicture_)
        return ownPicture_->Height();
    return ValidResourceIndex() ? ZorvPaintBox->Resources.Items(ResourceIndex).Height() : 0;
}

void TZorvImage::LoadFromFile(const std::string& fileName) {
    const std::filesystem::path path(platform::system::NameToDisk(fileName));
    std::error_code error;
    // Passing an error_code means a failed check returns here instead of throwing, and a missing
    // file leaves the layer unchanged.
    if (!std::filesystem::exists(path, error))
        return;
    // The extension includes its dot, so "photo.png" gives ".PNG".
    FileExt = core::UpperCase(core::Utf8ToWin1252(path.extension().string()));
    ownPicture_ = std::make_unique<TPicture>();
    ownPicture_->LoadFromFile(path.string());
    TLocation location = Location;
    // The layer takes the picture's size and keeps its top-left corner: a 200 x 100 picture at
    // (10, 10) ends at Right 210, Bottom 110.
    location.Bottom = location.Top + ownPicture_->Height();
    location.Right = location.Left + ownPicture_->Width();
    SetLocation(location);
}

void TZorvImage::LoadFromResource(int index) {
    // ResourceIndex is cleared only when an own picture was dropped.
    if (ownPicture_) {
        ownPicture_.reset();
        ResourceIndex = -1;
    }
    // An index at or past the count returns here, after any own picture has already been dropped.
    if (index >= ZorvPaintBox->ResourceCount())
        return;
    ResourceIndex = index;
    // A negative index fails here with the list's index error.
    const TPicture& shared = ZorvPaintBox->Resources.Items(index);
    TLocation location = Location;
    location.Bottom = location.Top + shared.Height();
    location.Right = location.Left + shared.Width();
    SetLocation(location);
}

std::string TZorvImage::ImageToText() const {
    // The own picture goes first here, the opposite of Picture's order.
    return PictureToText(ownPicture_ ? ownPicture_.get() : Picture());
}

void TZorvImage::TextToImage(const std::string& text) {
    // The old picture goes first: a text that does not read leaves none.
    ownPicture_.reset();
    ownPicture_ = TextToPicture(text);
}

bool TZorvImage::IntersectLocation(const TCustomZorvGraphic& layer) const {
    const TLocation& other = layer.Location;
    const double left = std::max(other.Left, Location.Left);
    const double top = std::max(other.Top, Location.Top);
    const double right = std::min(other.Right, Location.Right);
    const double bottom = std::min(other.Bottom, Location.Bottom);
    // Rectangles that only touch do not intersect: a Right of 50 against a Left of 50 gives right
    // equal to left, so the result is false.
    return right > left && bottom > top;
}

bool TZorvImage::PtInLayer(int x, int y) {
    return PtInScreenRect(*this, x, y);
}

void TZorvImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The base handler runs before the selection changes.
    TCustomZorvGraphic::MouseDown(button, shift, x, y);
    SelectOnMouseDown(*this, shift);
}

// The index is copied as a plain number, so in the target it refers to the target document's
// resource list.
void TZorvImage::CopyImageInto(TZorvImage& target) const {
    target.FileExt = FileExt;
    target.ResourceIndex = ResourceIndex;
    if (ownPicture_)
        target.ownPicture_ = std::make_unique<TPicture>(*ownPicture_);
}

TCustomZorvGraphic* TZorvImage::Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex) {
    // Copies the same fields as the barcode clone does, through CopyCloneFields.
    auto& copy = NewLayer<TZorvImage>(owner, pageIndex);
    CopyCloneFields(*this, copy);
    copy.Name = name.empty() ? Name : name;
    CopyImageInto(copy);
    return &copy;
}

TCustomZorvGraphic* TZorvImage::CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix,
                                                 int pageIndex, double dx, double dy, double angle) {
    // The shared picture is looked up first: a source without any picture
    // fails with the list's index error and leaves no half-made copy.
    const TPicture* shared = ownPicture_ ? nullptr : &ZorvPaintBox->Resources.Items(ResourceIndex);
    auto& copy = NewLayer<TZorvImage>(owner, pageIndex);
    CopyCloneFields(*this, copy);
    copy.Name = namePrefix + Name;
    copy.SetLocation(TransformedLocation(*this, dx, dy, angle));
    // The turns add up, as in the barcode clone.
    copy.Angle = static_cast<float>(Angle + angle);
    CopyImageInto(copy);
    if (shared)
        copy.ResourceIndex = owner.AddResourceFromPicture(*shared);
    return &copy;
}

std::optional<TLayerKind> TZorvImage::Kind() const {
    return TLayerKind::Image;
}

} // namespace pageengine
