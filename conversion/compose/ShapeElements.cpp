// The shape layer of a template's shape element.
#include "conversion/UDmMotore.h"
#include "pageengine/layers/shape/ZorvShape.h"

namespace conversion {

// Makes a shape layer with page argument -1, the same one used for image layers. It copies the
// element's rectangle, brush, pen, name and angle, and sets drag cursors as text layers do.
pageengine::TZorvShape& TDMMotore::CreateShapeLayer(pageengine::TZorvPaintBox& box, const std::string& name,
                                                    const pageengine::TLocation& location,
                                                    const platform::canvas::TBrush& brush,
                                                    const platform::canvas::TPen& pen, int shapeType,
                                                    int angle) {
    auto& layer = pageengine::NewLayer<pageengine::TZorvShape>(box, -1);
    layer.SetLocation(location);
    layer.SetBrush(brush);
    layer.SetPen(pen);
    layer.DragCursor = pageengine::crDrag;
    layer.NoDragCursor = pageengine::crNoDrop;
    layer.Name = name;
    // The shape type is narrowed to 8 bits, so values above 255 wrap.
    layer.SetShapeType(static_cast<std::uint8_t>(shapeType));
    layer.Angle = static_cast<float>(angle);
    return layer;
}

} // namespace conversion
