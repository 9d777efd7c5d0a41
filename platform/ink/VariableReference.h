#pragma once
// Reads a variable (`VAR?`) or the visit count of a container (`CNT?`) onto the evaluation stack.

#include "platform/ink/Path.h"
#include "platform/ink/RuntimeObject.h"

#include <string>

namespace platform::ink {

class VariableReference : public RuntimeObject {
public:
    VariableReference() : RuntimeObject(ObjectKind::VariableReference) {}

    std::string name;
    bool isReadCount = false;
    Path pathForCount;

    bool countResolved = false; // resolved on first use
    Container* containerForCount = nullptr;
};

} // namespace platform::ink
