#pragma once
// The class library's string list as scripts use it: the SQL text of a query
// and the parameters of a connection are string lists.
#include "core/NameValueList.h"
#include "platform/script/ScriptObject.h"

#include <functional>
#include <string>

namespace platform::script {
class TAdapterRegistry;
}

namespace conversion {

class TScriptStringList : public platform::script::TScriptObject {
public:
    core::TStringList Lines;
    // Told after a script changed the lines (the owner of a query's SQL
    // closes the query).
    std::function<void()> OnChange;
    // Lines joined, each ended by CR LF.
    std::string Text() const;
    void SetText(const std::string& text);
};

// Registers TStrings and TStringList (unit "Classes").
void RegisterStringListClasses(platform::script::TAdapterRegistry& registry);

} // namespace conversion
