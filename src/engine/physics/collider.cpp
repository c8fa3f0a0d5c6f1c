/*
 * Keeps the physics service's record of a collider in step with its enabling, disabling and layer.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace velkor {

void Collider::OnEnable() {
    Service<Physics>().Add(*this);
}

void Collider::OnDisable() {
    if (Physics* physics = FindService<Physics>()) physics->Remove(*this);
}

void Collider::OnLayerChanged() {
    // At 0 it is not filed.
    if (Physics* physics = _enabledAs != 0 ? FindService<Physics>() : nullptr) physics->Refile(*this);
}

}  // namespace velkor
