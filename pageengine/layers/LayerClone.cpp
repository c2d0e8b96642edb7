/*
 * Copies the fields every layer copy takes over from its source, and works out where a transformed
 * copy lands: the source's top-left corner turned about the page origin and then moved, with the
 * source's own width and height kept.
 */
#include "pageengine/layers/LayerClone.h"

#include <cmath>
#include <numbers>

namespace pageengine {

void CopyCloneFields(TCustomZorvGraphic& source, TCustomZorvGraphic& copy) {
    copy.SetFont(source.Font());
    copy.SetPen(source.Pen());
    copy.SetBrush(source.Brush());
    copy.SetLocation(source.Location);
    copy.Visible = source.Visible;
    copy.Cursor = source.Cursor;
    copy.DragCursor = source.DragCursor;
    copy.NoDragCursor = source.NoDragCursor;
}

TLocation TransformedLocation(const TCustomZorvGraphic& source, double dx, double dy, double angle) {
    // Degrees to radians: an angle of 90 gives t = π/2.
    const double t = angle * 2 * std::numbers::pi / 360;
    const TLocation& from = source.Location;
    const auto width = static_cast<float>(source.LayerWidth());
    const auto height = static_cast<float>(source.LayerHeight());
    TLocation turned;
    // With angle 90 (cos 0, sin 1) and no move, a corner at (10, 20) lands at Left 20, Top -10.
    turned.Left = from.Left * std::cos(t) + from.Top * std::sin(t) + dx;
    turned.Top = from.Top * std::cos(t) - from.Left * std::sin(t) + dy;
    // Right and Bottom come from the unturned width and height, so a quarter turn does not swap
    // them.
    turned.Right = turned.Left + width;
    turned.Bottom = turned.Top + height;
    return turned;
}

} // namespace pageengine
