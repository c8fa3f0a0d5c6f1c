/*
 * Draws the braking ribbon on the road as a band of repeated chevrons. The world's view object
 * passes each new ribbon to Show, which stores it and carries the pattern's phase on from the one
 * before. Collect then turns the stored points into a textured strip with faded ends. Hide empties
 * the points, so nothing is drawn until the next Show.
 */
#include "art/race/brake_arrows.h"

#include "art/kit/painter.h"
#include "car/assists/brake_ribbon.h"
#include "engine/render/effects/ribbon.h"
#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/drawable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float ArrowSpacing = 2.6f;  // m
constexpr float FadeLength = 6.0f;    // m at each end

MaterialPtr ArrowMaterial() {
    constexpr Vector2 Chevron[] = {{4, 2}, {26, 2}, {54, 32}, {26, 62}, {4, 62}, {32, 32}};
    // The clear ground is white too, so filtering along the chevron's edges changes only the alpha
    // and brings in no dark fringe.
    const TexturePtr arrow = Painter(64, 64, Color::White.WithAlpha(0.0f))
                                 .Polygon(Chevron, Color::White)
                                 .Build({Filter::Mipmapped, true});
    MaterialPtr material =
        materials::Unlit(Color::White.WithAlpha(0.8f), arrow, Blend::Alpha, queues::Decal - 2);
    material->shader.onSurface = true;
    return material;
}

class BrakeArrows final : public Drawable {
public:
    void Show(const BrakeRibbon& ribbon) {
        // The ribbon travels with the car; the arrows are to stay where they lie on the road.
        if (_ribbon.points.size() >= 2 && !ribbon.points.empty()) {
            const Vector3 along = (_ribbon.points[1] - _ribbon.points[0]).Normalized();
            // As the start moves forward, a fixed spot on the road lies fewer metres along the
            // ribbon, and the phase gains what it loses. From a phase of 2.0 m, a step of 1.0 m
            // gives 3.0, which wraps to 0.4: one whole arrow less, so the pattern looks unmoved.
            _phase = Repeat(_phase + Dot(ribbon.points[0] - _ribbon.points[0], along), ArrowSpacing);
        }
        _ribbon = ribbon;
    }

    void Hide() { _ribbon.points.clear(); }

    void Collect(const View&, DrawList& list) override {
        const std::vector<Vector3>& points = _ribbon.points;
        const int last = static_cast<int>(points.size()) - 1;
        float length = 0.0f;
        for (int index = 0; index < last; ++index) length += Distance(points[index], points[index + 1]);
        // Also catches an empty ribbon and a single point, so the division by length below never
        // meets zero.
        if (length <= 0.0f) return;

        Ribbon band(list.Batch(_material));
        float metres = 0.0f;
        for (int index = 0; index <= last; ++index) {
            // Clamping makes an end point its own neighbour: the first adds no distance, and both
            // ends take their direction from one segment.
            const Vector3 before = points[std::max(index - 1, 0)], after = points[std::min(index + 1, last)];
            metres += Distance(before, points[index]);
            Color color = _ribbon.colors.Evaluate(metres / length);
            // On a 20 m ribbon the alpha is halved 3 m from either end and whole at 10 m. One of 8
            // m peaks at 4 / 6 of it.
            color.a *= Clamp01(std::min(metres, length - metres) / FadeLength);
            band.LineTo(points[index],
                        Cross(Vector3::Up, after - before).Normalized() * (BrakeRibbon::Width * 0.5f),
                        (_phase + metres) / ArrowSpacing, color);
        }
    }

private:
    MaterialPtr _material = ArrowMaterial();
    BrakeRibbon _ribbon;
    float _phase = 0.0f;  ///< m into an arrow at which the ribbon begins
};

/// The world keeps its view for longer than a scene keeps the arrows.
class BrakeArrowsView final : public IBrakeRibbonView {
public:
    explicit BrakeArrowsView(BrakeArrows& arrows) : _arrows(arrows) {}

    void Show(const BrakeRibbon& ribbon) override {
        if (_arrows) _arrows->Show(ribbon);
    }
    void Hide() override {
        if (_arrows) _arrows->Hide();
    }

private:
    Ref<BrakeArrows> _arrows;
};

}  // namespace

void AddBrakeArrows() {
    auto& arrows = SceneObject::Create("BrakeArrows").AddComponent<BrakeArrows>();
    World::Current().Provide<IBrakeRibbonView>(std::make_shared<BrakeArrowsView>(arrows));
}

}  // namespace velkor
