#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/commands/command_buffer.h"

namespace velkor {

class Camera;
class Drawable;
class ReflectionProbe;
class RenderFeature;
class Sun;

/// Everything in a world that has a say in its picture: `Service<RenderScene>()`. It needs no graphics
/// context; a `Renderer` reads it, if there is one.
class RenderScene {
public:
    static constexpr int MaxQualityLevel = 4;

    /// A draw for this frame alone.
    struct LooseDraw {
        DrawCommand draw;
        Vector3 worldCenter;
        int layer = 0;
    };

    RenderScene();

    /// Has the buffer executed once, as it then stands, before the next frame's cameras.
    void Submit(std::shared_ptr<const CommandBuffer> commands);

    int Samples() const { return qualityLevel >= 3 ? 4 : qualityLevel == 2 ? 2 : 1; }
    bool BakesProbes() const { return qualityLevel >= 3; }

    /// Raised after the cameras, to record what goes over them. The target is the screen, and one unit
    /// is one pixel, from the bottom left.
    Event<CommandBuffer&> DrawingOverlay;

    int qualityLevel = 0;
    std::string deviceName;  ///< the GPU's; empty without a renderer
    PropertyBlock globals;
    Keywords keywords;  ///< hold for every shader
    std::vector<std::shared_ptr<RenderFeature>> features;
    std::vector<LooseDraw> looseDraws;  ///< emptied when a frame begins

    // Kept by the components themselves, in the order in which they were enabled.
    std::vector<Camera*> cameras;
    std::vector<Drawable*> drawables;
    std::vector<Sun*> suns;
    std::vector<Ref<ReflectionProbe>> probesToBake;
    std::vector<std::shared_ptr<const CommandBuffer>> submitted;

private:
    Subscription _frame;
};

}  // namespace velkor
