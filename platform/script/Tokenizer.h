#pragma once
// Splits a script into tokens: names and keywords without regard to case,
// integers (decimal and $hex), floating-point numbers, '...' strings with ''
// and #nn codes, and the //, { } and (* *) comments.
#include "platform/script/Token.h"

#include <string_view>
#include <vector>

namespace platform::script {

// Raises TScriptError with the line for a character or literal it cannot read.
std::vector<TToken> Tokenize(std::string_view source);

} // namespace platform::script
