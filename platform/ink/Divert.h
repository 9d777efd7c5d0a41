#pragma once
// A divert: a jump to a path or to the target held in a variable, optionally pushing a function or tunnel frame,
// optionally conditional on the value on top of the evaluation stack, or a call of a game-side (external) function.

#include "platform/ink/Path.h"
#include "platform/ink/Pointer.h"
#include "platform/ink/RuntimeObject.h"

#include <string>

namespace platform::ink {

enum class PushPopType { Tunnel = 0, Function = 1, FunctionEvaluationFromGame = 2 };

class Divert : public RuntimeObject {
public:
    Divert() : RuntimeObject(ObjectKind::Divert) {}

    bool hasVariableTarget() const { return !variableDivertName.empty(); }

    Path targetPath;
    std::string variableDivertName;
    bool pushesToStack = false;
    PushPopType stackPushType = PushPopType::Function;
    bool isExternal = false;
    int externalArgs = 0;
    bool isConditional = false;

    // Resolved on first use and kept.
    bool targetResolved = false;
    Pointer targetPointer;
};

} // namespace platform::ink
