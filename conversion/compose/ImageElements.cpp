// The image layer of a template's image element, bound to a shared picture.
#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "pageengine/layers/image/ZorvImage.h"

namespace conversion {

pageengine::TZorvImage& TDMMotore::CreateImageLayer(pageengine::TZorvPaintBox& box, const std::string& name,
                                                    const pageengine::TLocation& location, int resourceIndex,
                                                    int transparency, int angle) {
    auto& layer = pageengine::NewLayer<pageengine::TZorvImage>(box, -1);
    try {
        // Binding sizes the layer to the picture; an index past the shared
        // pictures leaves it unbound.
        layer.LoadFromResource(resourceIndex);
        layer.Transparency = transparency;
        layer.Angle = static_cast<float>(angle);
    } catch (const core::Exception& error) {
        Log(0, std::string("MI1. ") + error.what());
    }
    layer.Name = name;
    layer.SetLocation(location); // the template's rectangle, not the picture's size
    return layer;
}

} // namespace conversion
