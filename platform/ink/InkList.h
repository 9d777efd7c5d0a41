#pragma once
// Ink list values and the LIST definitions they draw their items from. A list is a set of items, each named by its
// origin list and item name and carrying the integer value it was declared with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::ink {

class Value;

struct InkListItem {
    std::string originName;
    std::string itemName;

    std::string fullName() const { return (originName.empty() ? std::string("?") : originName) + "." + itemName; }
    bool operator==(const InkListItem& other) const {
        return originName == other.originName && itemName == other.itemName;
    }
};

// One `LIST name = a, (b), c` declaration: its items in declaration order.
class ListDefinition {
public:
    ListDefinition(std::string name, std::vector<std::pair<std::string, int64_t>> items);

    const std::string& name() const { return name_; }
    const std::vector<std::pair<std::string, int64_t>>& items() const { return items_; }
    std::optional<std::string> ItemWithValue(int64_t value) const;
    std::optional<int64_t> ValueOfItem(std::string_view itemName) const;

private:
    std::string name_;
    std::vector<std::pair<std::string, int64_t>> items_;
};

class ListDefinitions {
public:
    void Add(ListDefinition definition);
    const ListDefinition* Find(std::string_view name) const;
    const std::vector<ListDefinition>& all() const { return lists_; }
    // `item` or `list.item` as a one-item list value, as a bare list item name in an expression reads.
    std::optional<Value> FindSingleItemListWithName(std::string_view name) const;

private:
    std::vector<ListDefinition> lists_;
    std::unordered_map<std::string, size_t> byName_;
    std::unordered_map<std::string, std::pair<size_t, size_t>> itemByName_; // list index, item index
};

class InkList {
public:
    struct Entry {
        InkListItem item;
        int64_t value = 0;
    };

    InkList() = default;
    InkList(InkListItem item, int64_t value);

    const std::vector<Entry>& entries() const { return entries_; }
    size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool ContainsItem(const InkListItem& item) const;
    bool ContainsItemNamed(std::string_view itemName) const;
    void Add(InkListItem item, int64_t value); // ignored when the item is already there
    void Remove(const InkListItem& item);

    // The origin lists: those of the items, or for an empty list the ones it was typed with.
    std::vector<std::string> originNames() const;
    void SetInitialOriginNames(std::vector<std::string> names) { initialOrigins_ = std::move(names); }

    // Items by value; equal values in origin-name order.
    std::vector<Entry> orderedItems() const;
    const Entry* maxItem() const;
    const Entry* minItem() const;

    InkList Union(const InkList& other) const;
    InkList Intersect(const InkList& other) const;
    InkList Without(const InkList& other) const;
    bool Contains(const InkList& other) const;
    bool GreaterThan(const InkList& other) const;
    bool GreaterThanOrEquals(const InkList& other) const;
    bool LessThan(const InkList& other) const;
    bool LessThanOrEquals(const InkList& other) const;
    bool Equals(const InkList& other) const;
    InkList MaxAsList() const;
    InkList MinAsList() const;
    InkList Inverse(const ListDefinitions& definitions) const;
    InkList All(const ListDefinitions& definitions) const;
    InkList SubRange(int64_t minValue, int64_t maxValue) const;

    std::string ToString() const;

private:
    std::vector<Entry> entries_;
    std::vector<std::string> initialOrigins_;
};

} // namespace platform::ink
