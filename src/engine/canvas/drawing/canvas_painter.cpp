/*
 * Turns the paint order into one mesh and a few draw calls. Gather skips what cannot be seen, and
 * Add moves each graphic's mesh into canvas space, clips and fades it, and appends it to the
 * shared geometry. Neighbours with the same texture and material share a batch; since the order is
 * kept, graphics that are apart in it are not merged. Paint then uploads the geometry and issues
 * one draw for each batch, with a property block of its own.
 */
#include "engine/canvas/drawing/canvas_painter.h"

#include "engine/canvas/drawing/atlas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr PropertyId BaseMap{"_BaseMap"};
/// How far a graphic may reach beyond its rectangle and still be drawn when that is clipped away, in units.
constexpr float Overhang = 64.0f;

Color Premultiplied(Color color) {
    const float alpha = Clamp01(color.a);
    return {Clamp01(color.r) * alpha, Clamp01(color.g) * alpha, Clamp01(color.b) * alpha, alpha};
}

/// Spares the rows of a long list that are scrolled away from building their meshes and filling the atlas.
bool IsOutOfSight(const PaintOrder::Entry& entry) {
    const Rect box = entry.rect->LocalRect();
    // An empty rectangle says nothing about where its graphic draws, so it is never skipped here.
    return !box.IsEmpty() && !entry.toWorld.Bounds(box.Expanded(Overhang)).Overlaps(entry.clip);
}

}  // namespace

CanvasPainter::CanvasPainter()
    : _material(std::make_shared<Material>(Shader::Overlay("canvas", Blend::Premultiplied))) {}

void CanvasPainter::Paint(std::span<const PaintOrder::Entry> entries, float pixelsPerUnit,
                          CommandBuffer& commands) {
    auto& atlas = Service<Atlas>();
    const uint32_t generation = atlas.Generation();
    Gather(entries, pixelsPerUnit);
    // If the atlas started afresh while gathering, meshes gathered earlier point at places that
    // now hold something else. The second pass relies on CurrentMesh to give meshes that fit the
    // new generation.
    if (atlas.Generation() != generation) Gather(entries, pixelsPerUnit);
    _mesh->Replace(_gathered);

    for (size_t i = 0; i < _batches.size(); ++i) {
        const Batch& batch = _batches[i];
        // Blocks are kept from frame to frame and matched to batches by index, so the list only
        // grows.
        if (i == _properties.size()) _properties.push_back(std::make_shared<PropertyBlock>());
        // A batch without a texture reads the atlas.
        _properties[i]->Set(BaseMap, batch.texture ? batch.texture : atlas.GetTexture());
        commands.Draw({.mesh = _mesh,
                       .material = batch.material ? batch.material : _material,
                       .range = batch.range,
                       .properties = _properties[i]});
    }
    // The blocks hold this frame's pictures until the next frame has gathered its meshes, so a picture whose
    // mesh is rebuilt is not painted again. Those past the last batch hold nothing.
    for (size_t i = _batches.size(); i < _properties.size(); ++i) _properties[i]->Clear();
}

void CanvasPainter::Gather(std::span<const PaintOrder::Entry> entries, float pixelsPerUnit) {
    _gathered.Clear();
    _batches.clear();
    for (const PaintOrder::Entry& entry : entries) {
        Graphic* graphic = entry.rect->GetGraphic();
        if (!graphic || !graphic->IsEnabled() || entry.alpha <= 0.0f || IsOutOfSight(entry)) continue;
        Add(entry, *graphic, graphic->CurrentMesh(pixelsPerUnit));
    }
}

void CanvasPainter::ClipPlaced(Rect clip) {
    // Measured once, before the cuts: cutting one side cannot push the mesh over another. A mesh
    // that lies wholly inside skips all four.
    const Rect bounds = _placed.Bounds();
    const auto cut = [this](Vector2 point, Vector2 inward) {
        _clipped.AssignClipped(_placed, point, inward);
        _placed.vertices = _clipped.vertices;
        _placed.indices = _clipped.indices;
    };
    if (bounds.x < clip.x) cut(clip.Min(), Vector2::Right);
    if (bounds.y < clip.y) cut(clip.Min(), Vector2::Up);
    if (bounds.Max().x > clip.Max().x) cut(clip.Max(), Vector2::Left);
    if (bounds.Max().y > clip.Max().y) cut(clip.Max(), Vector2::Down);
}

void CanvasPainter::Add(const PaintOrder::Entry& entry, Graphic& graphic, const UIMesh& local) {
    Color tint = graphic.Tint();
    tint.a *= entry.alpha;
    // Works on a copy, because the local mesh belongs to the graphic and is in its own
    // coordinates.
    _placed.vertices = local.vertices;
    _placed.indices = local.indices;
    float mostOpaque = 0.0f;
    for (UIVertex& vertex : _placed.vertices) {
        vertex.position = entry.toWorld.Point(vertex.position);
        mostOpaque = std::max(mostOpaque, vertex.color.a * tint.a);
    }
    // Leaves before a batch is begun, so an invisible graphic does not split its neighbours into
    // two draws.
    if (mostOpaque <= 0.0f) return;
    ClipPlaced(entry.clip);
    if (_placed.indices.empty()) return;
    // Only the left and right edges fade. With a fade of 20, a vertex 10 units inside gets 0.5
    // squared, a quarter of its coverage.
    if (entry.clipFade > 0.0f) {
        for (UIVertex& vertex : _placed.vertices) {
            const float inside =
                std::min(vertex.position.x - entry.clip.x, entry.clip.Max().x - vertex.position.x);
            // Eased in: a letter near the edge is barely there, where a straight ramp shows it cut.
            const float fade = Clamp01(inside / entry.clipFade);
            vertex.coverage *= fade * fade;
        }
    }

    Geometry& geometry = _gathered;
    if (_batches.empty() || _batches.back().texture != local.texture ||
        _batches.back().material != graphic.material) {
        // The range starts at the indices gathered so far and is empty until the count is added
        // below.
        _batches.push_back(
            {local.texture, graphic.material, {static_cast<uint32_t>(geometry.indices.size()), 0}});
    }
    _batches.back().range.count += static_cast<uint32_t>(_placed.indices.size());
    // Has to run before this graphic's vertices are appended, since their count so far is the
    // offset: with 8 gathered, local index 2 becomes 10.
    for (const uint32_t index : _placed.indices) {
        geometry.indices.push_back(static_cast<uint32_t>(geometry.vertices.size()) + index);
    }
    const float pixelsPerLocalUnit = entry.toWorld.MeanScale();
    for (const UIVertex& vertex : _placed.vertices) {
        // Converts the ramp's width from local units through the entry's scale: 2.5 units at a
        // scale of 2 give 5. The result does not fall below 1, however small the graphic appears,
        // and vertices without a field get 1 as well.
        const float contrast = std::max(1.0f, vertex.fieldRange * pixelsPerLocalUnit);
        geometry.vertices.push_back({.position = {vertex.position.x, vertex.position.y, 0.0f},
                                     .uv = vertex.uv,
                                     .color = Premultiplied(vertex.color * tint) * vertex.coverage,
                                     .extra = {contrast, 0.0f, vertex.uv2.x, vertex.uv2.y}});
    }
}

}  // namespace velkor
