#pragma once
// The BLOB stream that holds the bytes of a field of the current row: a
// memory stream of the class library.
#include "conversion/scripts/SqlScriptObjects.h"
#include "platform/script/classes/ScriptStream.h"

namespace conversion {

class TScriptSqlBlobStream : public platform::script::TScriptMemoryStream {
public:
    TScriptSqlBlobStream(TScriptSqlField& field, std::int32_t mode);
    // Reads the field's value of the current row again, from the start.
    void ReadBlobData();

private:
    TScriptLink<TScriptSqlField> field_;
    std::int32_t mode_;
};

} // namespace conversion
