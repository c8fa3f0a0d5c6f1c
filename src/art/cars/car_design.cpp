/*
 * Describes the six car models: their measures, their outlines and the details that make each
 * recognisable. `CarDesigns` returns the data, and each entry names a `Dress` function that adds
 * lamps, grilles, wings and the like to a `Coachwork`. Lengths are in metres from an origin on the
 * ground under the car's middle, with z forwards. Places on `Front` and `Rear` are (x, y), on
 * `Flank` (z, y) and on `Top` (x, z).
 */
#include "art/cars/car_design.h"

#include "art/cars/coachwork.h"

namespace velkor {
namespace {

using namespace finishes;
using enum Elevation;

constexpr float Round = 2.0f;

/// A fair line through (z, y) points.
Curve Through(std::initializer_list<Vector2> points) {
    // Replaces the corner at each inner point with the mean of the slopes on both sides. At z =
    // 1.45 the hatch's deck arrives with -0.16 and leaves with -0.36, so both become -0.26. The
    // end points have one neighbour and keep their slope. Points go by rising z, and there must be
    // at least two, or the unsigned `size() - 2` wraps around.
    Curve curve = Curve::Polyline(points);
    for (CurveKey& key : std::span(curve.keys).subspan(1, curve.keys.size() - 2))
        key.inTangent = key.outTangent = (key.inTangent + key.outTangent) * 0.5f;
    return curve;
}

// `place` is (z, y): the hatch's {-0.3, 0.78} is 0.3 m behind the middle and 0.78 m above the
// ground.
void DoorHandle(Coachwork& work, Vector2 place) {
    work.Lay(Flank, {place, {0.15f, 0.03f}}, Trim);
}

void DressHatch(Coachwork& work, const CarDesign& design) {
    // Main lamps and exhausts take their place from the design, here and in the other `Dress`
    // functions, because `AddPivots` puts the pivots at the same values. A number written here
    // instead would part the lamp from its pivot.
    work.HeadLight({design.headLight, {0.27f, 0.09f}, 3.0f, 0.14f});
    work.Lay(Front, {{0.0f, 0.58f}, {0.68f, 0.06f}}, Hollow);
    work.Grille({{0.0f, 0.36f}, {0.92f, 0.2f}, 5.0f}, 3, Trim);
    work.Lay(Front, {{0.62f, 0.33f}, {0.1f, 0.08f}, Round}, Amber);
    work.Splitter(0.03f);
    DoorHandle(work, {-0.3f, 0.78f});

    work.TailLight({design.tailLight, {0.28f, 0.13f}, 4.0f, 0.08f});
    work.Lay(Rear, {{0.0f, 0.84f}, {0.09f, 0.09f}, Round}, Chrome);
    work.NumberPlate(0.63f);
    work.Diffuser(0.74f, 0.15f, 0);
    work.Exhaust(design.exhaust, 0.05f);
    work.Wing({.y = 1.45f, .z = -1.55f, .span = 1.2f, .chord = 0.36f}, Carbon);
    work.RightHalf(Trim).Beam({0.0f, 1.48f, -1.0f}, {0.0f, 1.72f, -1.2f}, 0.014f);
}

void DressRally(Coachwork& work, const CarDesign& design) {
    work.HeadLight({design.headLight, {0.24f, 0.09f}, 5.0f, 0.1f});
    work.Grille({{0.0f, 0.43f}, {1.1f, 0.2f}}, 4, Chrome);
    for (const float x : {0.11f, 0.32f}) {
        // The outer lamp sits about 17 mm further back than the inner, in keeping with the bowed
        // nose. Their centres are 0.21 m apart and their radius is 0.1 m, which leaves 1 cm
        // between them.
        const Vector3 lamp{x, 0.69f, design.Nose() + 0.17f - x * 0.08f};
        const auto ahead = [&](float metres) { return lamp + Vector3::Forward * metres; };
        work.RightHalf(Trim).Cylinder(lamp + Vector3::Back * 0.16f, lamp, 0.07f, 0.1f, 16);
        // A spot lamp reads as one by its chrome rim and the cap before its bulb, not as a white disc.
        work.RightHalf(Chrome).Cylinder(lamp, ahead(0.012f), 0.1f, 0.096f, 16);
        // Each layer starts where the last one ended and is narrower, so the rim shows around the
        // glass and the glass around the cap, and no two discs share a plane.
        work.RightHalf(HeadLamp).Cylinder(ahead(0.012f), ahead(0.016f), 0.074f, 0.072f, 16);
        work.RightHalf(Chrome).Cylinder(ahead(0.016f), ahead(0.034f), 0.03f, 0.024f, 10);
    }
    work.Splitter(0.02f);
    work.Lay(Top, {{0.36f, 1.5f}, {0.2f, 0.3f}}, Trim);
    work.Scoop({0.0f, 1.53f, 0.0f}, {0.4f, 0.1f, 0.6f}, Paint);
    DoorHandle(work, {-0.2f, 0.84f});

    work.TailLight({design.tailLight, {0.36f, 0.1f}, 8.0f});
    work.Lay(Rear, {{0.3f, design.tailLight.y}, {0.09f, 0.1f}, 8.0f, 0.0f, 1}, Amber);
    work.NumberPlate(0.7f);
    work.Diffuser(0.8f, 0.18f, 0);
    work.Exhaust(design.exhaust, 0.07f);
    work.Wing({.y = 1.42f, .z = -1.86f, .span = 1.5f, .chord = 0.36f, .endPlate = 0.52f}, Plate);
    // The flaps hang 0.45 m behind each axle, at z = 0.79 and -1.69 for an axle at 1.24.
    for (const float z : {design.axle - 0.45f, -design.axle - 0.45f})
        work.RightHalf({Color::Hex(0xE02A2A), 0.8f})
            .Box({design.WheelCenter().x + 0.02f, 0.25f, z}, {0.3f, 0.3f, 0.02f});
}

void DressCoupe(Coachwork& work, const CarDesign& design) {
    work.HeadLight({design.headLight, {0.3f, 0.06f}, 3.0f, 0.16f});
    work.Grille({{0.0f, 0.33f}, {0.86f, 0.2f}, 3.0f}, 2, Carbon);
    work.Grille({{0.6f, 0.3f}, {0.16f, 0.13f}, 4.0f}, 2, Carbon);
    work.Splitter(0.05f);
    work.Lay(Flank, {{0.68f, 0.6f}, {0.07f, 0.2f}, 4.0f, 0.8f}, Hollow);
    DoorHandle(work, {-0.45f, 0.73f});

    work.TailLight({design.tailLight, {0.15f, 0.15f}, Round});
    // The inner lamp of the pair is slightly smaller and 0.22 m closer to the middle. The brake
    // light pivot stays with the outer one.
    work.TailLight({design.tailLight - Vector2{0.22f, 0.0f}, {0.13f, 0.13f}, Round});
    work.NumberPlate(0.57f);
    work.Diffuser(0.72f, 0.15f, 2);
    work.Exhaust(design.exhaust, 0.055f);
    work.Wing({.y = 0.93f, .z = -1.98f, .span = 1.42f, .chord = 0.3f}, Paint);
}

void DressMuscle(Coachwork& work, const CarDesign& design) {
    // The grille spans the nose at lamp height and reaches 0.81 m to each side, so both lamps, at
    // x = 0.68 and 0.49, lie within it.
    work.Grille({{0.0f, design.headLight.y}, {1.62f, 0.22f}, 12.0f}, 4, Chrome);
    work.HeadLight({design.headLight, {0.14f, 0.14f}, Round, 0.0f, 2});
    work.HeadLight({design.headLight - Vector2{0.19f, 0.0f}, {0.12f, 0.12f}, Round, 0.0f, 2});
    work.Lay(Front, {{0.0f, 0.47f}, {1.68f, 0.06f}, 12.0f, 0.0f, 1}, Chrome);
    work.Grille({{0.0f, 0.32f}, {1.0f, 0.12f}}, 2, Trim);
    work.Splitter(0.06f);
    work.Scoop({0.0f, 0.95f, 1.55f}, {0.52f, 0.14f, 0.9f}, Carbon);
    DoorHandle(work, {-0.5f, 0.8f});

    work.Lay(Rear, {{0.0f, design.tailLight.y}, {1.6f, 0.21f}, 14.0f}, Trim);
    // Gives lamps at x = 0.69, 0.54 and 0.39, with 5 cm between them. They stay inside the dark
    // panel, which ends at 0.8, and the design's `tailLight` is the middle one.
    for (const float inwards : {-0.15f, 0.0f, 0.15f})
        work.TailLight({design.tailLight - Vector2{inwards, 0.0f}, {0.1f, 0.14f}, 8.0f, 0.0f, 1});
    work.Lay(Rear, {{0.0f, design.tailLight.y}, {0.13f, 0.13f}, Round, 0.0f, 1}, Chrome);
    work.Lay(Rear, {{0.0f, 0.6f}, {1.72f, 0.075f}, 14.0f, 0.0f, 1}, Chrome);
    work.NumberPlate(0.46f);
    // Two pipes at x = 0.42 and 0.54 stand around the design's place, so the exhaust pivot lies
    // midway between them.
    for (const float aside : {-0.06f, 0.06f}) work.Exhaust(design.exhaust + Vector2{aside, 0.0f}, 0.05f);
    work.Wing({.y = 1.02f, .z = -2.12f, .span = 1.62f, .chord = 0.28f}, Carbon);
}

void DressGt(Coachwork& work, const CarDesign& design) {
    work.HeadLight({design.headLight, {0.26f, 0.075f}, 3.0f, 0.3f});
    work.Grille({{0.0f, 0.27f}, {0.8f, 0.18f}, 4.0f}, 4, Carbon);
    work.Grille({{0.62f, 0.27f}, {0.26f, 0.16f}, 5.0f, 0.1f}, 2, Carbon);
    work.Splitter(0.1f);
    work.Lay(Top, {{0.22f, 1.55f}, {0.24f, 0.34f}, 5.0f, -0.3f}, Trim);
    work.Lay(Flank, {{-0.74f, 0.55f}, {0.2f, 0.32f}, 3.0f, -0.5f}, Hollow);

    // The panel covers heights from 0.55 to 0.77 m, so the thin lamp at 0.7 has a dark ground
    // around it. Moving `tailLight` means moving the panel too.
    work.Lay(Rear, {{0.0f, 0.66f}, {1.56f, 0.22f}, 7.0f}, Trim);
    work.TailLight({design.tailLight, {0.5f, 0.05f}, 6.0f, 0.07f, 1});
    work.Diffuser(0.8f, 0.17f, 3);
    work.Exhaust(design.exhaust, 0.062f);
    work.Wing({.y = 1.24f, .z = -1.98f, .span = 1.86f, .chord = 0.38f, .postX = 0.42f, .endPlate = 0.22f},
              Carbon);
}

void DressPrototype(Coachwork& work, const CarDesign& design) {
    work.HeadLight({design.headLight, {0.15f, 0.2f}, 3.0f});
    work.Grille({{0.0f, 0.22f}, {0.9f, 0.11f}}, 1, Carbon);
    work.Splitter(0.12f);
    // Tied to the axle, so that the openings stay above the front wheels.
    work.Lay(Top, {{0.77f, design.axle}, {0.17f, 0.34f}}, Hollow);
    work.Lay(Flank, {{0.72f, 0.42f}, {0.26f, 0.36f}, 5.0f, 0.4f}, Hollow);
    work.Scoop({0.0f, 1.08f, -0.1f}, {0.26f, 0.12f, 0.9f}, Paint);
    // One side of the tail fin, 1.5 cm off the centre line. The order of the corners decides which
    // way it faces. Its lower edge runs below the deck behind the cabin, so no gap shows there.
    work.RightHalf(Paint).Polygon(std::to_array<Vector3>(
        {{0.015f, 1.17f, -0.4f}, {0.015f, 0.7f, -0.4f}, {0.015f, 0.6f, -2.1f}, {0.015f, 1.12f, -2.1f}}));
    // These beams round off the fin's top and rear edges. Their ends repeat its corners on the
    // centre line, so change the two together.
    work.RightHalf(Paint)
        .Beam({0.0f, 1.17f, -0.4f}, {0.0f, 1.12f, -2.1f}, 0.032f)
        .Beam({0.0f, 1.12f, -2.1f}, {0.0f, 0.6f, -2.1f}, 0.032f);

    work.TailLight({design.tailLight, {0.06f, 0.3f}, 6.0f, 0.0f, 1});
    // A strip across the middle that joins the look of the side lamps. It has no pivot, since
    // those follow the design's `tailLight`.
    work.TailLight({{0.0f, 0.55f}, {1.1f, 0.03f}, 10.0f, 0.0f, 1});
    work.Diffuser(0.68f, 0.26f, 3);
    work.Exhaust(design.exhaust, 0.055f);
    work.Wing({.y = 1.08f, .z = -2.05f, .span = 1.84f, .chord = 0.42f, .endPlate = 0.48f}, Carbon);
}

}  // namespace

// Builds a new list for each call. The names serve as keys for kits and templates and are matched
// against a car's `storeVisualName`, so renaming a model here breaks cars that still ask for the
// old name.
std::vector<CarDesign> CarDesigns() {
    // In each entry `deck` and `shoulder` cover the same stretch of z. `axle` is the distance from
    // the middle to either axle, so 1.2 means a wheelbase of 2.4 m. On the prototype the shoulder
    // peaks at z = -1.36 and 1.36, right at the axles, and rises above the deck there to form the
    // wheel arches. `cabin` and `wheel` are filled by position, so the order of their numbers
    // matters.
    return {
        {.name = "hatch",
         .stockPaint = Color::Hex(0xE3262E),
         .halfWidth = 0.89f,
         .sill = 0.2f,
         .axle = 1.2f,
         .deck = Through({{-1.84f, 1.0f}, {-0.5f, 0.98f}, {0.9f, 0.97f}, {1.45f, 0.88f}, {1.9f, 0.72f}}),
         .shoulder = Through({{-1.84f, 0.98f}, {-0.5f, 0.95f}, {0.9f, 0.9f}, {1.45f, 0.83f}, {1.9f, 0.69f}}),
         .noseTaper = 0.9f,
         .noseBow = 0.16f,
         .cabin = {-1.8f, 1.0f, -1.48f, 0.2f, 0.97f, 1.44f, 0.76f, 0.61f, 0.13f, 0.2f},
         .wheel = {0.325f, 0.25f, 0.7f, 5, Color::Hex(0xDDE2EA)},
         .headLight = {0.56f, 0.59f},
         .tailLight = {0.6f, 0.82f},
         .exhaust = {0.45f, 0.37f},
         .topRpm = 6800,
         .dress = DressHatch},
        {.name = "rally",
         .stockPaint = Color::Hex(0x1487F0),
         .halfWidth = 0.93f,
         .sill = 0.27f,
         .axle = 1.24f,
         .deck = Through({{-2.0f, 1.04f}, {-1.2f, 1.06f}, {0.85f, 1.03f}, {1.5f, 0.95f}, {2.0f, 0.8f}}),
         .shoulder = Through({{-2.0f, 1.01f}, {-1.2f, 1.02f}, {0.85f, 0.97f}, {1.5f, 0.91f}, {2.0f, 0.77f}}),
         .noseTaper = 0.92f,
         .noseBow = 0.12f,
         .cabin = {-1.55f, 0.95f, -0.95f, 0.22f, 1.03f, 1.49f, 0.76f, 0.6f, 0.1f, 0.18f},
         .wheel = {0.355f, 0.27f, 0.64f, 8, Color::Hex(0xF0C24A)},
         .headLight = {0.63f, 0.66f},
         .tailLight = {0.58f, 0.87f},
         .exhaust = {0.55f, 0.45f},
         .topRpm = 7400,
         .dress = DressRally},
        {.name = "coupe",
         .stockPaint = Color::Hex(0xFFC61A),
         .halfWidth = 0.92f,
         .sill = 0.17f,
         .axle = 1.25f,
         .deck = Through({{-2.0f, 0.9f}, {-1.3f, 0.93f}, {0.6f, 0.9f}, {1.45f, 0.79f}, {2.06f, 0.6f}}),
         .shoulder = Through({{-2.0f, 0.87f}, {-1.25f, 0.92f}, {0.0f, 0.86f}, {1.25f, 0.84f}, {2.06f, 0.6f}}),
         .noseTaper = 0.86f,
         .noseBow = 0.22f,
         .cabin = {-1.75f, 0.8f, -0.72f, 0.02f, 0.9f, 1.27f, 0.73f, 0.54f, 0.22f, 0.24f},
         .wheel = {0.335f, 0.27f, 0.74f, 6, Color::Hex(0x8B929E)},
         .headLight = {0.54f, 0.51f},
         .tailLight = {0.63f, 0.72f},
         .exhaust = {0.53f, 0.35f},
         .topRpm = 7800,
         .dress = DressCoupe},
        {.name = "muscle",
         .stockPaint = Color::Hex(0xFF7A14),
         .halfWidth = 0.96f,
         .sill = 0.2f,
         .axle = 1.33f,
         .deck = Through({{-2.18f, 0.98f}, {-1.3f, 1.0f}, {0.5f, 0.98f}, {1.6f, 0.94f}, {2.16f, 0.86f}}),
         .shoulder =
             Through({{-2.18f, 0.96f}, {-1.25f, 1.0f}, {-0.2f, 0.93f}, {1.5f, 0.91f}, {2.16f, 0.84f}}),
         .noseTaper = 0.96f,
         .noseBow = 0.06f,
         .cabin = {-1.55f, 0.55f, -0.98f, -0.02f, 0.97f, 1.33f, 0.77f, 0.63f, 0.26f, 0.12f},
         .wheel = {0.355f, 0.33f, 0.64f, 5, Color::Hex(0xE8ECF2)},
         .headLight = {0.68f, 0.66f},
         .tailLight = {0.54f, 0.79f},
         .exhaust = {0.48f, 0.33f},
         .topRpm = 5600,
         .dress = DressMuscle},
        {.name = "gt",
         .stockPaint = Color::Hex(0xBFC7D1),
         .halfWidth = 0.98f,
         .sill = 0.14f,
         .axle = 1.3f,
         .deck = Through({{-2.06f, 0.86f}, {-1.3f, 0.9f}, {0.8f, 0.8f}, {1.5f, 0.68f}, {2.12f, 0.48f}}),
         .shoulder = Through({{-2.06f, 0.85f}, {-1.3f, 0.91f}, {0.1f, 0.8f}, {1.3f, 0.835f}, {2.12f, 0.53f}}),
         .noseTaper = 0.88f,
         .noseBow = 0.24f,
         .cabin = {-1.7f, 1.1f, -0.55f, 0.2f, 0.82f, 1.15f, 0.72f, 0.5f, 0.3f, 0.32f},
         .wheel = {0.34f, 0.32f, 0.76f, 10, Color::Hex(0x5A606B)},
         .headLight = {0.64f, 0.53f},
         .tailLight = {0.5f, 0.7f},
         .exhaust = {0.11f, 0.5f},
         .topRpm = 8600,
         .dress = DressGt},
        {.name = "prototype",
         .stockPaint = Color::Hex(0x0E9455),
         .halfWidth = 0.98f,
         .sill = 0.11f,
         .axle = 1.36f,
         .deck = Through({{-2.12f, 0.62f}, {-1.2f, 0.72f}, {0.6f, 0.68f}, {1.5f, 0.54f}, {2.2f, 0.33f}}),
         .shoulder = Through({{-2.12f, 0.78f},
                              {-1.36f, 0.85f},
                              {-0.4f, 0.68f},
                              {0.45f, 0.67f},
                              {1.36f, 0.84f},
                              {1.85f, 0.68f},
                              {2.2f, 0.42f}}),
         .noseTaper = 0.94f,
         .noseBow = 0.14f,
         .cabin = {-1.6f, 1.15f, -0.45f, 0.4f, 0.68f, 1.04f, 0.52f, 0.34f, 0.45f, 0.36f},
         .wheel = {0.335f, 0.32f, 0.76f, 12, Color::Hex(0xD9B45A)},
         .headLight = {0.76f, 0.53f},
         .tailLight = {0.78f, 0.52f},
         .exhaust = {0.24f, 0.41f},
         .topRpm = 9600,
         .dress = DressPrototype},
    };
}

}  // namespace velkor
