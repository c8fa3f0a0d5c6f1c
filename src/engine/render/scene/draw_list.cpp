/*
 * Ranks a view's draws by queue and distance and moves them into command buffers. A view runs
 * through BeginView, then Add and Batch, then Sort, then RecordBelow with rising limits.
 */
#include "engine/render/scene/draw_list.h"

#include <algorithm>

namespace velkor {

void DrawList::BeginView(Vector3 eye) {
    _eye = eye;
    _draws.clear();
    _ranks.clear();
    _batches.clear();
    _recorded = 0;
}

void DrawList::Add(DrawCommand draw, Vector3 worldCenter) {
    // Opaque surfaces go nearest first, which spares the pixels that they hide.
    const int queue = draw.material->shader.queue;
    const float distance = DistanceSquared(_eye, worldCenter);
    // Negated, squared distances of 4 and 100 sort as -100, -4, so transparent draws go farthest
    // first. The index is that of the draw pushed next, and breaks ties.
    _ranks.push_back({queue, queue >= queues::Transparent ? -distance : distance, _draws.size()});
    _draws.push_back(std::move(draw));
}

Geometry& DrawList::Batch(const MaterialPtr& material) {
    for (const std::size_t batch : _batches) {
        if (_meshes[batch].material == material.get()) return _meshes[batch].building;
    }
    if (_meshesInUse == _meshes.size()) _meshes.push_back({std::make_shared<Mesh>()});
    const auto unused = _meshes.begin() + static_cast<std::ptrdiff_t>(_meshesInUse);
    auto spare = std::find_if(unused, _meshes.end(),
                              [&](const BatchMesh& batch) { return batch.material == material.get(); });
    // Else the last, as those in use gather at the front.
    if (spare == _meshes.end()) spare = _meshes.end() - 1;
    // Only meshes not in use change places, so the indices in _batches stay valid.
    std::iter_swap(unused, spare);
    BatchMesh& taken = _meshes[_meshesInUse++];
    taken.material = material.get();
    taken.building.Clear();
    _batches.push_back(_meshesInUse - 1);
    // Placed at the eye, a batch has distance zero: first among opaque draws of its queue, last
    // among transparent ones.
    Add({.mesh = taken.mesh, .material = material}, _eye);
    // The reference lasts until a later call grows _meshes.
    return taken.building;
}

void DrawList::Sort() {
    for (const std::size_t batch : _batches) _meshes[batch].mesh->Replace(_meshes[batch].building);
    std::sort(_ranks.begin(), _ranks.end());
}

void DrawList::RecordBelow(int queueLimit, CommandBuffer& commands) {
    for (; _recorded < _ranks.size() && _ranks[_recorded].queue < queueLimit; ++_recorded) {
        // Each draw is moved out once, and _recorded carries on where the last call stopped.
        commands.Draw(std::move(_draws[_ranks[_recorded].draw]));
    }
}

}  // namespace velkor
