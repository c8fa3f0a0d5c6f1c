/*
 * Turns creators placed in a scene into plain art objects, singly by id or as a whole kit,
 * skipping empty references. A creator can also preview its own socket through a bearer that it
 * makes on first use and frees when destroyed.
 */
#include "graphics/sockets/art_kit.h"

namespace velkor {

ArtObject ArtObjectCreator::GetArtObject() const {
    ArtObject object{.id = id, .mesh = baseMesh, .material = baseMaterial, .castsShadows = castsShadows};
    // An empty reference still adds a default socket, so the list keeps its length and order.
    for (const auto& socket : subObjects)
        object.subObjects.push_back(socket ? socket->GetSocketData() : Socket{});
    return object;
}

void ArtObjectCreator::ReloadSocketBearer() {
    constexpr Vector3 OneCell{3000.0f, 3000.0f, 3000.0f};
    if (!sockets) sockets = std::make_unique<SocketBearer>(Palette());
    sockets->ClearSockets();
    if (selfSocket) sockets->AddSocket(0, selfSocket->GetSocketData());
    sockets->RebuildRenderer(OneCell, {});
}

void ArtObjectCreator::OnDestroy() {
    sockets.reset();
}

ArtQuit ArtKit::QuitArt() const {
    ArtQuit kit;
    for (const auto& creator : artObjectsSerialized) {
        if (creator) kit.AddArtObject(creator->id, creator->GetArtObject());
    }
    return kit;
}

std::optional<ArtObject> ArtKit::TryGetArtObject(int id) const {
    for (const auto& creator : artObjectsSerialized) {
        if (creator && creator->id == id) return creator->GetArtObject();
    }
    return std::nullopt;
}

}  // namespace velkor
