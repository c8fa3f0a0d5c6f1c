/*
 * Records a frame in a fixed order: submitted buffers, at most one probe, the base cameras with
 * their stacks, then the overlay on the screen. Probe faces, cameras and stacked cameras share
 * `RecordView`, which gathers and sorts draws and weaves in the render passes. It reads those from
 * `_passes`, so callers must fill or clear that list first. The lists and textures are members, so
 * that later frames can reuse them.
 */
#include "engine/render/frame_recorder.h"

#include <algorithm>
#include <limits>

#include "engine/input/screen.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/drawable.h"
#include "engine/render/scene/reflection_probe.h"
#include "engine/render/scene/render_pass.h"
#include "engine/render/scene/render_scene.h"
#include "engine/render/scene/sun.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float ProbeNearClip = 0.5f;    // m
constexpr float ProbeFarClip = 1500.0f;  // m

struct CubeFace {
    Vector3 forward;
    Vector3 up;
};

constexpr std::array<CubeFace, 6> CubeFaces{{{Vector3::Right, Vector3::Up},
                                             {Vector3::Left, Vector3::Up},
                                             {Vector3::Up, Vector3::Back},
                                             {Vector3::Down, Vector3::Forward},
                                             {Vector3::Forward, Vector3::Up},
                                             {Vector3::Back, Vector3::Up}}};

// Makes a new texture if there is none or the shape has changed, so a steady screen size keeps the
// same one.
const TexturePtr& Reshape(TexturePtr& texture, const TextureShape& shape) {
    if (!texture || texture->Shape() != shape)
        texture = std::make_shared<Texture>(shape, Sampling{Filter::Nearest});
    return texture;
}

/// Stable, and unlike `std::stable_sort` it never allocates.
template <class T>
void SortFewBy(std::vector<T>& items, auto key) {
    // Everything before `item` is sorted already. The item is rotated in behind the keys that do
    // not exceed its own: in 1, 3, 2 the 2 moves to index 1.
    for (auto item = items.begin(); item != items.end(); ++item) {
        std::rotate(std::ranges::upper_bound(items.begin(), item, std::invoke(key, *item), {}, key), item,
                    item + 1);
    }
}

}  // namespace

FrameRecorder::FrameRecorder(RenderScene& scene)
    : _scene(scene),
      _sky(std::make_shared<Material>(
          Shader{.name = "sky", .queue = queues::Sky, .depthWrite = false, .twoSided = true})) {}

const CommandBuffer& FrameRecorder::Record() {
    _commands.Reset();
    _list.BeginFrame();
    const auto seconds = static_cast<float>(Time::Now());
    _scene.globals.Set("_Time", Vector3{Time::Delta(), seconds, 0.0f});
    Sun::Publish(_scene.suns.empty() ? nullptr : _scene.suns.back(), _scene.globals);

    // Submitted buffers run once, ahead of the scene's own views, and are then dropped.
    for (const auto& buffer : _scene.submitted) _commands.Append(*buffer);
    _scene.submitted.clear();
    RecordProbe();
    const bool screenIsDrawn = RecordCameras();
    _commands.SetTarget(nullptr);
    // With no camera on the screen nothing else would clear it before the overlay is drawn.
    if (!screenIsDrawn) _commands.ClearTarget(Color::Black);
    RecordOverlay();
    return _commands;
}

void FrameRecorder::RecordProbe() {
    std::erase_if(_scene.probesToBake, [](const auto& probe) { return !probe; });
    if (_scene.probesToBake.empty() || !_scene.BakesProbes()) return;
    ReflectionProbe& probe = *_scene.probesToBake.back();
    // Takes the probe queued last and leaves the rest, so three waiting probes need three frames.
    _scene.probesToBake.pop_back();

    // A cube map's rows run from the top down.
    const Matrix4 projection = Matrix4::Trs({}, {}, {1.0f, -1.0f, 1.0f}) *
                               Matrix4::Perspective(90.0f, 1.0f, ProbeNearClip, ProbeFarClip);
    const TexturePtr cube = probe.BeginBake();
    // The faces are drawn without render passes; a list left from the last camera would otherwise
    // run here.
    _passes.clear();
    for (int face = 0; face < std::ssize(CubeFaces); ++face) {
        const Quaternion rotation = Quaternion::LookRotation(CubeFaces[face].forward, CubeFaces[face].up);
        _commands.SetTarget(cube, face);
        _commands.ClearTarget(Color::Black);
        RecordView({Matrix4::Trs(probe.GetTransform().Position(), rotation), projection, probe.layerMask},
                   true, cube);
    }
}

bool FrameRecorder::RecordCameras() {
    _cameras.assign(_scene.cameras.begin(), _scene.cameras.end());
    std::erase_if(_cameras, [](const Camera* camera) { return camera->kind != CameraKind::Base; });
    // False sorts before true, so cameras with a texture target come first whatever their
    // priority. The screen camera with the highest priority ends up last.
    SortFewBy(_cameras, [](const Camera* camera) { return std::pair(!camera->target, camera->priority); });

    // Each base camera clears its target, so of those that draw to the screen only the last would show.
    for (const Camera* camera : _cameras) {
        if (camera->target || camera == _cameras.back()) RecordCamera(*camera);
    }
    return !_cameras.empty() && !_cameras.back()->target;
}

void FrameRecorder::RecordCamera(const Camera& camera) {
    const View view = camera.GetView();
    _passes.clear();
    for (const auto& feature : _scene.features) feature->AddRenderPasses(_passes, view);
    SortFewBy(_passes, &RenderPass::event);

    TexturePtr target = camera.target;
    // Draws to a texture in place of the screen when samples or depth are needed. This also
    // ensures that `RecordPass` has a target to read when a pass wants depth.
    if (!target && (_scene.Samples() > 1 || std::ranges::any_of(_passes, &RenderPass::NeedsDepth))) {
        const Screen& screen = Service<Screen>();
        target = Reshape(_offscreen,
                         {.width = screen.Width(), .height = screen.Height(), .samples = _scene.Samples()});
    }
    _commands.SetTarget(target);
    _commands.ClearTarget(camera.background);
    RecordView(view, camera.showsSky, target);

    // The passes belong to the base camera and must not run again for the stack.
    _passes.clear();
    for (const Ref<Camera>& overlay : camera.stack) {
        if (!overlay || !overlay->IsLive()) continue;
        // Clears without a colour, so that the stacked camera draws over the picture so far.
        _commands.ClearTarget(std::nullopt);
        RecordView(overlay->GetView(), false, target);
    }
    // The two differ just when the offscreen texture stood in, and its picture still has to reach
    // the screen.
    if (target != camera.target) _commands.CopyTargetTo(nullptr);
}

void FrameRecorder::RecordView(const View& view, bool showsSky, const TexturePtr& target) {
    _list.BeginView(view.Position());
    for (Drawable* drawable : _scene.drawables) {
        if (view.SeesLayer(drawable->Owner().Layer())) drawable->Collect(view, _list);
    }
    for (const RenderScene::LooseDraw& loose : _scene.looseDraws) {
        if (view.SeesLayer(loose.layer)) _list.Add(loose.draw, loose.worldCenter);
    }
    if (showsSky && !_scene.suns.empty()) _list.Add({.material = _sky}, view.Position());
    _list.Sort();

    _commands.SetViewProjection(view.worldToEye, view.projection);
    // Relies on passes sorted by event. With events 100 and 200, draws below 100 come first, then
    // the first pass, the draws below 200, the second pass and, after the loop, the rest.
    for (RenderPass* pass : _passes) {
        _list.RecordBelow(pass->event, _commands);
        RecordPass(*pass, view, target);
    }
    _list.RecordBelow(std::numeric_limits<int>::max(), _commands);
}

void FrameRecorder::RecordPass(RenderPass& pass, const View& view, const TexturePtr& target) {
    if (pass.NeedsDepth()) {
        // Copied anew for each pass that asks, so that it sees the depth of what was drawn before
        // it.
        _commands.CopyTargetTo(
            Reshape(_depthCopy, {target->Width(), target->Height(), TextureFormat::Depth}));
        _commands.SetGlobal("_DepthTexture", _depthCopy);
    }
    pass.Configure(_commands);
    pass.Execute(_commands, view);
    // A pass may set a target or view of its own, so both are put back for the draws that follow.
    _commands.SetTarget(target);
    _commands.SetViewProjection(view.worldToEye, view.projection);
}

void FrameRecorder::RecordOverlay() {
    const Vector2 size = Service<Screen>().Size();
    // Maps x and y from 0 up to the screen's size, with no camera involved. `Record` has already
    // made the screen the target.
    _commands.SetViewProjection({}, Matrix4::Ortho(0.0f, size.x, 0.0f, size.y, -size.y, size.y));
    _scene.DrawingOverlay.Raise(_commands);
}

}  // namespace velkor
