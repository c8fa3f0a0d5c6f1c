/*
 * Loads scenes by running their builders while `activeScene` holds the scene's name, which is how
 * new roots come to belong to it. Unloading destroys the roots that bear the name, then raises
 * `Unloaded`.
 */
#include "engine/scene/scenes.h"

#include <fmt/core.h>

#include "engine/scene/scene_graph.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

void DestroyRoots(const auto& belongs) {
    // Gathered first, because destroying a root changes the list being walked. The references
    // expire if a hook destroys another root meanwhile.
    std::vector<Ref<SceneObject>> leaving;
    for (SceneObject* root : SceneObject::Roots()) {
        if (root->SceneName() && belongs(*root->SceneName())) leaving.emplace_back(root);
    }
    for (const auto& root : leaving) {
        if (root) root->DestroyNow();
    }
}

}  // namespace

void Scenes::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

void Scenes::Load(std::string name, SceneMode mode) {
    const auto found = _builders.find(name);
    if (found == _builders.end())
        throw std::out_of_range(fmt::format("There is no scene named \"{}\"", name));

    std::string& active = World::Current().Graph().activeScene;
    if (mode == SceneMode::Single) {
        DestroyRoots([](const std::string&) { return true; });
        for (const std::string& old : std::exchange(_loaded, {})) Unloaded(old);
        active = name;
    }

    _loaded.push_back(name);
    // In `Single` mode `active` is already the new name, so restoring it changes nothing. Loading
    // B additively while A is active gives B's roots the name B, then makes A active again.
    const std::string afterwards = std::exchange(active, name);
    try {
        found->second();
    } catch (...) {
        active = afterwards;
        throw;
    }
    active = afterwards;
    Loaded(name);
}

Task<> Scenes::LoadAsync(std::string name, SceneMode mode) {
    co_await NextFrame();
    Load(std::move(name), mode);
}

void Scenes::Unload(std::string name) {
    if (std::erase(_loaded, name) == 0) return;
    DestroyRoots([&](const std::string& scene) { return scene == name; });
    Unloaded(name);
}

bool Scenes::IsLoaded(std::string_view name) const {
    return std::ranges::find(_loaded, name) != _loaded.end();
}

const std::string& Scenes::ActiveName() const {
    return World::Current().Graph().activeScene;
}

}  // namespace velkor
