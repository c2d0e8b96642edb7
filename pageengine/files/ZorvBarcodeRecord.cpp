// The barcode layer's record in the binary document files. The drawn symbol
// is not stored: the reader draws it again.
#include "core/Exception.h"
#include "pageengine/files/LayerRecord.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"

namespace pageengine {

namespace {

// The fixed-size part of the record after the kind byte, taken as one slice. The three strings
// follow it in the outer stream.
constexpr std::size_t fixedPartSize = 68;

} // namespace

// A core::Exception while drawing leaves the layer with no picture instead of ending the load.
// Other exceptions pass on.
void RedrawStoredBarcode(TZorvBarcode& layer) {
    try {
        layer.DrawBarcode();
    } catch (const core::Exception&) {
        layer.SetOwnPicture(nullptr);
    }
}

void TZorvBarcode::SaveToStream(TDocumentWriter& stream) {
    WriteKindByte(stream, TLayerKind::Barcode);
    stream.Float32(Angle);
    stream.Int32(Reserved);
    WriteLocation(stream, Location);
    WriteBrushPen(stream, *this);
    WriteFontFields(stream, *this);
    stream.Byte(BarType);
    stream.Byte(ShowText ? 1 : 0);
    stream.String(Name);
    stream.String(Text);
    // The font name travels as a trailing string, after the fixed font fields.
    stream.String(Font().Name());
}

void TZorvBarcode::LoadFromStream(int, TDocumentReader& stream) {
    TDocumentReader fixed(stream.Raw(fixedPartSize));
    // Angle and reserved come first in the layout. They are held in locals and assigned only after
    // the location is set.
    const float angle = fixed.Float32();
    const std::int32_t reserved = fixed.Int32();
    SetLocation(ReadLocation(fixed));
    Angle = angle;
    Reserved = reserved;
    ReadBrushPen(fixed, *this);
    ReadFontFields(fixed, *this);
    const std::uint8_t barType = fixed.Byte();
    // A bar type above lastBarType fails the reader instead of being stored.
    if (barType > lastBarType)
        fixed.Fail();
    BarType = barType;
    // Only a byte of 1 sets ShowText. Any other value leaves the flag as it was.
    if (fixed.Byte() == 1)
        ShowText = true;
    Name = stream.String();
    Text = stream.String();
    Font().SetName(stream.String());
    RedrawStoredBarcode(*this);
}

} // namespace pageengine
