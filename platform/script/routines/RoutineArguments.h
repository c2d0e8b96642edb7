#pragma once
// Arguments and answers the text routines share.
#include "platform/script/NativeCall.h"

#include <string>

namespace platform::script {

// A Char argument: a text of one character, or its code.
inline char CharArgument(const TCall& call, std::size_t i) {
    if (call.Args[i].Type() == TVarType::Integer)
        return static_cast<char>(call.Int(i) & 0xFF);
    const std::string text = call.Text(i);
    if (text.size() != 1)
        throw TScriptFailure("Incompatible types: 'Char' and 'String'");
    return text[0];
}

// What a routine answering a pointer into a text answers here: the text
// from that place on; empty for nil (npos).
inline TVariant RestFrom(const std::string& text, std::size_t at) {
    return TVariant(at == std::string::npos ? std::string() : text.substr(at));
}

} // namespace platform::script
