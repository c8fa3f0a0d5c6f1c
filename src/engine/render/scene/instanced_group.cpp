/*
 * Gathers the members' matrices, chosen properties and joint bounds into one instanced draw.
 * Changes only mark the group stale; the next Collect rebuilds once, however many there were.
 */
#include "engine/render/scene/instanced_group.h"

#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/view.h"
#include "engine/scene/scene_object.h"

namespace velkor {

void InstancedGroup::Add(MeshDrawable& member) {
    if (_members.empty()) {
        _mesh = member.mesh;
        _material = member.materials.at(0);
    }
    // Takes the member off the scene's list though it stays enabled. With _group set, its own
    // hooks no longer touch that list.
    member.Drawable::OnDisable();
    member._group = this;
    _members.emplace_back(&member);
    Invalidate();
}

void InstancedGroup::Collect(const View& view, DrawList& list) {
    if (_isStale) Rebuild();
    if (!view.Sees(_bounds, cullDistance)) return;
    list.Add({.mesh = _mesh, .material = _material, .instances = _instances}, _bounds.Center());
}

void InstancedGroup::Rebuild() {
    _isStale = false;
    _bounds = {};
    std::vector<Instance>& instances = _instances->Edit();
    instances.clear();
    for (const Ref<MeshDrawable>& member : _members) {
        // Members that are not live stay in _members, so one switched on again returns at the next
        // rebuild.
        if (!member || !member->IsLive()) continue;
        Instance& instance = instances.emplace_back(member->GetTransform().LocalToWorld());
        for (std::size_t slot = 0; slot < _instanceProperties.size(); ++slot) {
            instance.values.at(slot) = member->Properties().GetVector(_instanceProperties[slot]);
        }
        _bounds.Include(member->WorldBounds());
    }
}

}  // namespace velkor
