#pragma once

#include <tsl/ordered_map.h>

namespace velkor {

/// A hash map that is walked in insertion order. Walking yields const pairs: change a value through
/// `map[key]`, `map.at(key)` or `iterator.value()`. Erasing takes linear time and invalidates references.
template <class Key, class Value, class Hash = std::hash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash>;

/// The value stored under `key` in any kind of map, or null.
template <class Map, class Key>
auto FindValue(Map& map, const Key& key) -> decltype(&map.at(key)) {
    auto found = map.find(key);
    if (found == map.end()) return nullptr;
    if constexpr (requires { found.value(); }) {
        return &found.value();
    } else {
        return &found->second;
    }
}

}  // namespace velkor
