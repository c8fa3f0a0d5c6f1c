#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/canvas/drawing/paint_order.h"
#include "engine/canvas/graphics/ui_mesh.h"
#include "engine/render/commands/command_buffer.h"

namespace velkor {

/// Joins the meshes of the graphics into one, clipped on the way, so that only a change of texture or
/// material costs a draw call.
class CanvasPainter {
public:
    CanvasPainter();

    /// Records the draws, in screen pixels.
    void Paint(std::span<const PaintOrder::Entry> entries, float pixelsPerUnit, CommandBuffer& commands);

private:
    struct Batch {
        TexturePtr texture;
        MaterialPtr material;
        IndexRange range;
    };

    void Gather(std::span<const PaintOrder::Entry> entries, float pixelsPerUnit);
    void Add(const PaintOrder::Entry& entry, Graphic& graphic, const UIMesh& local);
    void ClipPlaced(Rect clip);

    MeshPtr _mesh = std::make_shared<Mesh>();
    Geometry _gathered;  ///< this frame's, which replaces the mesh's only if it differs
    MaterialPtr _material;
    std::vector<Batch> _batches;
    std::vector<std::shared_ptr<PropertyBlock>> _properties;  ///< one for each batch, kept between frames
    UIMesh _placed;
    UIMesh _clipped;
};

}  // namespace velkor
