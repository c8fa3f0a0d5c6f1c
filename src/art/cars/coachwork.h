#pragma once

#include "art/cars/car_design.h"
#include "art/kit/mesh_builder.h"

namespace velkor {

/// The surface of one part of a car.
struct Finish {
    Color color;
    float roughness = 0.5f;
    float metallic = 0.0f;
    float glow = 0.0f;
    bool takesPaint = false;

    /// As the car shader reads it from a vertex.
    Vector4 Packed() const { return {glow, takesPaint ? 1.0f : 0.0f, roughness, metallic}; }
};

namespace finishes {
inline constexpr Finish Paint{.color = Color::White, .takesPaint = true};
inline constexpr Finish Glass{Color::Hex(0x0E1826), 0.02f};
inline constexpr Finish Trim{Color::Hex(0x1D2026), 0.55f};
inline constexpr Finish Carbon{Color::Hex(0x23272F), 0.3f};
inline constexpr Finish Hollow{Color::Hex(0x08090B), 1.0f};
inline constexpr Finish Rubber{Color::Hex(0x25262A), 0.85f};
inline constexpr Finish Chrome{Color::Hex(0xD5DAE2), 0.2f, 0.8f};
inline constexpr Finish Plate{Color::Hex(0xE9EDF2), 0.6f};
inline constexpr Finish HeadLamp{Color::Hex(0xEAF6FF), 0.1f, 0.0f, 0.9f};
inline constexpr Finish Amber{Color::Hex(0xFFAA22), 0.1f, 0.0f, 0.8f};
inline constexpr Finish TailLamp{Color::Hex(0xE0101E), 0.1f, 0.0f, 0.8f};
inline constexpr Finish BrakeLamp{Color::Hex(0xFF7A66), 0.1f, 0.0f, 1.0f};
}  // namespace finishes

/// Where a body is seen from. A place in each view is (x, y), (x, y), (x, z) and (z, y).
enum class Elevation { Front, Rear, Top, Flank };

/// A shape that is laid on the body's right half, and mirrored.
struct Inlay {
    Vector2 center;
    Vector2 size;
    float squareness = 6.0f;  ///< 2 is an ellipse
    float rise = 0.0f;        ///< the slope of its long edges
    int layer = 0;            ///< higher ones lie on lower ones
};

struct WingShape {
    float y, z;  ///< of its middle
    float span, chord;
    float postX;     ///< 0 for none
    float endPlate;  ///< height; 0 for none
};

struct CarMeshes {
    MeshPtr body;
    MeshPtr brakeLights;  ///< lie over the tail lights
    MeshPtr leftWheel;
    MeshPtr rightWheel;
};

/// Lofts a car's body and cabin from its design, and fits the details that the design asks for.
class Coachwork {
public:
    static CarMeshes Build(const CarDesign& design);

    void Lay(Elevation elevation, const Inlay& inlay, const Finish& finish);
    /// Both come in a dark surround.
    void HeadLight(Inlay inlay);
    /// An opening across the front with `bars` slats of `finish` across it.
    void Grille(Inlay inlay, int bars, const Finish& finish);
    void TailLight(Inlay inlay);
    void NumberPlate(float y);
    void Wing(const WingShape& shape, const Finish& finish);
    void Splitter(float reach);
    void Diffuser(float halfWidth, float height, int fins);
    void Exhaust(Vector2 place, float radius);
    /// An intake whose mouth is at `mouth` and which sinks away behind it.
    void Scoop(Vector3 mouth, Vector3 size, const Finish& finish);
    /// For what no other car has. What is built is mirrored.
    MeshBuilder& RightHalf(const Finish& finish);

private:
    explicit Coachwork(const CarDesign& design) : _design(design) {}

    float HalfWidthAt(float z) const;
    float FlankAt(float y, float z) const;
    float LowerEdgeAt(float z) const;
    Vector3 Bowed(Vector3 point) const;
    std::vector<float> Stations() const;
    Ring Section(float z) const;

    void AddShell();
    void AddUnderside();
    void AddCabin();
    void AddArchesAndSills();
    void AddMirror();
    void AddSkin(const Geometry& skin);

    const CarDesign& _design;
    Geometry _hull;  ///< what inlays are laid on
    MeshBuilder _half;
    MeshBuilder _brakeLightsHalf;
};

}  // namespace velkor
