#pragma once

#include <vector>

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/scene/drawable.h"

namespace velkor {

class InstancedGroup;

/// Draws a mesh at its object: one call for each material, with the submesh of the same index.
class MeshDrawable : public Drawable {
public:
    MeshDrawable(MeshPtr mesh, MaterialPtr material)
        : mesh(std::move(mesh)), materials{std::move(material)} {}
    MeshDrawable(MeshPtr mesh, std::vector<MaterialPtr> materials)
        : mesh(std::move(mesh)), materials(std::move(materials)) {}

    Bounds WorldBounds() const;
    /// The material, replaced first by a copy if anything else holds it too.
    Material& OwnMaterial(std::size_t index = 0);

    /// Values that hold for this drawable alone, over those of its materials.
    const PropertyBlock& Properties() const { return *_properties; }
    PropertyBlock& EditProperties();

    void Collect(const View& view, DrawList& list) override;

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    float cullDistance = Infinity;  ///< m from the eye to the nearest point of its bounds

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class InstancedGroup;

    std::shared_ptr<PropertyBlock> _properties = std::make_shared<PropertyBlock>();
    Ref<InstancedGroup> _group;
};

/// Makes an object that draws the mesh.
MeshDrawable& CreateMeshObject(std::string name, SceneObject* parent, MeshPtr mesh, MaterialPtr material);

}  // namespace velkor
