/*
 * Exposes one field of the current row as a memory stream, filled from the field's string value
 * when built and on ReadBlobData.
 */
#include "conversion/scripts/SqlScriptStreams.h"

namespace conversion {

TScriptSqlBlobStream::TScriptSqlBlobStream(TScriptSqlField& field, std::int32_t mode) : mode_(mode) {
    field_.Set(&field);
    ReadBlobData();
}

void TScriptSqlBlobStream::ReadBlobData() {
    const TScriptSqlField* field = field_.Get();
    SetBytes(field ? field->AsString() : std::string());
}

} // namespace conversion
