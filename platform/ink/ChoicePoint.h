#pragma once
// Where a choice is offered: its flags say which texts to pop from the evaluation stack and whether it is shown.

#include "platform/ink/Path.h"
#include "platform/ink/RuntimeObject.h"

namespace platform::ink {

class ChoicePoint : public RuntimeObject {
public:
    enum Flags {
        HAS_CONDITION = 1,
        HAS_START_CONTENT = 2,
        HAS_CHOICE_ONLY_CONTENT = 4,
        IS_INVISIBLE_DEFAULT = 8,
        ONCE_ONLY = 16
    };

    ChoicePoint() : RuntimeObject(ObjectKind::ChoicePoint) {}

    bool hasCondition() const { return (flags & HAS_CONDITION) != 0; }
    bool hasStartContent() const { return (flags & HAS_START_CONTENT) != 0; }
    bool hasChoiceOnlyContent() const { return (flags & HAS_CHOICE_ONLY_CONTENT) != 0; }
    bool isInvisibleDefault() const { return (flags & IS_INVISIBLE_DEFAULT) != 0; }
    bool onceOnly() const { return (flags & ONCE_ONLY) != 0; }

    Path pathOnChoice;
    int flags = 0;

    bool targetResolved = false; // resolved on first use
    Container* choiceTarget = nullptr;

    // Its own path, built on first use: every choice made here carries it.
    const std::string& PathString() const {
        if (pathString_.empty())
            pathString_ = path();
        return pathString_;
    }

private:
    mutable std::string pathString_;
};

} // namespace platform::ink
