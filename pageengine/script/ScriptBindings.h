#pragma once
// The page engine as template scripts see it: the document, its pages and
// pictures, and every layer kind, registered with an adapter registry under
// the unit "ZorvGraphic". The program calls RegisterJvInterpreterAdapter once
// at start, after the SQL classes.
namespace platform::script {
class TAdapterRegistry;
}

namespace pageengine {

void RegisterJvInterpreterAdapter(platform::script::TAdapterRegistry& adapter);

} // namespace pageengine
