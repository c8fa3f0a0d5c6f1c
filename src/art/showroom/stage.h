#pragma once

#include "art/kit/mesh_builder.h"
#include "engine/render/effects/particle_emitter.h"

namespace velkor {

class Camera;

namespace showroom {

/// A set seen from the front, along +z: a polished floor at y = 0 and a wall behind. Its light is painted on,
/// so it costs five draw calls and looks the same on every quality tier.
class Stage {
public:
    struct Look {
        float wallDistance;  ///< m behind the origin
        Color wall;
        Color floor;
    };

    explicit Stage(const Look& look);

    /// A leaning tube on the wall, with its halo and its streak on the floor.
    void LightBar(float x, float bottom, float top, Color color);
    /// A level tube across the whole wall.
    void LightLine(float height, Color color);
    /// A round platform with a lit rim.
    void Platform(Vector3 foot, float radius, float height, Color rim);
    /// A soft patch of light that lies flat.
    void Pool(Vector3 center, Vector2 radii, Color color);
    /// A soft patch of light on the wall.
    void Wash(Vector2 center, Vector2 radii, Color color);
    /// Darkens the floor about something that stands on it.
    void Shadow(Vector3 center, Vector2 radii);
    /// The haze in a spotlight's cone.
    void Shaft(Vector3 lamp, Vector3 target, float radius, Color color);
    /// A sponsor's board on the wall, a quarter as high as it is wide.
    void Board(int sponsor, Vector2 center, float width);

    /// Makes the objects, and the light that falls on the cars.
    void Build() const;

    MeshBuilder solids;

private:
    void AddShell();

    Look _look;
    Geometry _shell;
    Geometry _light;
    Geometry _shade;
    MeshBuilder _boards;
};

void AddStudioLight();
Camera& AddCamera(const char* tag, Vector3 position, Vector3 degrees, float fieldOfView);
/// Bright streaks that fly up from a ring round a car.
ParticleEmitter& AddSparkFountain(Vector3 position, Color color);

}  // namespace showroom
}  // namespace velkor
