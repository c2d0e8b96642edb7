/*
 * Draws a picture kept as its file's bytes, decoding it through the shared budget only when pixels
 * are needed. A TSource shared by every copy holds the bytes, the size and the decoder, and its
 * address is the budget's key, so its destructor forgets the pixels held for it. A vector target
 * gets the picture whole. A recording gets a raster-source pattern whose callbacks decode when it
 * is played back, and any other canvas has the pixels decoded and drawn at once.
 */
#include "platform/picture/DeferredPicture.h"

#include "core/Exception.h"
#include "platform/canvas/Metafile.h"
#include "platform/canvas/VectorTarget.h"
#include "platform/picture/DecodedPictures.h"

#include <cairo.h>
#include <cmath>
#include <new>
#include <string>

namespace platform::picture {
namespace {

// What a pattern drawing the picture keeps: a way to its pixels, not them.
using canvas::TPixelSource;

cairo_surface_t* AcquirePixels(cairo_pattern_t*, void* data, cairo_surface_t*, const cairo_rectangle_int_t*) {
    // Data is null on a pattern whose CopySource could not copy it, and then there is no surface
    // to paint.
    if (data == nullptr)
        return nullptr;
    // The try keeps any exception, a decoding failure included, from crossing cairo's C callbacks.
    try {
        // The surface outlives the pixels' release from the budget for as
        // long as cairo paints with it.
        const auto pixels = (*static_cast<const TPixelSource*>(data))();
        // The extra reference keeps the surface alive while cairo paints, even if the budget
        // evicts the bitmap; ReleasePixels drops it.
        return cairo_surface_reference(pixels->Surface());
    } catch (...) {
        return nullptr; // the target fails as on a lack of memory
    }
}

void ReleasePixels(cairo_pattern_t*, void*, cairo_surface_t* surface) {
    cairo_surface_destroy(surface);
}

void FinishSource(cairo_pattern_t*, void* data) {
    // Takes back ownership of the source made in Draw or CopySource and deletes it.
    std::unique_ptr<TPixelSource>(static_cast<TPixelSource*>(data));
}

// A copy of the pattern (a recording keeps one) keeps its own way to the pixels.
cairo_status_t CopySource(cairo_pattern_t* pattern, void* data, const cairo_pattern_t*) {
    // Cleared first, so that a copy that fails does not hold the original's pointer, which would
    // then be deleted twice.
    cairo_raster_source_pattern_set_callback_data(pattern, nullptr);
    if (data == nullptr)
        return CAIRO_STATUS_SUCCESS;
    try {
        cairo_raster_source_pattern_set_callback_data(
            pattern, std::make_unique<TPixelSource>(*static_cast<const TPixelSource*>(data)).release());
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

} // namespace

TDeferredPicture::TDeferredPicture(std::string_view data, int width, int height, TDecoder decoder,
                                   bool scalable) {
    const std::size_t bytes = DecodedBytes(width, height);
    const std::size_t budget = TDecodedPictures::Process()->Budget();
    // Refused if its full-size pixels alone exceed the budget; the message gives both sizes in
    // megabytes, shifted right by 20.
    if (bytes > budget)
        throw core::ReadError("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels refused: its " + std::to_string(bytes >> 20) +
                              " MB of pixels exceed the " + std::to_string(budget >> 20) +
                              " MB held for pictures");
    source_ = std::make_shared<const TSource>(data, width, height, decoder, scalable);
}

TDeferredPicture::TSource::TSource(std::string_view data, int width, int height, TDecoder decoder,
                                   bool scalable)
    : Data(data), Width(width), Height(height), Decoder(decoder), Scalable(scalable),
      Budget(TDecodedPictures::Process()) {}

TDeferredPicture::TSource::~TSource() {
    // Removes the budget's entries keyed by this TSource's address, which happens once the last
    // copy or pattern holding it goes.
    Budget->Forget(this);
}

void TDeferredPicture::Draw(canvas::TCanvas& canvas, const canvas::TRect& rect) const {
    if (source_->Width <= 0 || source_->Height <= 0)
        return;
    if (canvas::TVectorTarget* target = canvas.VectorTarget()) {
        target->DeferredImage(Source(), rect, canvas.CurrentMatrix());
        return;
    }
    const int eighths = EighthsFor(canvas, rect);
    // Drawn at once where it is not recorded, so that a failure to decode
    // passes on to the one drawing.
    if (cairo_surface_get_type(cairo_get_target(canvas.Handle())) != CAIRO_SURFACE_TYPE_RECORDING) {
        Decoded(*source_, eighths)->Draw(canvas, rect);
        return;
    }
    auto pixels =
        std::make_unique<TPixelSource>([source = source_, eighths] { return Decoded(*source, eighths); });
    const canvas::TSize size = ScaledSize(source_->Width, source_->Height, eighths);
    cairo_pattern_t* pattern =
        cairo_pattern_create_raster_source(pixels.release(), CAIRO_CONTENT_COLOR_ALPHA, size.Cx, size.Cy);
    cairo_raster_source_pattern_set_acquire(pattern, AcquirePixels, ReleasePixels);
    cairo_raster_source_pattern_set_copy(pattern, CopySource);
    cairo_raster_source_pattern_set_finish(pattern, FinishSource);
    canvas::PaintImagePattern(canvas, pattern, size.Cx, size.Cy, rect);
    // Drops this function's reference to the pattern; what was painted keeps its own.
    cairo_pattern_destroy(pattern);
}

int TDeferredPicture::EighthsFor(const canvas::TCanvas& canvas, const canvas::TRect& rect) const {
    if (!source_->Scalable)
        return TDecodedPictures::kWhole;
    double shown = 1;
    if (cairo_surface_get_type(cairo_get_target(canvas.Handle())) == CAIRO_SURFACE_TYPE_RECORDING) {
        const auto* metafile = dynamic_cast<const canvas::TMetafileCanvas*>(&canvas);
        // Only a metafile canvas knows the scale it is shown at; any other recording gives 0 and
        // so gets the whole picture.
        shown = metafile != nullptr ? metafile->ShownScale() : 0;
    }
    // Written negated, so that NaN also falls back to the whole picture.
    if (!(shown > 0))
        return TDecodedPictures::kWhole;
    const canvas::TXForm m = canvas.CurrentMatrix();
    // Each side is scaled by the length of the matrix's vector for that axis, so a rotation does
    // not shrink it.
    const double wide = std::abs(rect.Width()) * std::hypot(m.M11, m.M12) * shown;
    const double high = std::abs(rect.Height()) * std::hypot(m.M21, m.M22) * shown;
    // For example, 800 x 600 shown over 250 x 150 device pixels: 1 eighth gives 100 x 75 and 2
    // give 200 x 150 (too narrow), while 3 give 300 x 225, which covers it.
    for (int eighths = 1; eighths < TDecodedPictures::kWhole; ++eighths) {
        const canvas::TSize size = ScaledSize(source_->Width, source_->Height, eighths);
        if (size.Cx >= wide && size.Cy >= high)
            return eighths;
    }
    return TDecodedPictures::kWhole;
}

canvas::TPictureSource TDeferredPicture::Source() const {
    canvas::TPictureSource source;
    source.Pixels = [source = source_] { return Decoded(*source, TDecodedPictures::kWhole); };
    source.Identity = source_;
    // Only an undamaged JPEG is passed on as its file; every other picture goes as pixels.
    if (ClassName() == "TJPEGImage" && Damage().empty())
        source.Jpeg = source_->Data;
    return source;
}

std::shared_ptr<const canvas::TBitmap> TDeferredPicture::Pixels() const {
    return Decoded(*source_, TDecodedPictures::kWhole);
}

std::shared_ptr<const canvas::TBitmap> TDeferredPicture::Decoded(const TSource& source, int eighths) {
    const canvas::TSize size = ScaledSize(source.Width, source.Height, eighths);
    // Keyed by the source's address, as ~TSource expects when it calls Forget. The decoder runs
    // inside Pixels before it returns, so capturing the source by reference holds.
    return source.Budget->Pixels(&source, eighths, DecodedBytes(size.Cx, size.Cy),
                                 [&source, eighths] { return source.Decoder(source.Data, eighths); });
}

canvas::TSize ScaledSize(int width, int height, int eighths) {
    // As the JPEG library rounds: up.
    const auto side = [eighths](int whole) {
        // Rounds up, in long long so the product cannot overflow; for example, 1001 at 1 eighth
        // gives (1001 + 7) / 8 = 126.
        return static_cast<int>((static_cast<long long>(whole) * eighths + 7) / 8);
    };
    return {side(width), side(height)};
}

} // namespace platform::picture
