#pragma once
// A container of story content: an ordered list of objects plus children reachable by name (knots, stitches,
// gathers, choice bodies), with flags saying whether the story counts its visits and turns.

#include "platform/ink/Path.h"
#include "platform/ink/RuntimeObject.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ink {

class Container : public RuntimeObject {
public:
    enum CountFlags { VISITS = 1, TURNS = 2, COUNT_START_ONLY = 4 };

    struct SearchResult {
        RuntimeObject* obj = nullptr;
        bool approximate = false;
        Container* container() const;
        RuntimeObject* correctObj() const { return approximate ? nullptr : obj; }
    };

    Container() : RuntimeObject(ObjectKind::Container) {}

    void AddContent(RuntimeObject* child);
    void AddNamedOnly(std::string childName, Container* child);
    Container* NamedChild(std::string_view childName) const;
    RuntimeObject* ContentWithPathComponent(const Path::Component& component) const;
    // Follows `path` from this container over components [start, end) (end -1: to the last).
    SearchResult ContentAtPath(const Path& path, size_t start = 0, int end = -1) const;

    bool visitsShouldBeCounted() const { return (countFlags & VISITS) != 0; }
    bool turnIndexShouldBeCounted() const { return (countFlags & TURNS) != 0; }
    bool countingAtStartOnly() const { return (countFlags & COUNT_START_ONLY) != 0; }
    bool hasName() const { return !name.empty(); }

    std::vector<RuntimeObject*> content;
    std::vector<std::pair<std::string, Container*>> namedContent; // named children, in the array or only by name
    std::string name;
    int countFlags = 0;
    int id = -1;            // dense index for visit and turn tables
    std::string pathString; // filled once the tree is built
};

// Resolves `path` as seen from `from` (relative paths start at `from`'s container).
Container::SearchResult ResolvePath(const RuntimeObject& from, const Path& path, const Container& root);

} // namespace platform::ink
