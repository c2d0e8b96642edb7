#pragma once
// The SQL classes template scripts use to reach a database (unit "SqlExpr"),
// with the string list, field and parameter classes they need. A connection a
// script creates is preset for the AS/400 driver; on this platform it is
// reached through ODBC.
#include "conversion/scripts/SqlScriptObjects.h"

namespace platform::script {
class TAdapterRegistry;
}

namespace conversion {

// Called once at start, before the page engine binding.
void RegisterSqlExprAdapter(platform::script::TAdapterRegistry& registry,
                            const TSqlExprSettings& settings = {});

} // namespace conversion
