#pragma once
// Reads a script into its syntax tree. Three forms are accepted: a bare
// "[declarations] begin ... end", "program X; ... begin ... end." and
// "unit X; ... end." whose routine main is the entry. The registry is asked
// at this point for class names and functions, so that a run resolves no
// name by text except the ones left to the OnGetValue handler.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/SyntaxTree.h"

#include <memory>
#include <string_view>

namespace platform::script {

// Raises TScriptError with the line of the first fault.
std::unique_ptr<TProgramTree> ParseProgram(std::string_view source, const TAdapterRegistry& registry);

} // namespace platform::script
