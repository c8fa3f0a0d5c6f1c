/*
 * Sorts the cars by their distance from the camera at each update, and switches engine sound and
 * wheel work through calls that can be repeated without harm.
 */
#include "graphics/car/car_visual_lod_manager.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/transform.h"
#include "graphics/cameras/camera_rig.h"
#include "graphics/car/car_visual.h"

namespace velkor {
namespace {

constexpr int MaxAudioNeighbors = 3;
constexpr float NearDistance = 20.0f;  // m

}  // namespace

void CarVisualLODManager::SetCamera(ICamera& camera) {
    _camera = camera;
}

void CarVisualLODManager::Add(ClientId id, CarVisual& visual) {
    if (std::ranges::count(_carVisuals, id, &Entry::id) > 0)
        throw std::invalid_argument(fmt::format("Car {} already has a visual", id));
    _carVisuals.push_back({id, visual});
}

void CarVisualLODManager::Remove(ClientId id) {
    std::erase_if(_carVisuals, [id](const Entry& entry) { return entry.id == id; });
}

void CarVisualLODManager::Update() {
    if (!_camera) return;
    const Vector3 eye = _camera->GetTransform().Position();
    int audible = 0;
    for (const auto& [id, visual] : _carVisuals) {
        // A visual that has been destroyed is skipped and takes none of the places for sound.
        if (!visual) continue;
        const bool isNear = DistanceSquared(visual->GetTransform().Position(), eye) < Square(NearDistance);
        // The order of the test matters: only near cars raise the count. Of five near cars, the
        // first three added are heard, even if the other two are closer.
        const bool isHeard = isNear && audible++ < MaxAudioNeighbors;
        isHeard ? visual->ActivateSound() : visual->DeactivateSound();
        isNear ? visual->ActivateSync() : visual->DeactivateSync();
    }
}

}  // namespace velkor
