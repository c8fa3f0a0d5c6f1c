/*
 * Records the art of tracks under active root objects into a view's command buffer. Tracks with
 * useDrawInstanced set are passed over because they queue their own draws, which would otherwise
 * show the art twice.
 */
#include "graphics/sockets/socket_render_feature.h"

#include "engine/scene/scene_object.h"
#include "graphics/sockets/track.h"

namespace velkor {

void SocketRenderPass::Configure(CommandBuffer& commands) {
    if (_renderTarget) commands.SetTarget(_renderTarget);
}

void SocketRenderPass::Execute(CommandBuffer& commands, const View& view) {
    for (const SceneObject* root : SceneObject::Roots()) {
        if (!root->IsActive()) continue;
        for (Track* track : root->GetComponentsInChildren<Track>()) {
            if (!track->useDrawInstanced) track->PopulateCommandBuffer(view.CullingMatrix(), commands, _pass);
        }
    }
}

}  // namespace velkor
