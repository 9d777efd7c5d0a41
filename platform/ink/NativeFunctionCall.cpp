/*
 * Evaluates ink's built-in operators and functions on runtime values. Lookup turns a story token
 * into an operation through the OPERATORS table. Call then checks the operands, sends two-operand
 * operations involving a list to BinaryListOperation, and otherwise casts the operands to the
 * highest-ranked type among them and runs that type's operation. Operands that do not fit an
 * operation end in a thrown StoryError, not a return value. The functions keep no state between
 * calls; ListDefinitions is read to find list items by value.
 */
#include "platform/ink/NativeFunctionCall.h"

#include "platform/ink/InkList.h"
#include "platform/ink/StoryError.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::ink {

namespace {

struct OpName {
    std::string_view token;
    NativeOp op;
    int parameters;
};

// The parameter count tells Call how many operands to read. Negation has its own token "_", so "-"
// is plain subtraction and no token needs its arity guessed. The array size must follow the number
// of rows: a larger size would compile and add blank entries for Lookup to scan.
constexpr std::array<OpName, 32> OPERATORS{{
    {"+", NativeOp::Add, 2},
    {"-", NativeOp::Subtract, 2},
    {"/", NativeOp::Divide, 2},
    {"*", NativeOp::Multiply, 2},
    {"%", NativeOp::Mod, 2},
    {"_", NativeOp::Negate, 1},
    {"==", NativeOp::Equal, 2},
    {">", NativeOp::Greater, 2},
    {"<", NativeOp::Less, 2},
    {">=", NativeOp::GreaterThanOrEquals, 2},
    {"<=", NativeOp::LessThanOrEquals, 2},
    {"!=", NativeOp::NotEquals, 2},
    {"!", NativeOp::Not, 1},
    {"&&", NativeOp::And, 2},
    {"||", NativeOp::Or, 2},
    {"MIN", NativeOp::Min, 2},
    {"MAX", NativeOp::Max, 2},
    {"POW", NativeOp::Pow, 2},
    {"FLOOR", NativeOp::Floor, 1},
    {"CEILING", NativeOp::Ceiling, 1},
    {"INT", NativeOp::Int, 1},
    {"FLOAT", NativeOp::Float, 1},
    {"?", NativeOp::Has, 2},
    {"!?", NativeOp::Hasnt, 2},
    {"L^", NativeOp::Intersect, 2},
    {"^", NativeOp::Intersect, 2},
    {"LIST_MIN", NativeOp::ListMin, 1},
    {"LIST_MAX", NativeOp::ListMax, 1},
    {"LIST_ALL", NativeOp::All, 1},
    {"LIST_COUNT", NativeOp::Count, 1},
    {"LIST_VALUE", NativeOp::ValueOfList, 1},
    {"LIST_INVERT", NativeOp::Invert, 1},
}};

// Orders the types for coercion: the operand with the higher rank sets the type both are cast to.
// Bool lies below Int, where Call starts, so two Bools are computed as Ints. Rank 6 collects what
// is not an operand at all, such as Void and glue, and Call refuses anything above 5.
int Rank(ValueType type) {
    switch (type) {
    case ValueType::Bool:
        return -1;
    case ValueType::Int:
        return 0;
    case ValueType::Float:
        return 1;
    case ValueType::List:
        return 2;
    case ValueType::String:
        return 3;
    case ValueType::DivertTarget:
        return 4;
    case ValueType::VariablePointer:
        return 5;
    default:
        return 6;
    }
}

// Errors leave as exceptions, and noreturn lets the value-returning functions below end in this
// call without a return statement.
[[noreturn]] void Fail(std::string message) {
    throw StoryError{std::move(message)};
}

[[noreturn]] void NoOperation(std::string_view name, ValueType type) {
    Fail("Cannot perform operation '" + std::string(name) + "' on " + std::string(ValueTypeName(type)));
}

// Brings unsigned arithmetic back to signed. Overflow of signed ints is undefined in C++, while
// unsigned sums wrap, so the largest int64 plus 1 becomes the smallest.
int64_t Wrap(uint64_t value) {
    return static_cast<int64_t>(value);
}

// Truncates toward zero, so -2.7 gives -2. Casting NaN or an out-of-range float to an integer is
// undefined, hence NaN becomes 0 and large values are clamped. The limit 9.2e18 lies just below
// 2^63 (about 9.223e18), so floats between the two are clamped as well.
int64_t FloatToInt(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18f)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18f)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// For one-operand operations Call passes the same value as x and y, and y is ignored. Comparisons
// and logic return Bool, arithmetic returns Int, and Pow and Float return Float. Operations
// without a case here, such as the list functions, throw.
Value IntOperation(const NativeFunctionCall& f, int64_t x, int64_t y) {
    auto ux = static_cast<uint64_t>(x);
    auto uy = static_cast<uint64_t>(y);
    switch (f.op) {
    case NativeOp::Add:
        return Value::Int(Wrap(ux + uy));
    case NativeOp::Subtract:
        return Value::Int(Wrap(ux - uy));
    case NativeOp::Multiply:
        return Value::Int(Wrap(ux * uy));
    case NativeOp::Divide:
        if (y == 0)
            Fail("Division by zero");
        // The one quotient that does not fit in int64: negating the minimum overflows. It is
        // returned unchanged, the same result that wrapping gives for Negate.
        if (x == std::numeric_limits<int64_t>::min() && y == -1)
            return Value::Int(x);
        // Division truncates toward zero and the remainder takes the sign of the dividend: -7 / 2
        // is -3 and -7 % 2 is -1.
        return Value::Int(x / y);
    case NativeOp::Mod:
        if (y == 0)
            Fail("Division by zero");
        // The remainder by -1 is 0 for any x, and answering here avoids the minimum % -1, which is
        // undefined like the division.
        if (y == -1)
            return Value::Int(0);
        return Value::Int(x % y);
    case NativeOp::Negate:
        return Value::Int(Wrap(0 - ux));
    case NativeOp::Equal:
        return Value::Bool(x == y);
    case NativeOp::Greater:
        return Value::Bool(x > y);
    case NativeOp::Less:
        return Value::Bool(x < y);
    case NativeOp::GreaterThanOrEquals:
        return Value::Bool(x >= y);
    case NativeOp::LessThanOrEquals:
        return Value::Bool(x <= y);
    case NativeOp::NotEquals:
        return Value::Bool(x != y);
    case NativeOp::Not:
        return Value::Bool(x == 0);
    case NativeOp::And:
        return Value::Bool(x != 0 && y != 0);
    case NativeOp::Or:
        return Value::Bool(x != 0 || y != 0);
    case NativeOp::Min:
        return Value::Int(std::min(x, y));
    case NativeOp::Max:
        return Value::Int(std::max(x, y));
    // A power of two Ints is still a Float, so 2 POW 3 gives 8.0; this also leaves room for
    // fractions such as 2 POW -1, which is 0.5.
    case NativeOp::Pow:
        return Value::Float(static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))));
    // An Int is already whole, so all three return it as it is.
    case NativeOp::Floor:
    case NativeOp::Ceiling:
    case NativeOp::Int:
        return Value::Int(x);
    case NativeOp::Float:
        return Value::Float(static_cast<float>(x));
    default:
        NoOperation(f.name, ValueType::Int);
    }
}

// The float counterpart of IntOperation. There is no test for a zero divisor: under IEEE
// arithmetic 1.0 / 0.0 is infinity and does not throw, unlike the int case.
Value FloatOperation(const NativeFunctionCall& f, float x, float y) {
    switch (f.op) {
    case NativeOp::Add:
        return Value::Float(x + y);
    case NativeOp::Subtract:
        return Value::Float(x - y);
    case NativeOp::Multiply:
        return Value::Float(x * y);
    case NativeOp::Divide:
        return Value::Float(x / y);
    case NativeOp::Mod:
        // fmod keeps the sign of the dividend: -7.5 mod 2 is -1.5.
        return Value::Float(std::fmod(x, y));
    case NativeOp::Negate:
        return Value::Float(-x);
    case NativeOp::Equal:
        return Value::Bool(x == y);
    case NativeOp::Greater:
        return Value::Bool(x > y);
    case NativeOp::Less:
        return Value::Bool(x < y);
    case NativeOp::GreaterThanOrEquals:
        return Value::Bool(x >= y);
    case NativeOp::LessThanOrEquals:
        return Value::Bool(x <= y);
    case NativeOp::NotEquals:
        return Value::Bool(x != y);
    case NativeOp::Not:
        return Value::Bool(x == 0.0f);
    case NativeOp::And:
        return Value::Bool(x != 0.0f && y != 0.0f);
    case NativeOp::Or:
        return Value::Bool(x != 0.0f || y != 0.0f);
    case NativeOp::Min:
        return Value::Float(std::min(x, y));
    case NativeOp::Max:
        return Value::Float(std::max(x, y));
    case NativeOp::Pow:
        return Value::Float(static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))));
    // Floor and Ceiling keep the type, so FLOOR of 2.7 is the Float 2.0, whereas INT of 2.7 is the
    // Int 2.
    case NativeOp::Floor:
        return Value::Float(std::floor(x));
    case NativeOp::Ceiling:
        return Value::Float(std::ceil(x));
    case NativeOp::Int:
        return Value::Int(FloatToInt(x));
    case NativeOp::Float:
        return Value::Float(x);
    default:
        NoOperation(f.name, ValueType::Float);
    }
}

// Strings can be joined, compared for equality and searched; ordering and arithmetic throw. Has is
// a substring test, so "abc" ? "bc" is true, and since find locates an empty string at position 0,
// any text has the empty string.
Value StringOperation(const NativeFunctionCall& f, const std::string& x, const std::string& y) {
    switch (f.op) {
    case NativeOp::Add:
        return Value::String(x + y);
    case NativeOp::Equal:
        return Value::Bool(x == y);
    case NativeOp::NotEquals:
        return Value::Bool(x != y);
    case NativeOp::Has:
        return Value::Bool(x.find(y) != std::string::npos);
    case NativeOp::Hasnt:
        return Value::Bool(x.find(y) == std::string::npos);
    default:
        NoOperation(f.name, ValueType::String);
    }
}

// Both operands are lists here; BinaryListOperation has already converted an int operand. For
// one-operand operations y is the same list as x. Operations without a case, such as Multiply or
// Min, throw.
Value ListOperation(const NativeFunctionCall& f, const InkList& x, const InkList& y, const ListDefinitions& lists) {
    switch (f.op) {
    case NativeOp::Add:
        return Value::List(x.Union(y));
    case NativeOp::Subtract:
        return Value::List(x.Without(y));
    case NativeOp::Has:
        return Value::Bool(x.Contains(y));
    case NativeOp::Hasnt:
        return Value::Bool(!x.Contains(y));
    case NativeOp::Intersect:
        return Value::List(x.Intersect(y));
    case NativeOp::Equal:
        return Value::Bool(x.Equals(y));
    case NativeOp::NotEquals:
        return Value::Bool(!x.Equals(y));
    case NativeOp::Greater:
        return Value::Bool(x.GreaterThan(y));
    case NativeOp::Less:
        return Value::Bool(x.LessThan(y));
    case NativeOp::GreaterThanOrEquals:
        return Value::Bool(x.GreaterThanOrEquals(y));
    case NativeOp::LessThanOrEquals:
        return Value::Bool(x.LessThanOrEquals(y));
    case NativeOp::And:
        return Value::Bool(!x.empty() && !y.empty());
    case NativeOp::Or:
        return Value::Bool(!x.empty() || !y.empty());
    case NativeOp::Not:
        // Unlike the number versions, Not on a list gives an Int, 1 for an empty list and 0
        // otherwise.
        return Value::Int(x.empty() ? 1 : 0);
    case NativeOp::Invert:
        return Value::List(x.Inverse(lists));
    case NativeOp::All:
        return Value::List(x.All(lists));
    case NativeOp::ListMin:
        return Value::List(x.MinAsList());
    case NativeOp::ListMax:
        return Value::List(x.MaxAsList());
    case NativeOp::Count:
        return Value::Int(static_cast<int64_t>(x.Count()));
    case NativeOp::ValueOfList:
        // The value of the highest item, or 0 for an empty list, which has no highest item.
        return Value::Int(x.maxItem() ? x.maxItem()->value : 0);
    default:
        NoOperation(f.name, ValueType::List);
    }
}

// `list + 1`, `list - 1`: every item moved to the item of its origin list with the shifted value.
Value ListIncrement(const NativeFunctionCall& f, const InkList& list, int64_t delta, const ListDefinitions& lists) {
    InkList result;
    for (const InkList::Entry& entry : list.entries()) {
        // The shift wraps like int arithmetic, so an extreme delta cannot overflow.
        int64_t target = f.op == NativeOp::Add
                             ? Wrap(static_cast<uint64_t>(entry.value) + static_cast<uint64_t>(delta))
                             : Wrap(static_cast<uint64_t>(entry.value) - static_cast<uint64_t>(delta));
        // Items whose origin is unknown, or whose list has no item at the target value, drop out.
        // With a = 1, b = 2, c = 3, adding 1 to (a, c) looks for 2 and 4 and leaves just (b).
        const ListDefinition* origin = lists.Find(entry.item.originName);
        if (origin == nullptr)
            continue;
        if (auto item = origin->ItemWithValue(target))
            result.Add(InkListItem{origin->name(), *item}, target);
    }
    return Value::List(std::move(result));
}

// Handles two operands of which at least one is a list, as Call guarantees. The order of the tests
// matters: the shift by an int and the mixed `&&` and `||` must be caught before the step that
// turns an int into a list item. Operand order matters too: `list + 1` shifts the items, while `1
// + list` turns the 1 into an item and forms a union.
Value BinaryListOperation(const NativeFunctionCall& f, const Value& a, const Value& b, const ListDefinitions& lists) {
    if ((f.op == NativeOp::Add || f.op == NativeOp::Subtract) && a.type() == ValueType::List &&
        b.type() == ValueType::Int) {
        return ListIncrement(f, a.asList(), b.asInt(), lists);
    }
    // Truth is enough here, so the int in `list && 5` need not match the value of an item.
    if ((f.op == NativeOp::And || f.op == NativeOp::Or) &&
        (a.type() != ValueType::List || b.type() != ValueType::List)) {
        return f.op == NativeOp::And ? Value::Bool(a.isTruthy() && b.isTruthy())
                                     : Value::Bool(a.isTruthy() || b.isTruthy());
    }
    if (a.type() == ValueType::List && b.type() == ValueType::List) {
        return ListOperation(f, a.asList(), b.asList(), lists);
    }
    // An int meeting a list becomes the item of that value in the list's origin.
    const Value& list = a.type() == ValueType::List ? a : b;
    const Value& other = a.type() == ValueType::List ? b : a;
    if (other.type() == ValueType::Int) {
        // The highest item decides which definition the int is looked up in, even if the list
        // mixes several origins. An empty list has no highest item, so the lookup fails and the
        // error names the list as "?".
        const InkList::Entry* max = list.asList().maxItem();
        const ListDefinition* origin = max ? lists.Find(max->item.originName) : nullptr;
        std::optional<std::string> item = origin ? origin->ItemWithValue(other.asInt()) : std::nullopt;
        // `list == 7` therefore throws when the origin has no item with value 7; it does not
        // evaluate to false.
        if (!item) {
            Fail("Could not find List item with the value " + std::to_string(other.asInt()) + " in " +
                 (origin ? origin->name() : std::string("?")));
        }
        Value converted = Value::List(InkList(InkListItem{origin->name(), *item}, other.asInt()));
        // Puts the operands back in their written order, since operations such as `<` and `-` are
        // not symmetric.
        const Value& left = a.type() == ValueType::List ? a : converted;
        const Value& right = a.type() == ValueType::List ? converted : b;
        return ListOperation(f, left.asList(), right.asList(), lists);
    }
    // A list paired with a type other than list or int ends here unless the operation was `&&` or
    // `||`: `list + "x"` throws and does not join text.
    Fail("Can not call use '" + std::string(f.name) + "' operation on " + std::string(ValueTypeName(a.type())) +
         " and " + std::string(ValueTypeName(b.type())));
}

} // namespace

// Names for error messages. Types without a name of their own, such as glue, come out as "Object".
std::string_view ValueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Bool:
        return "Bool";
    case ValueType::Int:
        return "Int";
    case ValueType::Float:
        return "Float";
    case ValueType::List:
        return "List";
    case ValueType::String:
        return "String";
    case ValueType::DivertTarget:
        return "DivertTarget";
    case ValueType::VariablePointer:
        return "VariablePointer";
    case ValueType::Void:
        return "Void";
    default:
        return "Object";
    }
}

// The match is exact and case-sensitive. nullopt leaves the caller to decide what an unknown token
// means; the story loader reports it as an error.
std::optional<NativeFunctionCall> NativeFunctionCall::Lookup(std::string_view token) {
    for (const OpName& entry : OPERATORS) {
        if (entry.token == token)
            return NativeFunctionCall(entry.op, entry.parameters, entry.token);
    }
    return std::nullopt;
}

// Converts a value or throws StoryError. A value already of the wanted type is returned first, so
// even types with no conversions below can be "cast" to themselves.
Value CastValue(const Value& value, ValueType type) {
    if (value.type() == type)
        return value;
    // Declared to return Value so that it can stand in a return statement, although Fail throws
    // before it returns anything.
    auto badCast = [&]() -> Value {
        Fail("Can't cast " + value.ToString() + " from " + std::string(ValueTypeName(value.type())) + " to " +
             std::string(ValueTypeName(type)));
    };
    switch (value.type()) {
    case ValueType::Bool:
    case ValueType::Int:
    case ValueType::Float:
        if (type == ValueType::Int)
            return Value::Int(value.type() == ValueType::Float ? FloatToInt(value.asFloat()) : value.asInt());
        if (type == ValueType::Float)
            return Value::Float(value.asFloat());
        if (type == ValueType::Bool)
            return Value::Bool(value.isTruthy());
        if (type == ValueType::String)
            return Value::String(value.ToString());
        return badCast();
    case ValueType::String: {
        const std::string& text = value.asString();
        // The whole text must be a number: "12" gives 12, while "12a", " 12" and "+12" throw,
        // because from_chars skips no spaces and takes no plus sign. A number too large for the
        // type throws as well.
        if (type == ValueType::Int) {
            int64_t parsed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
                return Value::Int(parsed);
        } else if (type == ValueType::Float) {
            float parsed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
                return Value::Float(parsed);
        }
        return badCast();
    }
    case ValueType::List: {
        // A list converts through its highest item: to that item's value, or to its full name such
        // as "Colours.red". An empty list gives 0 or an empty string.
        const InkList::Entry* max = value.asList().maxItem();
        if (type == ValueType::Int)
            return Value::Int(max ? max->value : 0);
        if (type == ValueType::Float)
            return Value::Float(max ? static_cast<float>(max->value) : 0.0f);
        if (type == ValueType::String)
            return Value::String(max ? max->item.fullName() : std::string());
        return badCast();
    }
    default:
        return badCast();
    }
}

// `parameters` must point to at least numberOfParameters values, in written order.
Value NativeFunctionCall::Call(const Value* parameters, const ListDefinitions& lists) const {
    bool hasList = false;
    for (int i = 0; i < numberOfParameters; ++i) {
        ValueType type = parameters[i].type();
        // Void gets its own message ahead of the rank test, which would also reject it but would
        // not hint at the missing return.
        if (type == ValueType::Void) {
            Fail("Attempting to perform operation on a void value. Did you forget to 'return' a value from a function "
                 "you called here?");
        }
        if (Rank(type) > 5)
            Fail("Cannot perform operation '" + std::string(name) + "' on a non-value");
        if (type == ValueType::List)
            hasList = true;
    }
    // Mixed list operands are settled before any casting, since the general rule would try to cast
    // the int in `list + 1` to a list, which CastValue refuses. A single list operand goes on to
    // the code below.
    if (numberOfParameters == 2 && hasList)
        return BinaryListOperation(*this, parameters[0], parameters[1], lists);

    // Starting at Int makes it the lowest type computed in. 1 + 2.5 picks Float and gives 3.5; an
    // Int and a String pick String, so the number is turned into text and joined.
    ValueType target = ValueType::Int;
    for (int i = 0; i < numberOfParameters; ++i) {
        if (Rank(parameters[i].type()) > Rank(target))
            target = parameters[i].type();
    }
    Value a = CastValue(parameters[0], target);
    // With one operand `b` is a copy of `a`, so the operations can take two arguments without
    // parameters[1] being read.
    Value b = numberOfParameters == 2 ? CastValue(parameters[1], target) : a;
    switch (target) {
    case ValueType::Int:
        return IntOperation(*this, a.asInt(), b.asInt());
    case ValueType::Float:
        return FloatOperation(*this, a.asFloat(), b.asFloat());
    case ValueType::String:
        return StringOperation(*this, a.asString(), b.asString());
    case ValueType::List:
        return ListOperation(*this, a.asList(), b.asList(), lists);
    // Divert targets can be tested for equality and nothing else, by comparing their path text.
    // Mixed with a lower-ranked type, such as a String, they do not get this far: the cast above
    // throws.
    case ValueType::DivertTarget:
        if (op == NativeOp::Equal)
            return Value::Bool(a.asString() == b.asString());
        if (op == NativeOp::NotEquals)
            return Value::Bool(a.asString() != b.asString());
        NoOperation(name, target);
    default:
        NoOperation(name, target);
    }
}

} // namespace platform::ink
