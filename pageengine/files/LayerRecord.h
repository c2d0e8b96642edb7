#pragma once
// What the layer records of the binary document files share: the kind byte
// that opens each record, the location (Top, Left, Right, Bottom), the brush
// and pen fields and the font fields, and the layer made for a kind byte.
#include "fbarcode/BarcodeTypes.h"
#include "pageengine/ZorvTypes.h"
#include "pageengine/files/DocumentStream.h"
#include "pageengine/layers/LayerKinds.h"
#include "platform/canvas/Brush.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Pen.h"

#include <cstdint>

namespace pageengine {

class TCustomZorvGraphic;
class TZorvBarcode;
class TZorvPaintBox;

// The kind byte that opens a record (LayerKinds.h).
void WriteKindByte(TDocumentWriter& out, TLayerKind kind);

// The layout of the newest records, which every writer uses.
constexpr int NewestRecordVersion = 3;

// The highest ordinals of the style enumerations and the font style bits a
// file may hold; anything beyond is a damaged file.
constexpr int lastBrushStyle = static_cast<int>(platform::canvas::TBrushStyle::bsDiagCross);
constexpr int lastPenStyle = static_cast<int>(platform::canvas::TPenStyle::psInsideFrame);
constexpr int lastPenMode = static_cast<int>(platform::canvas::TPenMode::pmNotXor);
constexpr platform::canvas::TFontStyles allFontStyles =
    platform::canvas::fsBold | platform::canvas::fsItalic | platform::canvas::fsUnderline |
    platform::canvas::fsStrikeOut;

constexpr std::size_t LocationFieldsSize = 32;
constexpr std::size_t BrushPenFieldsSize = 16;
constexpr std::size_t FontFieldsSize = 10;

void WriteLocation(TDocumentWriter& out, const TLocation& location);
// A side beyond MaxLayerCoordinate is a damaged file.
TLocation ReadLocation(TDocumentReader& in);

// Brush colour and style, pen colour, style, mode and width.
void WriteBrushPen(TDocumentWriter& out, TCustomZorvGraphic& layer);
void ReadBrushPen(TDocumentReader& in, TCustomZorvGraphic& layer);

// Character set, colour, height, style and size in points; the name travels
// among the strings after the fixed part. Each value that differs from the
// layer's is a font change; the size, applied after the height, decides.
void WriteFontFields(TDocumentWriter& out, TCustomZorvGraphic& layer);
void ReadFontFields(TDocumentReader& in, TCustomZorvGraphic& layer);

// The highest barcode type a file may name.
constexpr int lastBarType = fbarcode::kLastBarcodeType;

// Draws a barcode read from a file. A symbol its text cannot make (a letter
// in a numeric code) leaves the layer without its picture, as it was when
// it was saved, and the reading goes on.
void RedrawStoredBarcode(TZorvBarcode& layer);

// Creates a layer of the kind the byte names (NewLayerOfKind) on the current
// page of the document and lets it read its record; a byte no kind has
// creates nothing and reads nothing.
void ReadLayerRecord(TZorvPaintBox& document, std::uint8_t kind, int version, TDocumentReader& in);

} // namespace pageengine
