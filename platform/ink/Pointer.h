/*
 * Pairs a container with a content index and turns the pair into an object or a dotted path; a
 * null container means no position.
 */
#pragma once
// A position in the story: a container and an index into its content (-1: the container itself).

#include "platform/ink/Container.h"

#include <string>

namespace platform::ink {

struct Pointer {
    Container* container = nullptr;
    int index = -1;

    bool isNull() const { return container == nullptr; }
    static Pointer StartOf(Container* c) { return {c, 0}; }

    RuntimeObject* Resolve() const {
        if (container == nullptr)
            return nullptr;
        if (index < 0)
            return container;
        // An empty container stands for itself, so StartOf on one still resolves to an object
        // instead of null.
        if (container->content.empty())
            return container;
        if (static_cast<size_t>(index) >= container->content.size())
            return nullptr;
        return container->content[index];
    }

    std::string path() const {
        if (container == nullptr)
            return "";
        std::string base = container->pathString;
        if (index < 0)
            return base;
        // Index 2 under "knot" gives "knot.2"; under a container whose path is empty it gives just
        // "2".
        return base.empty() ? std::to_string(index) : base + "." + std::to_string(index);
    }

    bool operator==(const Pointer& other) const { return container == other.container && index == other.index; }
};

} // namespace platform::ink
