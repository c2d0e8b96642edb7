#pragma once
// The two passwords the program opens containers with: one for templates,
// one for the page engine's documents. These are the built-in values; the
// configuration may set others.
#include <string>
#include <string_view>

namespace platform::container {

inline constexpr std::string_view kDefaultTemplatePassword = "Mdl#7qPz!Ve2@Rk9xW";
inline constexpr std::string_view kDefaultDocumentPassword = "Doc$4hTy&Lb8%Nw3jQ";

struct ContainerPasswords {
    std::string Template{kDefaultTemplatePassword};
    std::string Document{kDefaultDocumentPassword};
};

} // namespace platform::container
