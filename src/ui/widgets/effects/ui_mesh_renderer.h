#pragma once

#include <memory>

#include "engine/canvas/graphics/graphic.h"
#include "engine/render/assets/mesh.h"

namespace velkor {

/// Draws a mesh flat on the canvas, seen along z, a unit of the mesh to a unit of the canvas. It follows
/// every edit, so whatever animates the mesh shows here too.
class UIMeshRenderer final : public Graphic {
public:
    explicit UIMeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Texture> texture = nullptr)
        : _source(std::move(mesh)), _texture(std::move(texture)) {}

private:
    void OnUpdate() override { MarkMeshDirty(); }

    void BuildMesh(UIMesh& mesh) override {
        const Geometry& geometry = _source->GetGeometry();
        for (const Vertex& vertex : geometry.vertices) {
            mesh.vertices.push_back({{vertex.position.x, vertex.position.y},
                                     vertex.color * GetColor(),
                                     _texture ? vertex.uv : Vector2::Zero});
        }
        mesh.indices = geometry.indices;
        mesh.texture = _texture;
    }

    std::shared_ptr<const Mesh> _source;
    std::shared_ptr<Texture> _texture;
};

}  // namespace velkor
