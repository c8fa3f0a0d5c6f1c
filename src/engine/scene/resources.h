#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace velkor {

/// The assets that a world can load by type and name. Each is made on first use and then shared.
class Resources {
public:
    template <class T>
    void Register(std::string name, std::function<std::shared_ptr<T>()> make) {
        _entries[{typeid(T), std::move(name)}] = {std::move(make), nullptr};
    }

    /// Null when nothing of that type is registered under the name.
    template <class T>
    std::shared_ptr<T> Load(std::string name) {
        const auto found = _entries.find({typeid(T), std::move(name)});
        if (found == _entries.end()) return nullptr;
        Entry& entry = found->second;
        if (!entry.asset) entry.asset = entry.make();
        return std::static_pointer_cast<T>(entry.asset);
    }

    template <class T>
    bool Has(std::string name) const {
        return _entries.contains({typeid(T), std::move(name)});
    }

    /// Frees the assets that nobody holds. They are made again when next loaded.
    void ReleaseUnused() {
        for (auto& [key, entry] : _entries) {
            if (entry.asset.use_count() == 1) entry.asset.reset();
        }
    }

private:
    struct Entry {
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> asset;
    };

    std::map<std::pair<std::type_index, std::string>, Entry> _entries;
};

}  // namespace velkor
