#pragma once
// The class library's database unit ("Db") for scripts: its constants,
// EDatabaseError, the fields, field and index definitions, check
// constraints, data sources and links, and the data set members every data
// set kind answers.
namespace platform::script {
class TAdapterRegistry;
}

namespace conversion {

// Registers the unit once; a registry that knows TDataSet already is left
// as it is.
void RegisterDbUnit(platform::script::TAdapterRegistry& registry);

} // namespace conversion
