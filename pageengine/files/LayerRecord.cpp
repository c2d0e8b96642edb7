/*
 * Writes and reads the field groups every layer record of the binary document files shares, and
 * hands a record to a layer made for its kind byte. Each Write function and its Read twin handle
 * the same fields in the same order, so changing one without the other shifts every later field of
 * the record. Reads go through TDocumentReader, which fails on damaged values, and ReadLocation
 * and the style ordinals add range checks on top.
 */
#include "pageengine/files/LayerRecord.h"

#include "pageengine/ZorvPaintBox.h"
#include "pageengine/files/DocumentFiles.h"

namespace pageengine {

namespace pc = platform::canvas;

void WriteLocation(TDocumentWriter& out, const TLocation& location) {
    // The order on file is Top, Left, Right, Bottom, not the struct's Left, Top; ReadLocation must
    // follow it.
    out.Float64(location.Top);
    out.Float64(location.Left);
    out.Float64(location.Right);
    out.Float64(location.Bottom);
}

TLocation ReadLocation(TDocumentReader& in) {
    TLocation location;
    location.Top = in.Float64();
    location.Left = in.Float64();
    location.Right = in.Float64();
    location.Bottom = in.Float64();
    // Checked after all four reads, so a damaged side fails only once the whole location has been
    // consumed.
    if (!LocationInBounds(location))
        in.Fail();
    return location;
}

void WriteBrushPen(TDocumentWriter& out, TCustomZorvGraphic& layer) {
    out.Color(layer.Brush().Color());
    // Each enumeration goes as a two-byte ordinal; reading rejects ordinals above lastBrushStyle,
    // lastPenStyle and lastPenMode.
    out.Ordinal(static_cast<int>(layer.Brush().Style()));
    out.Color(layer.Pen().Color());
    out.Ordinal(static_cast<int>(layer.Pen().Style()));
    out.Ordinal(static_cast<int>(layer.Pen().Mode()));
    out.Int16(static_cast<std::int16_t>(layer.Pen().Width()));
}

void ReadBrushPen(TDocumentReader& in, TCustomZorvGraphic& layer) {
    layer.Brush().SetColor(in.Color());
    layer.Brush().SetStyle(static_cast<pc::TBrushStyle>(in.Ordinal(lastBrushStyle)));
    layer.Pen().SetColor(in.Color());
    layer.Pen().SetStyle(static_cast<pc::TPenStyle>(in.Ordinal(lastPenStyle)));
    layer.Pen().SetMode(static_cast<pc::TPenMode>(in.Ordinal(lastPenMode)));
    layer.Pen().SetWidth(in.Int16());
}

void WriteFontFields(TDocumentWriter& out, TCustomZorvGraphic& layer) {
    const pc::TFont& font = layer.Font();
    out.Byte(font.Charset());
    out.Color(font.Color());
    out.Int16(static_cast<std::int16_t>(font.Height()));
    // Style bits outside allFontStyles are masked off on writing and again on reading.
    out.Byte(static_cast<std::uint8_t>(font.Style() & allFontStyles));
    out.Int16(static_cast<std::int16_t>(font.Size()));
}

void ReadFontFields(TDocumentReader& in, TCustomZorvGraphic& layer) {
    pc::TFont& font = layer.Font();
    font.SetCharset(in.Byte());
    font.SetColor(in.Color());
    font.SetHeight(in.Int16());
    font.SetStyle(in.Byte() & allFontStyles);
    font.SetSize(in.Int16());
}

void WriteKindByte(TDocumentWriter& out, TLayerKind kind) {
    out.Byte(static_cast<std::uint8_t>(kind));
}

void ReadLayerRecord(TZorvPaintBox& document, std::uint8_t kind, int version, TDocumentReader& in) {
    // A byte no kind has: its record's length is not known, so nothing is
    // read for it.
    if (const std::optional<TLayerKind> known = LayerKindOfByte(kind))
        NewLayerOfKind(document, *known, -1).LoadFromStream(version, in);
}

} // namespace pageengine
