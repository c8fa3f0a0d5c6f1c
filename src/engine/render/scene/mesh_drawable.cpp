/*
 * Culls a mesh by its world bounds and adds one draw for each material it has. Once in an
 * instanced group, it leaves the drawing to that group and only reports changes to it.
 */
#include "engine/render/scene/mesh_drawable.h"

#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/instanced_group.h"
#include "engine/render/scene/view.h"
#include "engine/scene/scene_object.h"

namespace velkor {

Bounds MeshDrawable::WorldBounds() const {
    if (!mesh || mesh->LocalBounds().IsEmpty()) return {};
    return mesh->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

Material& MeshDrawable::OwnMaterial(std::size_t index) {
    MaterialPtr& material = materials.at(index);
    // A count of one means that this slot is the sole holder, so later calls keep the same copy.
    // The slot must hold a material.
    if (material.use_count() > 1) material = std::make_shared<Material>(*material);
    return *material;
}

PropertyBlock& MeshDrawable::EditProperties() {
    // Ask again for each edit: a reference kept past the group's next rebuild changes values
    // without marking it stale.
    if (_group) _group->Invalidate();
    return *_properties;
}

void MeshDrawable::Collect(const View& view, DrawList& list) {
    const Bounds bounds = WorldBounds();
    if (!view.Sees(bounds, cullDistance)) return;
    for (std::size_t index = 0; index < materials.size(); ++index) {
        // An empty slot leaves its submesh undrawn and the other indices unmoved.
        if (!materials[index]) continue;
        list.Add({mesh, materials[index], GetTransform().LocalToWorld(), mesh->Submesh(index), _properties},
                 bounds.Center());
    }
}

void MeshDrawable::OnEnable() {
    // Joining the scene's list as well would draw the mesh twice.
    if (_group) return _group->Invalidate();
    Drawable::OnEnable();
}

void MeshDrawable::OnDisable() {
    if (_group) return _group->Invalidate();
    Drawable::OnDisable();
}

MeshDrawable& CreateMeshObject(std::string name, SceneObject* parent, MeshPtr mesh, MaterialPtr material) {
    return SceneObject::Create(std::move(name), parent)
        .AddComponent<MeshDrawable>(std::move(mesh), std::move(material));
}

}  // namespace velkor
