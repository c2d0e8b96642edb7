#pragma once
// The rotated-picture stand-in: a bitmap turned counter-clockwise by an angle
// about its centre, on a bitmap as large as the turned picture's bounding box.
// Quarter turns move pixels exactly; other angles sample the nearest source
// pixel. A 32-bit picture keeps its coverage, and the corners the turned
// picture leaves are uncovered, so what it is drawn over shows through them;
// any other picture turns to 24 bits with white corners.
#include "platform/canvas/Bitmap.h"

namespace platform::canvas {

class TRotateImage {
public:
    // The picture to turn (copied); a picture of no size turns to none.
    void SetPicture(const TBitmap& picture) { picture_ = picture; }
    const TBitmap& Picture() const { return picture_; }
    // Degrees, counter-clockwise as seen on the page.
    double Angle() const { return angle_; }
    void SetAngle(double value) { angle_ = value; }

    // The turned picture: 32 bits per pixel for a 32-bit picture, else 24.
    TBitmap RotatedBitmap() const;

private:
    TBitmap picture_;
    double angle_ = 0;
};

// A 32-bit bitmap of that size with no pixel covered: what is drawn on it
// alone covers, and what it is drawn over shows through the rest.
TBitmap UncoveredBitmap(int width, int height);

// The size of the bounding box of a width x height picture turned by an angle.
TSize RotatedSize(int width, int height, double angleDegrees);

} // namespace platform::canvas
