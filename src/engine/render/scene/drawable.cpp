/*
 * Enters a drawable in the scene's list as a bare pointer, so disabling must erase it.
 */
#include "engine/render/scene/drawable.h"

#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"

namespace velkor {

void Drawable::OnEnable() {
    Service<RenderScene>().drawables.push_back(this);
}

void Drawable::OnDisable() {
    std::erase(Service<RenderScene>().drawables, this);
}

}  // namespace velkor
