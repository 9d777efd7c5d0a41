/*
 * Splits dotted path text into index and name components, while text_ keeps the original, leading
 * dot included, for ToString.
 */
#include "platform/ink/Path.h"

#include <charconv>

namespace platform::ink {

Path::Path(std::string_view text) : text_(text) {
    if (!text.empty() && text.front() == '.') {
        isRelative_ = true;
        text.remove_prefix(1);
    }
    while (!text.empty()) {
        size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        Component component;
        int index = -1;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
        // The whole part must parse as a non-negative int: "3" becomes an index, while "3a", "-1"
        // or a number too big for int stays a name.
        if (!part.empty() && ec == std::errc() && end == part.data() + part.size() && index >= 0) {
            component.index = index;
        } else {
            component.name = std::string(part);
        }
        components_.push_back(std::move(component));
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
}

} // namespace platform::ink
