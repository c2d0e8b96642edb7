// The rich-text layer's record in the binary document files: the location,
// the name and the content as RTF.
#include "pageengine/files/LayerRecord.h"
#include "pageengine/layers/richtext/ZorvRichText.h"

namespace pageengine {

void TZorvRichText::SaveToStream(TDocumentWriter& stream) {
    WriteKindByte(stream, TLayerKind::RichText);
    WriteLocation(stream, Location);
    stream.String(Name);
    stream.String(GetRTF());
}

void TZorvRichText::LoadFromStream(int, TDocumentReader& stream) {
    TDocumentReader fixed(stream.Raw(LocationFieldsSize));
    SetLocation(ReadLocation(fixed));
    Name = stream.String();
    // Loading the content measures it again: Bottom follows the text.
    LoadRTF(stream.Block());
}

} // namespace pageengine
