#pragma once
// The class library's stream as scripts meet it, and the BLOB stream that
// holds the bytes of a field of the current row.
#include "conversion/scripts/SqlScriptObjects.h"

namespace conversion {

class TScriptStream : public platform::script::TScriptObject {
public:
    std::string Bytes;
    std::size_t Position = 0;
    // Up to count bytes from the position on, which moves past them.
    std::string Read(std::int32_t count);
};

class TScriptSqlBlobStream : public TScriptStream {
public:
    TScriptSqlBlobStream(TScriptSqlField& field, std::int32_t mode);
    // Reads the field's value of the current row again, from the start.
    void ReadBlobData();

private:
    TScriptLink<TScriptSqlField> field_;
    std::int32_t mode_;
};

} // namespace conversion
