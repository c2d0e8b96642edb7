#pragma once
// The base class of every layer placed on a page: location in page units,
// flags, font, pen and brush, the virtual operations through which the
// document paints, exports, hit-tests, drags and clones a layer, and the drag
// handles a selection frame offers for it.
//
// Layers are made with NewLayer<Kind>(document, pageIndex, ...) of
// ZorvPaintBox.h, which puts them on the page; the page owns them from then on.
#include "core/Object.h"
#include "pageengine/ZorvTypes.h"
#include "platform/canvas/Brush.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Pen.h"
#include "platform/script/ScriptObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pageengine {

class TZorvPaintBox;
class TDragLayer;
// The kinds of layer, listed in LayerKinds.h.
enum class TLayerKind : std::uint8_t;
class TDocumentWriter;
class TDocumentReader;

// The spool text rectangle a layer was made from (columns and rows).
struct TSourceRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

// Drag modes: which handles a selected layer offers.
constexpr std::uint8_t dmMove = 1;
constexpr std::uint8_t dmHorizontalEdges = 2;
constexpr std::uint8_t dmVerticalEdges = 4;
constexpr std::uint8_t dmCorners = 8;

// Handle codes answered by DragHandleAt.
enum THandle : std::uint8_t {
    hNone = 0,
    hMove = 1,
    hLeft = 2,
    hTop = 3,
    hRight = 4,
    hBottom = 5,
    hTopLeft = 6,
    hTopRight = 7,
    hBottomLeft = 8,
    hBottomRight = 9
};

class TCustomZorvGraphic : public platform::script::TScriptObject {
public:
    // The base construction; the layer joins its page in NewLayer. A page
    // index of -1 means the document's current page; an index that names no
    // page raises core::ListError.
    TCustomZorvGraphic(TZorvPaintBox& owner, int pageIndex);
    ~TCustomZorvGraphic() override;
    TCustomZorvGraphic(const TCustomZorvGraphic&) = delete;
    TCustomZorvGraphic& operator=(const TCustomZorvGraphic&) = delete;

    TZorvPaintBox* ZorvPaintBox;
    TLocation Location;
    bool Visible = true;
    TCursor Cursor = crDefault;
    TCursor DragCursor = crDefault;
    TCursor NoDragCursor = crDefault;
    int Data = 0;
    std::string Name;
    bool ReadOnly = false;
    int PageIndex;
    std::uint8_t DragMode = 15;
    bool Print = true;
    int LastTextWidth = 0;
    int LastLineCount = 0;
    float Angle = 0;
    TSourceRect SourceRect;

    // --- Virtual operations ---------------------------------------------
    virtual void Paint(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop) {}
    // Writes the layer into its owner's PdfDocument.
    virtual void PDF() {}
    virtual void Click();
    virtual void DblClick();
    virtual std::uint8_t DragHandleAt(TDragLayer& frame, int x, int y);
    virtual bool PtInDragFrame(TDragLayer& frame, int x, int y);
    virtual void DragMove(TDragLayer& frame, TShiftState shift, int x, int y);
    virtual void DragBegin(TDragLayer& frame, TMouseButton button, TShiftState shift, int x, int y);
    virtual void DragEnd(TDragLayer& frame, TMouseButton button, TShiftState shift, int x, int y);
    virtual void PaintDragFrame(TDragLayer& frame, platform::canvas::TCanvas& canvas, int offsetX,
                                int offsetY, int pageTop);
    virtual bool PtInLayer(int x, int y) { return false; }
    virtual void MouseMove(TShiftState shift, int x, int y) {}
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) {}
    virtual void MouseEnter(int index, int x, int y) {}
    virtual void MouseLeave(int index, int x, int y) {}
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y) {}
    // A copy on page pageIndex of owner (-1: its current page), named name or,
    // when name is empty, like this layer. Every kind overrides it and copies
    // the base fields with AssignBase; the base class itself cannot clone.
    virtual TCustomZorvGraphic* Clone(TZorvPaintBox& owner, const std::string& name, int pageIndex);
    virtual TCustomZorvGraphic* CloneTransformed(TZorvPaintBox& owner, const std::string& namePrefix,
                                                 int pageIndex, double dx, double dy, double angle);
    // Whether the layer may draw outside its location (turned text), so the
    // view draws it even when its location lies outside the client area.
    virtual bool DrawsBeyondLocation() const { return false; }
    // Whether the layer is the view's selection frame, which no output and
    // no copy of a page takes.
    virtual bool IsSelectionFrame() const { return false; }
    // The layer's kind (LayerKinds.h); none for a layer that is no kind of
    // its own and reaches no document file (a selection frame).
    virtual std::optional<TLayerKind> Kind() const { return std::nullopt; }
    // The layer's record in the binary document files, kind byte first; a
    // layer without a record (a selection frame) writes nothing.
    virtual void SaveToStream(TDocumentWriter& stream) {}
    // Reads the record after its kind byte, in the layout of version.
    virtual void LoadFromStream(int version, TDocumentReader& stream) {}

    // --- Drawing and measuring -----------------------------------------
    // The canvas takes copies of the layer's brush, pen and font, then Paint.
    void DrawLayer(platform::canvas::TCanvas& canvas, int offsetX, int offsetY, int pageTop);
    void Repaint();
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    // Stretched, turned text through the document's AngleTextOut, with the
    // angle in degrees; the width and word count of the output stay in
    // LastTextWidth and LastLineCount.
    void AngleTextOut(platform::canvas::TCanvas& canvas, int x, int y, float angle, int dilatation,
                      int maxWidth, unsigned char alignment, const std::string& text);

    platform::canvas::TFont& Font() { return font_; }
    platform::canvas::TPen& Pen() { return pen_; }
    platform::canvas::TBrush& Brush() { return brush_; }
    void SetFont(const platform::canvas::TFont& font) { font_.Assign(font); }
    void SetPen(const platform::canvas::TPen& pen) { pen_.Assign(pen); }
    void SetBrush(const platform::canvas::TBrush& brush) { brush_.Assign(brush); }
    virtual void StyleChanged(platform::canvas::TGraphicsObject& sender) {}
    // Makes the layer exactly one line of "W" high in its font.
    virtual void FontChanged(platform::canvas::TGraphicsObject& sender);

    // --- Location --------------------------------------------------------
    void GetLocation(TLocation& location) const { location = Location; }
    void SetLocation(const TLocation& location) { Location = location; }
    double GetLocationLeft() const { return Location.Left; }
    double GetLocationTop() const { return Location.Top; }
    double GetLocationRight() const { return Location.Right; }
    double GetLocationBottom() const { return Location.Bottom; }
    void SetLocationLeft(double value);
    void SetLocationTop(double value);
    void SetLocationRight(double value);
    void SetLocationBottom(double value);
    double LayerWidth() const { return Location.Right - Location.Left + 1; }
    double LayerHeight() const { return Location.Bottom - Location.Top + 1; }
    // The layer's rectangle in view coordinates.
    void ScreenRect(TLocation& rect) const;
    float Scale() const;

    // --- Order and selection -------------------------------------------
    void BringToFront();
    void SendToBack();
    bool Selected() const;
    void SetSelected(bool value);

protected:
    // Copies every base field but the owner and the page onto a copy
    // (location, flags, cursors, font, pen, brush, data, name, angle, drag
    // mode, print flag, source rectangle).
    void AssignBase(TCustomZorvGraphic& copy) const;

private:
    platform::canvas::TFont font_;
    platform::canvas::TPen pen_;
    platform::canvas::TBrush brush_;
};

// The cursor the view shows over a handle.
TCursor HandleCursor(std::uint8_t handle, TCursor layerCursor);

// The integer rectangle of a location, each side rounded.
void LocationToRect(const TLocation& location, platform::canvas::TRect& rect);
// Left <= x < Right and Top <= y < Bottom.
bool PtInLocation(const TLocation& location, double x, double y);

} // namespace pageengine
