#pragma once

#include <utility>

namespace velkor {
namespace detail {

template <class Iterator>
auto* ValueAt(Iterator entry) {
    if constexpr (requires { entry.value(); }) {
        return &entry.value();
    } else {
        return &entry->second;
    }
}

}  // namespace detail

/// As FindValue, by walking the entries in order: for a map of a handful of entries, such as the cars of a
/// race, this costs less than hashing the key.
template <class Map, class Key>
auto FindValueByWalk(Map& map, const Key& key) -> decltype(&map.at(key)) {
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (entry->first == key) return detail::ValueAt(entry);
    }
    return nullptr;
}

/// Finds the values of a map for keys that come in the map's own order, as a rule: as the keys of a walk of
/// another map that was filled alongside it. Each key is looked for first just past the last one found
/// there, and by a walk only when it is not there.
template <class Map>
class WalkBeside {
public:
    explicit WalkBeside(Map& map) : _map(map), _next(map.begin()) {}

    template <class Key>
    auto Find(const Key& key) -> decltype(&std::declval<Map&>().at(key)) {
        if (_next != _map.end() && _next->first == key) return detail::ValueAt(_next++);
        return FindValueByWalk(_map, key);
    }

private:
    Map& _map;
    decltype(std::declval<Map&>().begin()) _next;
};

}  // namespace velkor
