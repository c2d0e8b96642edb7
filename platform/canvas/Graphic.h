#pragma once
// The base of everything a canvas can draw whole: bitmaps, metafiles and the
// pictures of platform/picture.
#include "platform/canvas/Types.h"

#include <memory>
#include <string>

namespace platform::canvas {

class TCanvas;

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // The class name the streamed picture form carries ("TBitmap", ...).
    virtual std::string ClassName() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // Draws the graphic stretched over the rectangle.
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;
};

} // namespace platform::canvas
