// The text layer's record in the binary document files.
#include "pageengine/files/LayerRecord.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

namespace pageengine {

namespace {

// Versions 1 and 2 have no alignment field.
std::size_t FixedPartSize(int version) {
    // The extra 2 bytes in version 3 are the alignment field.
    return version >= 3 ? 68 : 66;
}

} // namespace

void TZorvGraphicText::SaveToStream(TDocumentWriter& stream) {
    WriteKindByte(stream, TLayerKind::Text);
    stream.Float32(Angle);
    // The dilatation is written as a 32-bit integer between the angle and the alignment.
    stream.Int32(Dilatation());
    stream.Ordinal(Alignment);
    WriteLocation(stream, Location);
    WriteBrushPen(stream, *this);
    WriteFontFields(stream, *this);
    stream.String(Name);
    stream.String(Text());
    stream.String(Font().Name());
}

void TZorvGraphicText::LoadFromStream(int version, TDocumentReader& stream) {
    TDocumentReader fixed(stream.Raw(FixedPartSize(version)));
    const float angle = fixed.Float32();
    const int dilatation = fixed.Int32();
    // Records of versions 1 and 2 keep the layer's current Alignment.
    const int alignment = version >= 3 ? fixed.Ordinal(taJustify) : Alignment;
    SetLocation(ReadLocation(fixed));
    Angle = angle;
    SetDilatation(dilatation);
    Alignment = static_cast<unsigned char>(alignment);
    ReadBrushPen(fixed, *this);
    ReadFontFields(fixed, *this);
    Name = stream.String();
    // Name, text and font name are the variable-length strings after the fixed part, in the order
    // SaveToStream writes them.
    SetText(stream.String());
    Font().SetName(stream.String());
}

} // namespace pageengine
