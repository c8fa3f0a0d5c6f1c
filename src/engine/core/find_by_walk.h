#pragma once

namespace velkor {

/// As FindValue, by walking the entries in order: for a map of a handful of entries, such as the cars of a
/// race, this costs less than hashing the key.
template <class Map, class Key>
auto FindValueByWalk(Map& map, const Key& key) -> decltype(&map.at(key)) {
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (!(entry->first == key)) continue;
        if constexpr (requires { entry.value(); }) {
            return &entry.value();
        } else {
            return &entry->second;
        }
    }
    return nullptr;
}

}  // namespace velkor
