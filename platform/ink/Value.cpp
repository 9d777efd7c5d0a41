/*
 * Builds, reads, compares and prints tagged values. The factories set type_ and fill number_, a
 * shared payload_, or both; the readers pick the storage by that same tag. Tag and storage must
 * therefore agree: payload_ is type-erased, and its casts are valid only because type_ says what
 * it holds. Text and lists are stored as const objects, so copies of a Value share them and a
 * change means building a new one. ToString passes floats to FormatFloat, which rearranges the
 * digits from std::to_chars.
 */
#include "platform/ink/Value.h"

#include "platform/ink/InkList.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform::ink {

namespace {

// Gives asString something to refer to when there is no text; it returns a reference, so the
// fallback must outlive the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

const InkList& EmptyList() {
    static const InkList empty;
    return empty;
}

} // namespace

Value Value::Int(int64_t value) {
    Value v;
    v.type_ = ValueType::Int;
    v.number_.i = value;
    return v;
}

Value Value::Float(float value) {
    Value v;
    v.type_ = ValueType::Float;
    v.number_.f = value;
    return v;
}

Value Value::Bool(bool value) {
    Value v;
    v.type_ = ValueType::Bool;
    v.number_.b = value;
    return v;
}

Value Value::String(std::string text) {
    Value v;
    v.type_ = ValueType::String;
    v.payload_ = std::make_shared<const std::string>(std::move(text));
    return v;
}

// Built through String so the payload is a std::string, which asString relies on for each of its
// text kinds; only the tag differs.
Value Value::DivertTarget(std::string path) {
    Value v = String(std::move(path));
    v.type_ = ValueType::DivertTarget;
    return v;
}

Value Value::VariablePointer(std::string name, int contextIndex) {
    Value v = String(std::move(name));
    v.type_ = ValueType::VariablePointer;
    // A pointer uses both storages: the name in payload_, the context in number_.i, where
    // contextIndex() reads it back.
    v.number_.i = contextIndex;
    return v;
}

Value Value::List(InkList list) {
    Value v;
    v.type_ = ValueType::List;
    v.payload_ = std::make_shared<const InkList>(std::move(list));
    return v;
}

Value Value::Marker(ValueType type) {
    Value v;
    v.type_ = type;
    return v;
}

Value Value::TagText(std::string text) {
    Value v = String(std::move(text));
    v.type_ = ValueType::Tag;
    return v;
}

int64_t Value::asInt() const {
    switch (type_) {
    case ValueType::Int:
        return number_.i;
    case ValueType::Float:
        // The cast drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int64_t>(number_.f);
    case ValueType::Bool:
        return number_.b ? 1 : 0;
    default:
        // Text is not parsed: a String holding "12" also reads as 0.
        return 0;
    }
}

float Value::asFloat() const {
    switch (type_) {
    case ValueType::Int:
        return static_cast<float>(number_.i);
    case ValueType::Float:
        return number_.f;
    case ValueType::Bool:
        return number_.b ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

bool Value::asBool() const {
    return isTruthy();
}

const std::string& Value::asString() const {
    bool hasText = type_ == ValueType::String || type_ == ValueType::DivertTarget ||
                   type_ == ValueType::VariablePointer || type_ == ValueType::Tag;
    // The payload check covers a text kind made through Marker, which leaves payload_ null.
    return hasText && payload_ ? *static_cast<const std::string*>(payload_.get()) : EmptyString();
}

const InkList& Value::asList() const {
    return type_ == ValueType::List && payload_ ? *static_cast<const InkList*>(payload_.get()) : EmptyList();
}

std::string Value::ToString() const {
    switch (type_) {
    case ValueType::Int:
        return std::to_string(number_.i);
    case ValueType::Float:
        return FormatFloat(number_.f);
    case ValueType::Bool:
        return number_.b ? "true" : "false";
    case ValueType::List:
        return asList().ToString();
    case ValueType::DivertTarget:
        return "DivertTargetValue(" + asString() + ")";
    case ValueType::VariablePointer:
        return "VariablePointerValue(" + asString() + ")";
    case ValueType::String:
    case ValueType::Tag:
        return asString();
    default:
        return "";
    }
}

bool Value::isTruthy() const {
    switch (type_) {
    case ValueType::Bool:
        return number_.b;
    case ValueType::Int:
        return number_.i != 0;
    case ValueType::Float:
        // NaN compares unequal to zero, so it counts as true.
        return number_.f != 0.0f;
    case ValueType::String:
        return !asString().empty();
    case ValueType::List:
        return !asList().empty();
    default:
        return false;
    }
}

// No coercion takes place: Int 1 and Float 1.0 differ. Kinds without content, such as Glue, are
// equal once their types match, and a NaN float is unequal even to itself.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case ValueType::Int:
        return number_.i == other.number_.i;
    case ValueType::Float:
        return number_.f == other.number_.f;
    case ValueType::Bool:
        return number_.b == other.number_.b;
    case ValueType::List:
        return asList().Equals(other.asList());
    case ValueType::VariablePointer:
        return asString() == other.asString() && number_.i == other.number_.i;
    case ValueType::String:
    case ValueType::DivertTarget:
    case ValueType::Tag:
        return asString() == other.asString();
    default:
        return true;
    }
}

std::string FormatFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float: 2.5
    // becomes "2.5e+00".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    if (ec != std::errc())
        return "0";
    std::string_view sci(buffer, static_cast<size_t>(end - buffer));
    bool negative = !sci.empty() && sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    size_t ePos = sci.find('e');
    if (ePos == std::string_view::npos)
        return std::string(buffer, end);
    // Collects the mantissa without its point, so 2.5 leaves "25" and the position of the point
    // rests on the exponent alone.
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.')
            digits += c;
    }
    int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Built with append only: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string here.
    std::string out;
    if (negative)
        out.push_back('-');
    // Zero has no leading digit to scale, so it leaves early; the sign is already written, and
    // negative zero prints as "-0".
    if (digits == "0") {
        out.push_back('0');
        return out;
    }
    int scale = exponent + 1; // digits before the decimal point
    int maxDigits = std::max(static_cast<int>(digits.size()), 9);
    // 1e9 has scale 10 and prints as "1E+09"; 0.0001 has scale -3 and stays decimal, while 0.00001
    // has scale -4 and prints as "1E-05".
    if (scale > maxDigits || scale < -3) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.append(exponent < 0 ? "E-" : "E+");
        // The exponent is padded to at least two digits, its sign having been written just before.
        int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out.push_back('0');
        out.append(std::to_string(magnitude));
        return out;
    }
    if (scale <= 0) {
        out.append("0.");
        // For 0.05 the digits are "5" and scale is -1, so one zero goes between "0." and the 5.
        out.append(static_cast<size_t>(-scale), '0');
        out.append(digits);
        return out;
    }
    auto integerDigits = static_cast<size_t>(scale);
    if (digits.size() <= integerDigits) {
        out.append(digits);
        // Fills up whole numbers with fewer digits than places: 1500 arrives as "15" with scale 4
        // and gets two zeros.
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, integerDigits);
    out.push_back('.');
    out.append(digits, integerDigits, std::string::npos);
    return out;
}

} // namespace platform::ink
