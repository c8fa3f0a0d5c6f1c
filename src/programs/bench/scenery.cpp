/*
 * Flies a camera round each track the library names and reports load time, frame rate, CPU time,
 * peak draw load, allocations and memory under that track's name. Each track gets its own world
 * and window, which end with its measurement. An unmeasured lap comes before the measured one, so
 * first-use costs stay out of the per-frame figures.
 */
#include "art/world/track_scenery.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/window/window.h"
#include "graphics/quality/quality_listeners.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "track/built_track.h"
#include "track/track_library.h"

namespace velkor::bench {
namespace {

constexpr int FramesInLap = 120;
constexpr float EyeHeight = 2.6f;  // m

/// Loads one track into a fresh world and context, and flies its lap at 1280 × 720 on the lowest tier.
void MeasureTrack(const std::string& name) {
    const auto report = [&](std::string_view figure, double value, std::string_view unit) {
        Report(fmt::format("{}.{}", name, figure), value, unit);
    };
    World world;
    Window window({.offscreen = true});
    StartRenderQuality(0);
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.Owner().SetTag(Camera::MainTag);

    // The clock starts once the window and camera exist, so the load figure covers fetching the
    // track, dressing it and one frame.
    const double loadStart = WallSeconds();
    const auto track = Service<TrackLibrary>().Get(name);
    DressTrack(*track);
    const auto drawFrom = [&](int frame) {
        // The length is multiplied in first, as frame / FramesInLap alone is integer division and
        // gives 0 all lap. Frame 30 of 120 lies a quarter of the way round.
        const TrackPose pose = track->PoseAt(track->length * frame / FramesInLap);
        camera.GetTransform().SetPose(pose.position + Vector3::Up * EyeHeight,
                                      pose.rotation * Quaternion::Euler(5, 0, 0));
        window.RunFrame(1.0 / 60.0);
        window.Finish();
    };
    drawFrom(0);
    report("load_to_first_frame", WallSeconds() - loadStart, "s");
    for (int frame = 0; frame < FramesInLap; ++frame) drawFrom(frame);  // meets every shader and mesh

    FrameStatistics most;
    std::uint64_t allocations = AllocationCount();
    const double wallStart = WallSeconds(), cpuStart = ProcessCpuSeconds(), threadStart = ThreadCpuSeconds();
    for (int frame = 0; frame < FramesInLap; ++frame) {
        drawFrom(frame);
        most.drawCalls = std::max(most.drawCalls, window.Statistics().drawCalls);
        most.triangles = std::max(most.triangles, window.Statistics().triangles);
    }
    // Taken before the reports, whose name formatting may itself allocate.
    allocations = AllocationCount() - allocations;
    report("rate", FramesInLap / (WallSeconds() - wallStart), "frames/s");
    // Summed over threads, so it can exceed the wall time of a frame: 1.2 s over 120 frames is 10
    // ms each.
    report("cpu_of_all_threads", (ProcessCpuSeconds() - cpuStart) * 1000 / FramesInLap, "ms/frame");
    report("cpu_of_main_thread", (ThreadCpuSeconds() - threadStart) * 1000 / FramesInLap, "ms/frame");
    report("most_draw_calls", most.drawCalls, "calls");
    report("most_triangles", most.triangles, "triangles");
    report("allocations", static_cast<double>(allocations) / FramesInLap, "per frame");
    report("memory", ResidentMegabytes(), "MB");
}

}  // namespace

void Scenery() {
    for (const std::string& name : TrackLibrary::Names()) MeasureTrack(name);
}

}  // namespace velkor::bench
