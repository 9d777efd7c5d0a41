#pragma once
// A value of the ink runtime: what variables hold, what the evaluation stack carries and what external functions take
// and return. Cheap to copy (text and lists are shared); a caller can hold one and hand it back to any story unchanged.

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ink {

class InkList;

enum class ValueType {
    Void,  // no value: what a function without `return` leaves, and an external function's empty result
    Bool,  // ordered as the runtime coerces: a bool meets an int as an int, an int meets a float as a float...
    Int,   // stored in 64 bits so large literals print as written
    Float, // 32-bit, printed as the shortest text that reads back as the same float
    List,
    String,
    DivertTarget,    // a path in the story
    VariablePointer, // a reference to a variable (`ref` parameters)
    // Internal kinds: they live in the output stream or on the evaluation stack only and never reach a variable.
    Glue,
    BeginString,
    BeginTag,
    EndTag,
    Tag, // a tag's finished text: choice tags on the evaluation stack, old-format tags in the output stream
};

class Value {
public:
    Value() = default; // Void

    static Value Int(int64_t value);
    static Value Float(float value);
    static Value Bool(bool value);
    static Value String(std::string text);
    static Value DivertTarget(std::string path);
    static Value VariablePointer(std::string name, int contextIndex = -1);
    static Value List(InkList list);
    static Value Marker(ValueType type); // Glue, BeginString, BeginTag, EndTag
    static Value TagText(std::string text);

    ValueType type() const { return type_; }
    bool isVoid() const { return type_ == ValueType::Void; }
    bool isNumber() const { return type_ == ValueType::Int || type_ == ValueType::Float; }
    bool isString() const { return type_ == ValueType::String; }

    // Readers return a neutral value (0, false, empty) when the type does not match.
    int64_t asInt() const;
    float asFloat() const;
    bool asBool() const;
    const std::string& asString() const; // String, DivertTarget (its path), VariablePointer (its name), Tag
    const InkList& asList() const;       // an empty list when this is not a list
    int contextIndex() const { return type_ == ValueType::VariablePointer ? static_cast<int>(number_.i) : -1; }

    // The text the story prints for this value: `2.5`, `true`, list items joined by ", ".
    std::string ToString() const;
    // Whether a condition on this value passes (non-zero, non-empty).
    bool isTruthy() const;

    // Same type and same content.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    ValueType type_ = ValueType::Void;
    union {
        int64_t i;
        float f;
        bool b;
    } number_{0};
    std::shared_ptr<const void> payload_; // the text (std::string) or the list (InkList), by type_
};

// The runtime's float printing: shortest round-trip digits of the 32-bit float, `5` for 5.0, `1E+09` beyond nine
// integer digits, `1E-05` below 0.0001.
std::string FormatFloat(float value);

} // namespace platform::ink
