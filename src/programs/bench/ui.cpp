/*
 * Shows every view template in turn with sample data and reports the highest number of draw calls
 * among them. Each view is settled before its statistics are read and destroyed before the next is
 * shown. The one named by Subject also gets a run of frames in which nothing new is shown, to
 * report what a still screen costs.
 */
#include "engine/canvas/canvas.h"
#include "engine/scene/world.h"
#include "engine/window/window.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "screens/view_templates.h"
#include "ui/localization/localization_manager.h"

namespace velkor::bench {
namespace {

constexpr std::string_view Subject = "GalleryView";
constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int SettlingFrames = 120;
constexpr int Frames = 300;

// Runs 120 ticks, two seconds of game time, undrawn to save time, then draws two frames so that
// the window's statistics belong to the settled view.
void Settle(World& world, Window& window) {
    window.SetDrawing(false);
    for (int i = 0; i < SettlingFrames; ++i) world.Tick(FrameSeconds);
    window.SetDrawing(true);
    for (int i = 0; i < 2; ++i) world.Tick(FrameSeconds);
    window.Finish();
}

// The counters run on from earlier work, so their starting values are subtracted and the rest is
// divided by the 300 frames. Draw calls and triangles are not averaged: they are the window's
// statistics after the last frame.
void MeasureStillScreen(World& world, Window& window) {
    const int64_t layouts = Service<Canvas>().LayoutCount();
    const uint64_t allocations = AllocationCount();
    const double cpuStart = ThreadCpuSeconds();
    const double start = WallSeconds();
    for (int i = 0; i < Frames; ++i) {
        world.Tick(FrameSeconds);
        window.Finish();
    }
    const double seconds = WallSeconds() - start;
    const double cpuSeconds = ThreadCpuSeconds() - cpuStart;
    // Taken before the first Report, so that reporting adds nothing to the count.
    const auto allocated = static_cast<double>(AllocationCount() - allocations);

    Report("layouts", static_cast<double>(Service<Canvas>().LayoutCount() - layouts) / Frames,
           "rectangles/frame");
    Report("allocations", allocated / Frames, "1/frame");
    Report("draw_calls", window.Statistics().drawCalls, "1/frame");
    Report("triangles", window.Statistics().triangles, "1/frame");
    Report("frame_time", seconds / Frames * 1000.0, "ms");
    Report("main_thread_time", cpuSeconds / Frames * 1000.0, "ms");
}

}  // namespace

void Ui() {
    World world;
    Window window({.offscreen = true});
    LocalizationManager::Start("en");
    const TemplateTable table = AllViewTemplates();
    RegisterTemplates(table);

    int mostDrawCalls = 0;
    for (const ViewTemplate& row : table) {
        const Ref<SceneObject> view = ShowWithSample(row);
        Settle(world, window);
        mostDrawCalls = std::max(mostDrawCalls, window.Statistics().drawCalls);
        if (row.name == Subject) MeasureStillScreen(world, window);
        if (view) view->DestroyNow();
    }
    Report("most_draw_calls_of_any_template", mostDrawCalls, "1/frame");
}

}  // namespace velkor::bench
