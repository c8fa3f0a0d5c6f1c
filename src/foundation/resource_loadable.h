#pragma once

#include <stdexcept>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "foundation/type_name.h"

namespace velkor {

/// An asset of which a world has one, registered in its `Resources` under the class's short name.
template <class T>
class ResourceLoadable {
public:
    virtual ~ResourceLoadable() = default;

    /// Loads the asset on first use. Throws when it is not registered.
    static T& Instance() {
        std::shared_ptr<T>& asset = Service<Holder>().asset;
        if (!asset) {
            asset = Load();
            if (!asset) throw std::runtime_error("Missing resource " + std::string(ShortTypeName<T>()));
            static_cast<ResourceLoadable&>(*asset).Loaded();
        }
        return *asset;
    }

    static std::shared_ptr<T> Load() { return Service<Resources>().Load<T>(std::string(ShortTypeName<T>())); }

private:
    struct Holder {
        std::shared_ptr<T> asset;
    };

    virtual void Loaded() = 0;
};

}  // namespace velkor
