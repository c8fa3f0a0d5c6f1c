#pragma once

#include <vector>

#include "engine/render/commands/command_buffer.h"

namespace velkor {

/// The draws of one view, gathered in any order and handed out in the order of drawing.
class DrawList {
public:
    /// Frees the batches' meshes for reuse; the last frame must have been executed.
    void BeginFrame() { _meshesInUse = 0; }
    void BeginView(Vector3 eye);

    void Add(DrawCommand draw, Vector3 worldCenter);
    /// World-space geometry to append to. All that shares a material is drawn in one call.
    Geometry& Batch(const MaterialPtr& material);

    /// Also hands each batch its geometry.
    void Sort();
    /// Moves the sorted draws whose queue is below the limit into the buffer.
    void RecordBelow(int queueLimit, CommandBuffer& commands);

private:
    struct Rank {
        int queue;
        float distance;
        std::size_t draw;

        auto operator<=>(const Rank&) const = default;
    };

    /// A batch's mesh, kept between frames. It goes back to the material that it last held, whose
    /// geometry fits its capacity; the material is only compared. The geometry is built apart, and
    /// replaces the mesh's only if it differs, so that a batch that stands still keeps its version.
    struct BatchMesh {
        MeshPtr mesh;
        const Material* material = nullptr;
        Geometry building;
    };

    Vector3 _eye;
    std::vector<DrawCommand> _draws;
    std::vector<Rank> _ranks;
    std::size_t _recorded = 0;
    std::vector<std::size_t> _batches;  ///< this view's, as indices into the meshes
    std::vector<BatchMesh> _meshes;     ///< those in use first
    std::size_t _meshesInUse = 0;
};

}  // namespace velkor
