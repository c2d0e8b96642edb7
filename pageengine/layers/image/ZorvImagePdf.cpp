// The image layer in PDF: its own picture added at every call, a shared
// picture once per file and selected again by its id. The picture's pixels
// go to the PDF as they are held, without a file copy between; the PDF
// document compresses them once for the process.
#include "pageengine/FailureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/image/ZorvImage.h"

#include <cmath>
#include <exception>
#include <numbers>

namespace pageengine {

namespace {

int AddPicture(platform::pdf::PdfDocument& pdf, const platform::picture::TPicture& picture) {
    const int id = pdf.AddPicture(*picture.Graphic());
    // Drawing on would repeat whichever picture was selected before.
    if (id == 0)
        throw core::Exception("The picture cannot be written into the PDF");
    return id;
}

} // namespace

bool TZorvImage::SelectPdfImage() {
    auto& pdf = *ZorvPaintBox->PdfDocument;
    if (ownPicture_ && ownPicture_->Graphic()) {
        AddPicture(pdf, *ownPicture_);
        return true;
    }
    if (!ValidResourceIndex())
        return false;
    TZorvResource& shared = ZorvPaintBox->Resources.Items(ResourceIndex);
    if (shared.PdfImageId > 0) {
        pdf.SelectImage(shared.PdfImageId);
        return true;
    }
    if (shared.Graphic() == nullptr)
        return false;
    shared.PdfImageId = AddPicture(pdf, shared);
    return true;
}

void TZorvImage::PDF() {
    auto& pdf = *ZorvPaintBox->PdfDocument;
    pdf.SetTransparency(Transparency);
    try {
        if (SelectPdfImage()) {
            const double width = Location.Right - Location.Left;
            const double height = Location.Bottom - Location.Top;
            if (Angle == 0) {
                pdf.DrawImage(Location.Left, Location.Top, width, height);
            } else {
                // The anchor is the picture's bottom-left corner after turning
                // counter-clockwise about its top-left corner.
                const double a = Angle * std::numbers::pi / 180;
                pdf.DrawRotatedImage(Angle, Location.Left + height * std::sin(a),
                                     Location.Top + height * std::cos(a), width, height);
            }
        }
    } catch (const std::exception& failure) {
        ZorvPaintBox->DoError("0020 " + FailureText(failure));
    }
    pdf.SetTransparency(0);
}

} // namespace pageengine
