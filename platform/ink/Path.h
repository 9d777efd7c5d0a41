#pragma once
// A path into the story's container tree: `knot.stitch.3`, or relative to the object that holds it (`.^.s`).

#include <string>
#include <string_view>
#include <vector>

namespace platform::ink {

class Path {
public:
    struct Component {
        int index = -1;   // >= 0 for an index into a container's content
        std::string name; // a named child, or "^" for the parent
        bool isIndex() const { return index >= 0; }
        bool isParent() const { return index < 0 && name == "^"; }
    };

    Path() = default;
    explicit Path(std::string_view text);

    const std::vector<Component>& components() const { return components_; }
    size_t length() const { return components_.size(); }
    bool isRelative() const { return isRelative_; }
    bool empty() const { return components_.empty(); }
    const Component* lastComponent() const { return components_.empty() ? nullptr : &components_.back(); }
    const std::string& ToString() const { return text_; }

private:
    std::vector<Component> components_;
    bool isRelative_ = false;
    std::string text_;
};

} // namespace platform::ink
