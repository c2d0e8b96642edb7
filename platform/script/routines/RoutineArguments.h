#pragma once
// Arguments and answers the text routines share.
#include "platform/script/NativeCall.h"
#include "platform/script/RunBounds.h"

#include <string>

namespace platform::script {

// A Char argument: a text of one character, or its code.
inline char CharArgument(const TCall& call, std::size_t i) {
    if (call.Args[i].IsIntegral())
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

// The text between quotes, its quotes doubled (QuotedStr, AnsiQuotedStr).
inline std::string QuotedText(const std::string& text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote) {
            CheckTextLength(out.size() + 1);
            out += quote;
        }
    }
    return out + quote;
}

} // namespace platform::script
