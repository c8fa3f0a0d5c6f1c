#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"

namespace velkor {

enum class SceneMode {
    Single,    ///< replaces the loaded scenes and becomes the active one
    Additive,  ///< joins them
};

/// The scenes that a world can load by name. A scene is a function that creates its objects.
class Scenes {
public:
    using Builder = std::function<void()>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return _builders.contains(name); }

    /// Loads at once. Throws for an unknown name, and then leaves the loaded scenes alone.
    void Load(std::string name, SceneMode mode = SceneMode::Single);

    /// Loads in the next frame, so that the caller's own scene outlasts the call.
    Task<> LoadAsync(std::string name, SceneMode mode = SceneMode::Single);

    void Unload(std::string name);

    bool IsLoaded(std::string_view name) const;
    const std::string& ActiveName() const;

    Event<const std::string&> Loaded;
    Event<const std::string&> Unloaded;

private:
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<std::string> _loaded;
};

}  // namespace velkor
