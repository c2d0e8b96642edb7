/*
 * Splits a path at its last "/" and a name at its last ".", copying each part out as a new string;
 * nothing here asks the file system whether the path exists.
 */
#include "platform/system/FilePaths.h"

namespace platform::system {

std::string ExtractFilePath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // For "a/b/c.txt" the slash is at 3, giving "a/b/"; for "/x" it gives "/".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    // The dot is sought in the name only, so in "a.d/file" there is no extension; ".profile" is
    // all extension with an empty stem.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ExtractFileStem(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string IncludeTrailingSeparator(std::string_view folder) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

} // namespace platform::system
