/*
 * Supplies the objects that two car abilities leave behind: an EMP device with rings for its
 * warning and its pulse, and a spike trap under a beacon of light. Mesh helpers shape the parts,
 * `DeviceAssets` keeps them for sharing, and the two build functions put them together when a
 * template is used. All movement here comes from `Ripple`, which changes the scale and alpha of
 * its own object, not the shared mesh. Registering makes no mesh.
 */
#include "art/cars/ability_devices.h"

#include <array>

#include "art/cars/effect_kit.h"
#include "art/kit/mesh_builder.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "graphics/car/emp_vfx_controller.h"

namespace velkor {
namespace {

using namespace effect_kit;

constexpr Color EmpBlue = Color::Hex(0x19CFFF);
constexpr Color Danger = Color::Hex(0xFF3344);
constexpr Color Caution = Color::Hex(0xFFD23F);
// Sizes the bed's plate, its rim and the beacon. The spikes are placed in metres of their own, so
// a smaller trap needs new spike radii too.
constexpr float TrapRadius = 1.4f;  // m

/// Swells its object from one size to another while its mesh fades, over and over.
class Ripple final : public Component {
public:
    struct Motion {
        float seconds;
        float fromScale;
        float toScale;
        float alpha;
    };

    Ripple(MeshDrawable& mesh, Motion motion) : _mesh(mesh), _motion(motion) {}

private:
    void OnEnable() override {
        // Starts from phase 0 whenever the object is enabled, and shows that at once, so that no
        // old size or alpha remains.
        _age = 0.0f;
        Show();
    }

    void OnUpdate() override {
        _age += Time::Delta();
        Show();
    }

    void Show() {
        // With the trap's {0.6, 0.95, 1.25, 0.7}, an age of 0.9 s gives phase 0.5, scale 1.1 and
        // alpha 0.7 * 0.875 = 0.61. The cube keeps the ring bright until late, yet brings it to
        // nothing before the size jumps back. `seconds` must not be zero.
        const float phase = Repeat(_age / _motion.seconds, 1.0f);
        const float scale = Lerp(_motion.fromScale, _motion.toScale, phase);
        GetTransform().SetLocalScale({scale, 1.0f, scale});
        _mesh.EditProperties().Set("_BaseColor",
                                   Color::White.WithAlpha(_motion.alpha * (1.0f - phase * phase * phase)));
    }

    MeshDrawable& _mesh;
    Motion _motion;
    float _age = 0.0f;  ///< s
};

/// A ring of light that is brightest where it meets the ground, and fades upwards and inwards.
MeshPtr RingOfLight(Color color, float radius, float height) {
    const float foot = height * 0.05f;
    MeshBuilder ring;
    ring.Lathe(std::to_array<Vector2>(
                   {{radius * 0.86f, foot}, {radius, foot}, {radius, height * 0.25f}, {radius, height}}),
               48);
    ring.Retouch([=](Vertex& vertex) {
        // These limits depend on the profile above: the rim at 0.86 of the radius and the top fall
        // under `isEdge`, the point at a quarter of the height gets 0.6, and the outer foot is
        // left for the bright colour.
        const bool isEdge =
            vertex.position.y > height * 0.9f || vertex.position.Xz().Length() < radius * 0.9f;
        vertex.color = isEdge                            ? color.WithAlpha(0.0f)
                       : vertex.position.y > foot * 2.0f ? color.WithAlpha(0.6f)
                                                         : Lerp(color, Color::White, 0.5f);
    });
    return ring.Build();
}

MeshPtr SpikeBed() {
    MeshBuilder bed;
    bed.Paint(Color::Hex(0x1A1C22))
        .Cylinder({}, Vector3::Up * 0.07f, TrapRadius * 0.9f, TrapRadius * 0.86f, 16);
    // An even number of sides lets the two colours alternate without a double stripe at the seam.
    bed.Paint(Caution, 0.8f)
        .Lathe(std::to_array<Vector2>(
                   {{TrapRadius, 0.0f}, {TrapRadius * 0.97f, 0.12f}, {TrapRadius * 0.84f, 0.1f}}),
               16,
               {.faceColor = [](int, int side) { return side % 2 == 0 ? Caution : Color::Hex(0x15161A); }});
    for (const auto [count, radius] : {std::pair{1, 0.0f}, {6, 0.5f}, {11, 0.98f}}) {
        for (int index = 0; index < count; ++index) {
            const Vector3 foot =
                Quaternion::Euler(0.0f, 360.0f * static_cast<float>(index) / static_cast<float>(count),
                                  0.0f) *
                Vector3{0.0f, 0.07f, radius};
            // Scaling the foot leans a spike outwards by 12% of its radius, so the middle one
            // stands upright. Outer spikes are shorter: tips are at 0.68 m in the middle and 0.53
            // m at the rim.
            const Vector3 tip = foot * 1.12f + Vector3::Up * (0.6f - radius * 0.15f),
                          neck = Lerp(foot, tip, 0.55f);
            bed.Paint(Color::Hex(0xDDE3EC), 0.3f).Cylinder(foot, neck, 0.13f, 0.06f, 5, false);
            bed.Paint(Danger, 1.0f).Cylinder(neck, tip, 0.06f, 0.0f, 5, false);
        }
    }
    return bed.Build();
}

/// Made once for a world, since a race fires many abilities.
struct DeviceAssets {
    MaterialPtr light = materials::Unlit(Color::White, nullptr, Blend::Alpha);
    MaterialPtr solid = materials::Lit();
    // A radius of 0.5 makes the EMP rings one metre across at scale 1, so a parent's uniform scale
    // is their diameter in metres.
    MeshPtr empRing = RingOfLight(EmpBlue, 0.5f, 0.035f);
    MeshPtr empWarning = RingOfLight(EmpBlue, 0.5f, 0.014f);
    MeshPtr trapBeacon = RingOfLight(Danger, TrapRadius, 1.9f);
    MeshPtr spikeBed = SpikeBed();
};

SceneObject& AddRipple(SceneObject& parent, const MeshPtr& mesh, Ripple::Motion motion) {
    MeshDrawable& ring = CreateMeshObject("Ripple", &parent, mesh, Service<DeviceAssets>().light);
    return ring.Owner().AddComponent<Ripple>(ring, motion).Owner();
}

void BuildEmpDevice(SceneObject& root) {
    const DeviceAssets& assets = Service<DeviceAssets>();
    using Objects = std::vector<Ref<SceneObject>>;

    // The warning marks the pulse's reach, and draws rings in to the car as it charges.
    SceneObject& alert = root.CreateChild("Alert");
    // Equal scales make the first ring blink in place four times a second; the second shrinks from
    // 0.2 to 0.05.
    const Objects warnings{AddRipple(alert, assets.empWarning, {0.25f, 1.0f, 1.0f, 0.8f}),
                           AddRipple(alert, assets.empWarning, {0.5f, 0.2f, 0.05f, 0.7f})};
    SceneObject& pulse = root.CreateChild("Pulse");
    // Both waves last 0.65 s, so the fainter one stays in step inside the other.
    const Objects waves{AddRipple(pulse, assets.empRing, {0.65f, 0.03f, 1.0f, 1.0f}),
                        AddRipple(pulse, assets.empRing, {0.65f, 0.0f, 0.55f, 0.35f})};
    root.AddComponent<EmpVFXController>(
        alert.AddComponent<FXTrigger>(std::vector<Ref<ParticleEmitter>>(), warnings),
        pulse.AddComponent<FXTrigger>(std::vector<Ref<ParticleEmitter>>(), waves));
}

void BuildSpikeTrap(SceneObject& root) {
    const DeviceAssets& assets = Service<DeviceAssets>();
    CreateMeshObject("Spikes", &root, assets.spikeBed, assets.solid);
    // The spikes are a few pixels high at the distance where a driver must decide; the beacon is not.
    AddRipple(root, assets.trapBeacon, {0.6f, 0.95f, 1.25f, 0.7f});
    AddEmitter(root, Halo(Danger.WithAlpha(0.5f), 3.2f), Vector3::Up * 0.7f);
}

}  // namespace

void RegisterAbilityDevices() {
    // `RegisterCarArt` looks for the name "SpikeTrap" to tell whether it has already run, so
    // rename it in both places.
    Service<Templates>().Register("EmpDevice", BuildEmpDevice);
    Service<Templates>().Register("SpikeTrap", BuildSpikeTrap);
}

}  // namespace velkor
