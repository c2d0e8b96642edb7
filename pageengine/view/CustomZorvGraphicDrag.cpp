// The drag handles of a selected layer: hit tests, moving and resizing, and
// the frame drawn around it. The selection frame holds the drag state and
// calls these on its target.
#include "core/Rounding.h"
#include "pageengine/ZorvPaintBox.h"

#include <algorithm>
#include <cmath>

namespace pageengine {

namespace pc = platform::canvas;

// Hit test for the selection frame. The screen rect is first grown by half a handle on every side,
// because handle squares are centred on the edges. A point then counts as near an edge or a
// midpoint when it lies within one whole HandleSize of it. For example, with HandleSize 6 and a
// layer spanning x 100..200, the grown rect spans 97..203, so x from 197 to 209 is near the right
// edge. Only the handles that DragMode enables can be returned.
std::uint8_t TCustomZorvGraphic::DragHandleAt(TDragLayer& frame, int x, int y) {
    TLocation r;
    ScreenRect(r);
    const double grow = frame.HandleSize / 2.0;
    r.Left -= grow;
    r.Top -= grow;
    r.Right += grow;
    r.Bottom += grow;
    // dmHorizontalEdges enables the left and right handles and dmVerticalEdges the top and bottom
    // ones, matching the squares PaintDragFrame draws for each flag.
    const bool m = DragMode & dmMove, e = DragMode & dmHorizontalEdges, n = DragMode & dmVerticalEdges,
               c = DragMode & dmCorners;
    const double s = frame.HandleSize;
    const bool nearL = std::abs(x - r.Left) <= s;
    const bool nearR = std::abs(x - r.Right) <= s;
    const bool midX = std::abs((r.Left + r.Right) / 2 - x) <= s;
    const bool nearT = std::abs(y - r.Top) <= s;
    const bool nearB = std::abs(y - r.Bottom) <= s;
    const bool midY = std::abs((r.Top + r.Bottom) / 2 - y) <= s;
    // Corners are tested before the edge midpoints, so on a layer small enough for both to match,
    // the corner handle wins.
    if (nearR && nearB && c)
        return hBottomRight;
    if (nearL && nearB && c)
        return hBottomLeft;
    if (nearR && nearT && c)
        return hTopRight;
    if (nearL && nearT && c)
        return hTopLeft;
    if (nearR && midY && e)
        return hRight;
    if (nearB && midX && n)
        return hBottom;
    if (nearL && midY && e)
        return hLeft;
    if (nearT && midX && n)
        return hTop;
    // Moving is accepted anywhere in the grown rect, handle margin included.
    if (m && PtInLocation(r, x, y))
        return hMove;
    return hNone;
}

// While a drag runs this answers true for every point, so the frame keeps claiming the mouse even
// when the pointer outruns the layer. Otherwise the hit area is the frame's screen rect grown by
// half a handle, with open bounds.
bool TCustomZorvGraphic::PtInDragFrame(TDragLayer& frame, int x, int y) {
    if (ReadOnly)
        return false;
    if (frame.Dragging)
        return true;
    TLocation r;
    frame.ScreenRect(r);
    const double h = frame.HandleSize / 2.0;
    return r.Left - h < x && x < r.Right + h && r.Top - h < y && y < r.Bottom + h;
}

void TCustomZorvGraphic::DragMove(TDragLayer& frame, TShiftState shift, int x, int y) {
    if (ReadOnly)
        return;
    TZorvPaintBox& box = *ZorvPaintBox;
    const double s = box.Scale();
    // Mouse deltas are in screen pixels and are divided by the scale to get page units; at scale
    // 2, a 10 px move shifts the layer by 5.
    const double dx = (x - frame.LastX) / s;
    const double dy = (y - frame.LastY) / s;
    TLocation l = frame.Location;
    // A following frame is moved by another frame's hMove drag. It shifts by the same delta with
    // no clamping or repaint, and the leading frame repaints once at the end.
    if (frame.Following) {
        l.Left += dx;
        l.Right += dx;
        l.Top += dy;
        l.Bottom += dy;
        frame.LastX = x;
        frame.LastY = y;
        frame.SetLocation(l);
        SetLocation(l);
        return;
    }
    // Without a pressed button this only tracks which handle is hovered and shows its cursor.
    if (!frame.Dragging) {
        frame.CurrentHandle = frame.TargetHandleAt(x, y);
        box.ScreenCursor = HandleCursor(frame.CurrentHandle, Cursor);
        return;
    }
    if (!frame.Target())
        return;
    const double hs = frame.HandleSize;
    const TLayerList& page = box.Page(box.PageIndex());
    switch (frame.CurrentHandle) {
    case hMove:
        l.Left += dx;
        l.Right += dx;
        l.Top += dy;
        l.Bottom += dy;
        // Iterates a copy of DragLayers. Every other selected frame gets the same mouse point in
        // follow mode. DragBegin gave all frames the same anchor, so each moves by the same delta.
        for (TDragLayer* other : std::vector<TDragLayer*>(box.DragLayers)) {
            if (other == &frame)
                continue;
            other->Following = true;
            other->MouseMove(shift, x, y);
            other->Following = false;
        }
        break;
    case hLeft:
        // Single edges keep at least one HandleSize from the opposite edge and stay within 0..page
        // width or height. For example, Left 50, Right 54, HandleSize 6 and dx 10 give min(60, 48)
        // = 48. Corner handles below keep only the minimum size and have no page bound.
        l.Left = std::max(std::min(l.Left + dx, l.Right - hs), 0.0);
        break;
    case hTop:
        l.Top = std::max(std::min(l.Top + dy, l.Bottom - hs), 0.0);
        break;
    case hRight:
        l.Right = std::min(std::max(l.Right + dx, l.Left + hs), static_cast<double>(page.PageWidth()));
        break;
    case hBottom:
        l.Bottom = std::min(std::max(l.Bottom + dy, l.Top + hs), static_cast<double>(page.PageHeight()));
        break;
    case hTopLeft:
        l.Left = std::min(l.Left + dx, l.Right - hs);
        l.Top = std::min(l.Top + dy, l.Bottom - hs);
        break;
    case hTopRight:
        l.Right = std::max(l.Right + dx, l.Left + hs);
        l.Top = std::min(l.Top + dy, l.Bottom - hs);
        break;
    case hBottomLeft:
        l.Left = std::min(l.Left + dx, l.Right - hs);
        l.Bottom = std::max(l.Bottom + dy, l.Top + hs);
        break;
    case hBottomRight:
        l.Right = std::max(l.Right + dx, l.Left + hs);
        l.Bottom = std::max(l.Bottom + dy, l.Top + hs);
        break;
    default:
        break;
    }
    // The anchor advances only for a handle in the hMove..hBottomRight range; otherwise it stays
    // where the drag began.
    if (frame.CurrentHandle >= hMove && frame.CurrentHandle <= hBottomRight) {
        frame.LastX = x;
        frame.LastY = y;
    }
    // Frame and target always receive the same location, so the frame stays on its target.
    frame.SetLocation(l);
    SetLocation(l);
    box.Repaint();
}

void TCustomZorvGraphic::DragBegin(TDragLayer& frame, TMouseButton, TShiftState, int x, int y) {
    if (ReadOnly)
        return;
    // Every frame's anchor is set to the press point, not just this one's, so followers compute
    // the same delta as the frame being dragged.
    frame.Dragging = true;
    for (TDragLayer* each : ZorvPaintBox->DragLayers) {
        each->LastX = x;
        each->LastY = y;
    }
}

void TCustomZorvGraphic::DragEnd(TDragLayer& frame, TMouseButton, TShiftState, int, int) {
    if (!ReadOnly)
        frame.Dragging = false;
}

void TCustomZorvGraphic::PaintDragFrame(TDragLayer& frame, pc::TCanvas& canvas, int offsetX, int offsetY,
                                        int pageTop) {
    // Nothing is drawn for a read-only layer or one that cannot be moved, whatever its other
    // DragMode flags.
    if (ReadOnly || !(DragMode & dmMove))
        return;
    // Page coordinates are shifted by the scroll offsets and the page's top.
    const TLocation r{Location.Left - offsetX, Location.Top + pageTop - offsetY, Location.Right - offsetX,
                      Location.Bottom + pageTop - offsetY};
    auto round = [](double v) { return core::RoundToInt(v); };
    canvas.Pen().SetColor(pc::clGray);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(pc::TPenStyle::psDot);
    canvas.Brush().SetStyle(pc::TBrushStyle::bsClear);
    canvas.Rectangle(round(r.Left), round(r.Top), round(r.Right), round(r.Bottom));

    canvas.Pen().SetStyle(pc::TPenStyle::psSolid);
    canvas.Brush().SetStyle(pc::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(pc::clWhite);
    const double s = frame.HandleSize;
    // q is r grown by half a handle, so a square starting at q.Left is centred on r.Left; with
    // r.Left 100 and size 6, the square spans 97..103.
    const TLocation q{r.Left - s / 2, r.Top - s / 2, r.Right + s / 2, r.Bottom + s / 2};
    auto square = [&](double left, double top) {
        canvas.Rectangle(round(left), round(top), round(left + s), round(top + s));
    };
    if (DragMode & dmCorners) {
        square(q.Left, q.Top);
        square(q.Right - s, q.Top);
        square(q.Left, q.Bottom - s);
        square(q.Right - s, q.Bottom - s);
    }
    if (DragMode & dmVerticalEdges) {
        // Starting at q.Left plus half of (width minus one square) centres the square on the
        // horizontal midpoint.
        const double m = q.Left + (q.Right - q.Left - s) / 2;
        square(m, q.Top);
        square(m, q.Bottom - s);
    }
    if (DragMode & dmHorizontalEdges) {
        const double n = q.Top + (q.Bottom - q.Top - s) / 2;
        square(q.Left, n);
        square(q.Right - s, n);
    }
}

} // namespace pageengine
