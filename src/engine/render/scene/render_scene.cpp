/*
 * Empties the loose draws in each input phase and keeps the submitted command buffers.
 */
#include "engine/render/scene/render_scene.h"

#include "engine/scene/world.h"

namespace velkor {

RenderScene::RenderScene()
    : _frame(World::Current().On(Phase::Input).Subscribe([this] { looseDraws.clear(); })) {}

void RenderScene::Submit(std::shared_ptr<const CommandBuffer> commands) {
    // A buffer submitted again moves to the end, not in twice.
    std::erase(submitted, commands);
    submitted.push_back(std::move(commands));
}

}  // namespace velkor
