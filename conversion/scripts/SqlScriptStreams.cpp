#include "conversion/scripts/SqlScriptStreams.h"

#include <algorithm>

namespace conversion {

std::string TScriptStream::Read(std::int32_t count) {
    if (count <= 0 || Position >= Bytes.size())
        return {};
    const std::size_t take = std::min(static_cast<std::size_t>(count), Bytes.size() - Position);
    std::string part = Bytes.substr(Position, take);
    Position += take;
    return part;
}

TScriptSqlBlobStream::TScriptSqlBlobStream(TScriptSqlField& field, std::int32_t mode) : mode_(mode) {
    field_.Set(&field);
    ReadBlobData();
}

void TScriptSqlBlobStream::ReadBlobData() {
    const TScriptSqlField* field = field_.Get();
    Bytes = field ? field->AsString() : std::string();
    Position = 0;
}

} // namespace conversion
