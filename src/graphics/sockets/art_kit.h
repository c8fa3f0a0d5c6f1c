#pragma once

#include <memory>
#include <optional>

#include "graphics/sockets/socket_bearer.h"

namespace velkor {

/// Makes an art object from a mesh and a material at hand, rather than from resource paths.
class ArtObjectCreator : public Component {
public:
    ArtObject GetArtObject() const;
    /// Rebuilds the preview of its own socket.
    void ReloadSocketBearer();

    int id = 0;
    MeshPtr baseMesh;
    MaterialPtr baseMaterial;
    ShadowMode castsShadows = ShadowMode::TwoSided;
    Ref<SocketComponent> selfSocket;
    std::vector<Ref<SocketComponent>> subObjects;
    std::unique_ptr<SocketBearer> sockets;

protected:
    void OnDestroy() override;
};

/// A kit that is put together from creators in a scene.
struct ArtKit {
    std::string kitName;
    int kitId = 0;
    std::vector<Ref<ArtObjectCreator>> artObjectsSerialized;

    /// Of creators with one id, the last wins here...
    ArtQuit QuitArt() const;
    /// ...and the first here.
    std::optional<ArtObject> TryGetArtObject(int id) const;
};

}  // namespace velkor
