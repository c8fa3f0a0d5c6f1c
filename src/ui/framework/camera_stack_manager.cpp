/*
 * Finds cameras by the tag of their scene object and enables one base at a time, with the overlays
 * in that base's own stack. `_prevCameraBase` says whose stack is current, so adding, finding and
 * removing all go through it. Until a base has been enabled, finding, removing and clearing do
 * nothing, while adding an overlay enables the default base first.
 */
#include "ui/framework/camera_stack_manager.h"

#include "engine/scene/scene_object.h"
#include "foundation/logger.h"

namespace velkor {
namespace {

std::vector<Ref<Camera>> CamerasTagged(std::string_view tag) {
    std::vector<Ref<Camera>> cameras;
    for (SceneObject* object : SceneObject::FindAllWithTag(tag)) {
        if (auto* camera = object->GetComponent<Camera>()) cameras.emplace_back(camera);
    }
    return cameras;
}

// An empty reference matches no tag, so `Remove` leaves such an entry in the stack.
bool HasTag(const Ref<Camera>& camera, std::string_view tag) {
    return camera && camera->Owner().Tag() == tag;
}

}  // namespace

CameraStackManager::CameraStackManager(Camera& baseCamera) : _defaultCameraBase(baseCamera) {
    baseCamera.SetEnabled(false);
}

void CameraStackManager::SetCamerasAuto(const std::vector<std::string>& cameraTags) {
    // Comes before the base changes, or the old base would still hold these overlays when it is
    // next enabled.
    Clear();
    if (_prevCameraBase) _prevCameraBase->SetEnabled(false);

    std::vector<Ref<Camera>> bases;
    std::vector<Ref<Camera>> overlays;
    for (const std::string& tag : cameraTags) {
        for (const auto& camera : CamerasTagged(tag))
            (camera->kind == CameraKind::Base ? bases : overlays).push_back(camera);
    }
    if (bases.size() > 1) return Logger::LogError("more than one base camera detected");
    Enable(bases.empty() ? *_defaultCameraBase : *bases.front());
    _prevCameraBase->stack.insert(_prevCameraBase->stack.end(), overlays.begin(), overlays.end());
}

bool CameraStackManager::AddOverlay(std::string_view cameraTag) {
    if (!_prevCameraBase) Enable(*_defaultCameraBase);
    // The kind is not looked at here, unlike in `SetCamerasAuto`: a base camera with the tag is
    // stacked too.
    const auto cameras = CamerasTagged(cameraTag);
    _prevCameraBase->stack.insert(_prevCameraBase->stack.end(), cameras.begin(), cameras.end());
    return !cameras.empty();
}

Camera* CameraStackManager::FindStackCameraWithTag(std::string_view tag) const {
    if (!_prevCameraBase) return nullptr;
    for (const auto& camera : _prevCameraBase->stack) {
        if (HasTag(camera, tag)) return camera.Get();
    }
    return nullptr;
}

void CameraStackManager::Remove(std::string_view cameraTag) {
    if (_prevCameraBase)
        std::erase_if(_prevCameraBase->stack, [&](const auto& camera) { return HasTag(camera, cameraTag); });
}

void CameraStackManager::Clear() {
    if (_prevCameraBase) _prevCameraBase->stack.clear();
}

void CameraStackManager::Enable(Camera& base) {
    base.SetEnabled(true);
    _prevCameraBase = base;
}

}  // namespace velkor
