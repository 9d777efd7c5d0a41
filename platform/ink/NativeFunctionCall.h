#pragma once
// The story's operators and built-in functions (`+`, `==`, `MIN`, `LIST_COUNT`, ...): they pop their arguments, coerce
// them to one type and push the result.

#include "platform/ink/RuntimeObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ink {

class ListDefinitions;

enum class NativeOp {
    Add,
    Subtract,
    Divide,
    Multiply,
    Mod,
    Negate,
    Equal,
    Greater,
    Less,
    GreaterThanOrEquals,
    LessThanOrEquals,
    NotEquals,
    Not,
    And,
    Or,
    Min,
    Max,
    Pow,
    Floor,
    Ceiling,
    Int,
    Float,
    Has,
    Hasnt,
    Intersect,
    ListMin,
    ListMax,
    All,
    Count,
    ValueOfList,
    Invert,
};

class NativeFunctionCall : public RuntimeObject {
public:
    NativeFunctionCall(NativeOp operation, int parameterCount, std::string_view functionName)
        : RuntimeObject(ObjectKind::NativeFunctionCall), op(operation), numberOfParameters(parameterCount),
          name(functionName) {}

    // The operator for a JSON token, or nothing when the token names no operator.
    static std::optional<NativeFunctionCall> Lookup(std::string_view token);
    NativeFunctionCall(const NativeFunctionCall& other)
        : RuntimeObject(ObjectKind::NativeFunctionCall), op(other.op), numberOfParameters(other.numberOfParameters),
          name(other.name) {}

    // Applies the operator; throws StoryError on a type error (a void argument, an operation the type lacks).
    Value Call(const Value* parameters, const ListDefinitions& lists) const;

    NativeOp op;
    int numberOfParameters;
    std::string_view name;
};

// `value` converted to `type` as the operators coerce; throws StoryError when it cannot be.
Value CastValue(const Value& value, ValueType type);
std::string_view ValueTypeName(ValueType type);

} // namespace platform::ink
