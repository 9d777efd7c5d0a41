/*
 * Builds the content tree and finds objects in it by path. AddContent() and AddNamedOnly() set the
 * parent links and indexes; ResolvePath() picks a starting container and ContentAtPath() walks
 * from it one component at a time, while path() climbs the same links to write a path back out.
 */
#include "platform/ink/Container.h"

#include <algorithm>

namespace platform::ink {

// Ignores approximate, so after a partial match it can return the last container reached;
// correctObj() demands an exact match.
Container* Container::SearchResult::container() const {
    return obj != nullptr && obj->kind == ObjectKind::Container ? static_cast<Container*>(obj) : nullptr;
}

void Container::AddContent(RuntimeObject* child) {
    // Shared content (commands, operators, literal values) has no single parent; everything else has one.
    bool shared = child->kind == ObjectKind::Value || child->kind == ObjectKind::ControlCommand ||
                  child->kind == ObjectKind::NativeFunctionCall;
    if (!shared) {
        child->parent = this;
        // Taken before the push, so it equals the slot the child is about to fill.
        child->indexInParent = static_cast<int>(content.size());
    }
    content.push_back(child);
    if (child->kind == ObjectKind::Container) {
        auto* childContainer = static_cast<Container*>(child);
        if (childContainer->hasName())
            namedContent.emplace_back(childContainer->name, childContainer);
    }
}

void Container::AddNamedOnly(std::string childName, Container* child) {
    child->parent = this;
    // -1 marks a child without a slot in content; it is found by name only.
    child->indexInParent = -1;
    child->name = childName;
    namedContent.emplace_back(std::move(childName), child);
}

Container* Container::NamedChild(std::string_view childName) const {
    for (const auto& [n, c] : namedContent) {
        if (n == childName)
            return c;
    }
    return nullptr;
}

RuntimeObject* Container::ContentWithPathComponent(const Path::Component& component) const {
    if (component.isIndex()) {
        return static_cast<size_t>(component.index) < content.size() ? content[component.index] : nullptr;
    }
    if (component.isParent())
        return parent;
    return NamedChild(component.name);
}

Container::SearchResult Container::ContentAtPath(const Path& path, size_t start, int end) const {
    size_t stop = end < 0 ? path.length() : std::min(path.length(), static_cast<size_t>(end));
    SearchResult result;
    const Container* current = this;
    RuntimeObject* currentObj = const_cast<Container*>(this);
    for (size_t i = start; i < stop; ++i) {
        // The previous step landed on a non-container with components left. For `a`, 0, `b`, where
        // item 0 of `a` is text, the result is that text, marked approximate.
        if (current == nullptr) {
            result.approximate = true;
            break;
        }
        RuntimeObject* found = current->ContentWithPathComponent(path.components()[i]);
        if (found == nullptr) {
            result.approximate = true;
            break;
        }
        currentObj = found;
        current = found->kind == ObjectKind::Container ? static_cast<const Container*>(found) : nullptr;
    }
    result.obj = currentObj;
    return result;
}

Container::SearchResult ResolvePath(const RuntimeObject& from, const Path& path, const Container& root) {
    if (!path.isRelative())
        return root.ContentAtPath(path);
    if (from.kind == ObjectKind::Container)
        return static_cast<const Container&>(from).ContentAtPath(path);
    // A relative path on plain content starts at its container: the leading `^` means that container itself.
    if (from.parent == nullptr)
        return {nullptr, true};
    // With components `^`, 2, start 1 skips the `^` and takes item 2 of the parent. A container as
    // `from` uses its `^` and so steps up to its own parent.
    return from.parent->ContentAtPath(path, 1);
}

// Collects names or indexes from the object upwards. The root adds no part, so the root itself,
// like shared content without a parent, gives an empty path.
std::string RuntimeObject::path() const {
    std::vector<std::string> parts;
    const RuntimeObject* child = this;
    while (child->parent != nullptr) {
        bool named = child->kind == ObjectKind::Container && static_cast<const Container*>(child)->hasName();
        parts.push_back(named ? static_cast<const Container*>(child)->name : std::to_string(child->indexInParent));
        child = child->parent;
    }
    std::string text;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!text.empty())
            text += '.';
        text += *it;
    }
    return text;
}

} // namespace platform::ink
