#pragma once

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "foundation/unique_id.h"

namespace velkor {

/// The id of something that has `GetUniqueId()`, or of what a pointer leads to.
template <class T>
UniqueId IdOf(const T& item) {
    if constexpr (requires { item.GetUniqueId(); }) {
        return item.GetUniqueId();
    } else {
        return IdOf(*item);
    }
}

/// Searches by id through any sequence of identified items.
namespace UniquelyIdentifiedExtensions {

template <class Items, class T = std::ranges::range_value_t<Items>>
T FirstOrDefault(const Items& items, UniqueId id, std::type_identity_t<T> fallback = {}) {
    const auto found = std::ranges::find(items, id, IdOf<T>);
    return found == std::ranges::end(items) ? fallback : *found;
}

/// Throws `std::logic_error` when there is none.
template <class Items, class T = std::ranges::range_value_t<Items>>
const T& First(const Items& items, UniqueId id) {
    const auto found = std::ranges::find(items, id, IdOf<T>);
    if (found == std::ranges::end(items)) throw std::logic_error("No item has the id " + id.ToString());
    return *found;
}

/// The fallback answers both for no item and for several.
template <class Items, class T = std::ranges::range_value_t<Items>>
T SingleOrDefault(const Items& items, UniqueId id, std::type_identity_t<T> fallback = {}) {
    return std::ranges::count(items, id, IdOf<T>) == 1 ? First(items, id) : fallback;
}

/// Throws `std::logic_error` when there is none or more than one.
template <class Items, class T = std::ranges::range_value_t<Items>>
const T& Single(const Items& items, UniqueId id) {
    if (std::ranges::count(items, id, IdOf<T>) > 1) {
        throw std::logic_error("Several items have the id " + id.ToString());
    }
    return First(items, id);
}

}  // namespace UniquelyIdentifiedExtensions

/// Items in order, no two with the same id. A duplicate throws `std::invalid_argument` and changes nothing.
template <class T>
class UniquelyIdentifiedList {
public:
    /// Up to this many items, a scan beats an index.
    static constexpr size_t DictionaryCreationThreshold = 10;

    size_t Count() const { return _items.size(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    const T& operator[](size_t index) const { return _items.at(index); }
    /// Throws `std::out_of_range` when absent.
    const T& operator[](UniqueId id) const {
        if (const T* item = Find(id)) return *item;
        throw std::out_of_range(id.ToString());
    }

    const T* Find(UniqueId id) const {
        const int index = IndexOf(id);
        return index < 0 ? nullptr : &_items[static_cast<size_t>(index)];
    }
    T Get(UniqueId id, T fallback = {}) const {
        const T* item = Find(id);
        return item ? *item : fallback;
    }
    bool Contains(UniqueId id) const { return IndexOf(id) >= 0; }

    /// -1 when absent.
    int IndexOf(UniqueId id) const {
        if (_dict.empty()) {
            const auto found = std::ranges::find(_items, id, IdOf<T>);
            return found == _items.end() ? -1 : static_cast<int>(found - _items.begin());
        }
        const auto found = _dict.find(id);
        return found == _dict.end() ? -1 : found->second;
    }

    void Add(T item) { Insert(Count(), std::move(item)); }

    void Insert(size_t index, T item) {
        if (index > Count()) throw std::out_of_range("Position beyond the end of the list");
        RequireAbsent(IdOf(item));
        _items.insert(_items.begin() + static_cast<ptrdiff_t>(index), std::move(item));
        IndexFrom(index);
    }

    void Set(size_t index, T item) {
        const UniqueId old = IdOf(_items.at(index));
        if (IdOf(item) != old) RequireAbsent(IdOf(item));
        _dict.erase(old);
        _items[index] = std::move(item);
        IndexFrom(index);
    }

    void RemoveAt(size_t index) {
        _dict.erase(IdOf(_items.at(index)));
        _items.erase(_items.begin() + static_cast<ptrdiff_t>(index));
        IndexFrom(index);
    }

    bool Remove(UniqueId id) {
        const int index = IndexOf(id);
        if (index >= 0) RemoveAt(static_cast<size_t>(index));
        return index >= 0;
    }

    void Clear() {
        _items.clear();
        _dict.clear();
    }

private:
    void RequireAbsent(UniqueId id) const {
        if (Contains(id)) {
            throw std::invalid_argument(fmt::format("Duplicated key: {} > item {}", id, IndexOf(id)));
        }
    }

    void IndexFrom(size_t first) {
        if (_dict.empty()) {
            if (Count() <= DictionaryCreationThreshold) return;
            first = 0;
        }
        for (size_t i = first; i < Count(); ++i) _dict[IdOf(_items[i])] = static_cast<int>(i);
    }

    std::vector<T> _items;
    std::unordered_map<UniqueId, int> _dict;  ///< each id's position, or empty while the list is short
};

namespace UniquelyIdentifiedExtensions {

/// The items in their order. Throws `std::invalid_argument` at the first id that comes twice.
template <std::ranges::input_range Items>
auto ToUniquelyIdentifiedList(Items items) {
    UniquelyIdentifiedList<std::ranges::range_value_t<Items>> list;
    for (auto& item : items) list.Add(std::move(item));
    return list;
}

}  // namespace UniquelyIdentifiedExtensions
}  // namespace velkor
