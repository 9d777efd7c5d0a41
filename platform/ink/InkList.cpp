/*
 * Implements lists as collections of distinct items, each with an integer value, plus the
 * definitions that name the possible items. ListDefinitions indexes lists and items by name and
 * turns an item name into a one-item list. InkList keeps entries in insertion order; the set
 * operations build new lists, and orderedItems() sorts a copy where order matters. An empty list
 * can still remember its origin lists, which tell Inverse() and All() which definitions to read.
 */
#include "platform/ink/InkList.h"

#include "platform/ink/Value.h"

#include <algorithm>

namespace platform::ink {

ListDefinition::ListDefinition(std::string name, std::vector<std::pair<std::string, int64_t>> items)
    : name_(std::move(name)), items_(std::move(items)) {}

std::optional<std::string> ListDefinition::ItemWithValue(int64_t value) const {
    for (const auto& [item, v] : items_) {
        if (v == value)
            return item;
    }
    return std::nullopt;
}

std::optional<int64_t> ListDefinition::ValueOfItem(std::string_view itemName) const {
    for (const auto& [item, v] : items_) {
        if (item == itemName)
            return v;
    }
    return std::nullopt;
}

void ListDefinitions::Add(ListDefinition definition) {
    // The position the definition gets from the push at the end; the definition is moved there
    // last because the loop still reads it.
    size_t listIndex = lists_.size();
    byName_[definition.name()] = listIndex;
    for (size_t i = 0; i < definition.items().size(); ++i) {
        const std::string& item = definition.items()[i].first;
        // A name shared by two lists is ambiguous; the compiler rejects that, so the last one simply wins.
        itemByName_[item] = {listIndex, i};
        // For a list `Colors` with item `red`, both `red` and `Colors.red` lead here; the
        // qualified key still works when another list takes over the bare one.
        itemByName_[definition.name() + "." + item] = {listIndex, i};
    }
    lists_.push_back(std::move(definition));
}

const ListDefinition* ListDefinitions::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : &lists_[found->second];
}

std::optional<Value> ListDefinitions::FindSingleItemListWithName(std::string_view name) const {
    auto found = itemByName_.find(std::string(name));
    if (found == itemByName_.end())
        return std::nullopt;
    const ListDefinition& list = lists_[found->second.first];
    const auto& [item, value] = list.items()[found->second.second];
    // The item carries its list name even when the lookup used the bare item name.
    return Value::List(InkList(InkListItem{list.name(), item}, value));
}

InkList::InkList(InkListItem item, int64_t value) {
    entries_.push_back({std::move(item), value});
}

bool InkList::ContainsItem(const InkListItem& item) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item == item; });
}

bool InkList::ContainsItemNamed(std::string_view itemName) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item.itemName == itemName; });
}

// Ignores an item already present, even if the value differs; Equals() relies on entries being
// distinct.
void InkList::Add(InkListItem item, int64_t value) {
    if (ContainsItem(item))
        return;
    entries_.push_back({std::move(item), value});
}

void InkList::Remove(const InkListItem& item) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item == item; }),
                   entries_.end());
}

// The entries decide the origins while there are any, each name once in order of first use;
// initialOrigins_ counts only for an empty list.
std::vector<std::string> InkList::originNames() const {
    if (entries_.empty())
        return initialOrigins_;
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        if (std::find(names.begin(), names.end(), e.item.originName) == names.end())
            names.push_back(e.item.originName);
    }
    return names;
}

std::vector<InkList::Entry> InkList::orderedItems() const {
    std::vector<Entry> ordered = entries_;
    // Equal values fall back to the origin name, and the stable sort keeps insertion order for
    // what still ties.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Entry& a, const Entry& b) {
        if (a.value != b.value)
            return a.value < b.value;
        return a.item.originName < b.item.originName;
    });
    return ordered;
}

// Null for an empty list. The strict comparison keeps the earliest entry on a tie.
const InkList::Entry* InkList::maxItem() const {
    const Entry* best = nullptr;
    for (const Entry& e : entries_) {
        if (best == nullptr || e.value > best->value)
            best = &e;
    }
    return best;
}

const InkList::Entry* InkList::minItem() const {
    const Entry* best = nullptr;
    for (const Entry& e : entries_) {
        if (best == nullptr || e.value < best->value)
            best = &e;
    }
    return best;
}

InkList InkList::Union(const InkList& other) const {
    InkList result = *this;
    for (const Entry& e : other.entries_)
        result.Add(e.item, e.value);
    return result;
}

InkList InkList::Intersect(const InkList& other) const {
    InkList result;
    for (const Entry& e : entries_) {
        if (other.ContainsItem(e.item))
            result.entries_.push_back(e);
    }
    return result;
}

InkList InkList::Without(const InkList& other) const {
    InkList result = *this;
    for (const Entry& e : other.entries_)
        result.Remove(e.item);
    return result;
}

// An empty list contains nothing and is contained in nothing, not even in another empty list.
bool InkList::Contains(const InkList& other) const {
    if (other.empty() || empty())
        return false;
    return std::all_of(other.entries_.begin(), other.entries_.end(),
                       [&](const Entry& e) { return ContainsItem(e.item); });
}

// Holds only when the whole range lies above the other: {2, 3} is greater than {1}, but {2, 4} is
// not greater than {1, 3}, as 2 > 3 fails. The empty checks must come first because minItem() and
// maxItem() return null there.
bool InkList::GreaterThan(const InkList& other) const {
    if (empty())
        return false;
    if (other.empty())
        return true;
    return minItem()->value > other.maxItem()->value;
}

// Compares the ends pairwise, so overlapping ranges can pass: {2, 4} against {1, 3} holds by 2 >=
// 1 and 4 >= 3.
bool InkList::GreaterThanOrEquals(const InkList& other) const {
    if (empty())
        return false;
    if (other.empty())
        return true;
    return minItem()->value >= other.minItem()->value && maxItem()->value >= other.maxItem()->value;
}

// Checks the other list first, so nothing is less than an empty list, while an empty list is less
// than any non-empty one.
bool InkList::LessThan(const InkList& other) const {
    if (other.empty())
        return false;
    if (empty())
        return true;
    return maxItem()->value < other.minItem()->value;
}

bool InkList::LessThanOrEquals(const InkList& other) const {
    if (other.empty())
        return false;
    if (empty())
        return true;
    return maxItem()->value <= other.maxItem()->value && minItem()->value <= other.minItem()->value;
}

// Since entries are distinct, equal counts and one-way containment are enough. Values and
// remembered origins are not compared.
bool InkList::Equals(const InkList& other) const {
    if (Count() != other.Count())
        return false;
    return std::all_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return other.ContainsItem(e.item); });
}

InkList InkList::MaxAsList() const {
    const Entry* max = maxItem();
    return max ? InkList(max->item, max->value) : InkList();
}

InkList InkList::MinAsList() const {
    const Entry* min = minItem();
    return min ? InkList(min->item, min->value) : InkList();
}

// An empty list that remembers its origins yields every item of those lists; origins without a
// definition are skipped.
InkList InkList::Inverse(const ListDefinitions& definitions) const {
    InkList result;
    for (const std::string& origin : originNames()) {
        const ListDefinition* def = definitions.Find(origin);
        if (def == nullptr)
            continue;
        for (const auto& [item, value] : def->items()) {
            InkListItem candidate{def->name(), item};
            if (!ContainsItem(candidate))
                result.Add(candidate, value);
        }
    }
    return result;
}

InkList InkList::All(const ListDefinitions& definitions) const {
    InkList result;
    for (const std::string& origin : originNames()) {
        const ListDefinition* def = definitions.Find(origin);
        if (def == nullptr)
            continue;
        for (const auto& [item, value] : def->items())
            result.Add(InkListItem{def->name(), item}, value);
    }
    return result;
}

InkList InkList::SubRange(int64_t minValue, int64_t maxValue) const {
    InkList result;
    if (empty())
        return result;
    // Lets a range that matches nothing still know its lists: values {1, 3} cut to 2..2 give an
    // empty list on which All() still works. Both bounds are inclusive.
    result.initialOrigins_ = originNames();
    for (const Entry& e : orderedItems()) {
        if (e.value >= minValue && e.value <= maxValue)
            result.entries_.push_back(e);
    }
    return result;
}

// Writes bare item names in orderedItems() order, without their list names; an empty list gives an
// empty string.
std::string InkList::ToString() const {
    std::string text;
    bool first = true;
    for (const Entry& e : orderedItems()) {
        if (!first)
            text += ", ";
        first = false;
        text += e.item.itemName;
    }
    return text;
}

} // namespace platform::ink
