#pragma once
// Pops a value and assigns it to a global (`VAR=`) or temporary (`temp=`) variable; `re` marks a re-assignment.

#include "platform/ink/RuntimeObject.h"

#include <string>

namespace platform::ink {

class VariableAssignment : public RuntimeObject {
public:
    VariableAssignment() : RuntimeObject(ObjectKind::VariableAssignment) {}

    std::string variableName;
    bool isNewDeclaration = true;
    bool isGlobal = false;
};

} // namespace platform::ink
