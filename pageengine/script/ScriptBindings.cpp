#include "pageengine/script/ScriptBindings.h"

#include "pageengine/script/ScriptBindingSupport.h"

namespace pageengine {

void RegisterJvInterpreterAdapter(platform::script::TAdapterRegistry& adapter) {
    // The graphics objects that layers hand out come first, so that the
    // classes that take them find them registered.
    scriptbinding::RegisterGraphicsClasses(adapter);
    scriptbinding::RegisterListClasses(adapter);
    scriptbinding::RegisterPaintBoxClass(adapter);
    scriptbinding::RegisterLayerClasses(adapter);
    scriptbinding::RegisterLayerKinds(adapter);
}

} // namespace pageengine
