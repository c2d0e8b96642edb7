// The shape layer's record in the binary document files.
#include "pageengine/files/LayerRecord.h"
#include "pageengine/layers/shape/ZorvShape.h"

namespace pageengine {

namespace {

constexpr std::size_t fixedPartSize = 57;

} // namespace

void TZorvShape::SaveToStream(TDocumentWriter& stream) {
    WriteKindByte(stream, TLayerKind::Shape);
    WriteLocation(stream, Location);
    WriteBrushPen(stream, *this);
    stream.Byte(ShapeType());
    stream.Int32(CurveWidth);
    stream.Int32(CurveHeight);
    stream.String(Name);
}

void TZorvShape::LoadFromStream(int, TDocumentReader& stream) {
    TDocumentReader fixed(stream.Raw(fixedPartSize));
    SetLocation(ReadLocation(fixed));
    ReadBrushPen(fixed, *this);
    SetShapeType(fixed.Byte());
    CurveWidth = fixed.Int32();
    CurveHeight = fixed.Int32();
    Name = stream.String();
}

} // namespace pageengine
