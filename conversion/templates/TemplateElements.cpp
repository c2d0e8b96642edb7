#include "conversion/templates/TemplateElements.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace conversion {
namespace {

template <std::size_t N>
bool CollectIfNamed(const std::array<std::string_view, N>& names, TElementList& list,
                    const platform::xml::XmlNode& child) {
    const std::string name = child.Name();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return false;
    list.push_back(platform::xml::XmlElement::CopyOf(child));
    return true;
}

constexpr std::array<std::string_view, 5> kPageElements = {"__f", "__t", "__s", "__i", "__b"};
constexpr std::array<std::string_view, 5> kDetailElements = {"__fd", "__td", "__sd", "__id", "__bd"};

} // namespace

bool CollectMasterElement(TElementList& pageElements, const platform::xml::XmlNode& child) {
    return CollectIfNamed(kPageElements, pageElements, child);
}

bool CollectDetailElement(TElementList& detailElements, const platform::xml::XmlNode& child) {
    return CollectIfNamed(kDetailElements, detailElements, child);
}

} // namespace conversion
