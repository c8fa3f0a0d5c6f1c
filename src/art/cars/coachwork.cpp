/*
 * Builds a car's meshes from the curves and measures of its design. Only the right half is
 * modelled: the steps of Build append to _half and _brakeLightsHalf, and BothHalves adds the
 * mirror image at the end. The shell and the cabin also go into _hull, the surface that lamps,
 * grilles and plates are projected on, so both have to be in place before the design's dress
 * function runs. Parts share the formulas for width, flank and bow, which is what makes them meet.
 */
#include "art/cars/coachwork.h"

#include <algorithm>
#include <array>

#include "art/cars/car_surfaces.h"

namespace velkor {
namespace {

using namespace finishes;
using car_surfaces::Skin;

constexpr Vector3 Mirror{-1.0f, 1.0f, 1.0f};
constexpr float ArchGap = 0.05f;  // m round the tyre
constexpr int ArchSteps = 8;
constexpr float TailLift = 0.12f;  // m by which the lower edge rises behind the rear wheels
constexpr float TailTaper = 0.93f;
constexpr float TailBow = 0.12f;        // m
constexpr float WellWall = 0.64f;       // share of the half width
constexpr float LampSurround = 0.035f;  // m

/// Each end closes in rings that shrink towards its lower edge: (scale, metres beyond the end).
constexpr Vector2 EndRings[] = {
    {0.98f, 0.035f}, {0.93f, 0.065f}, {0.82f, 0.085f}, {0.5f, 0.1f}, {0.0f, 0.1f}};
// Has to match the furthest entry of EndRings, since Splitter, Diffuser and Exhaust use it to find
// where the closed ends stop.
constexpr float EndDepth = 0.1f;  // m

MeshBuilder& Use(MeshBuilder& builder, const Finish& finish) {
    return builder.Paint(finish.color).Extra(finish.Packed());
}

MeshPtr BothHalves(const MeshBuilder& half) {
    MeshBuilder whole;
    whole.Append(half.GetGeometry()).Place({}, {}, Mirror).Append(half.GetGeometry());
    return car_surfaces::Welded(whole.GetGeometry());
}

/// With its face towards x.
Geometry Wheel(const WheelDesign& design) {
    constexpr int Sides = 18;
    const float radius = design.radius, rim = radius * design.rim, face = design.width * 0.5f;
    const Finish metal{design.color, 0.35f, 0.4f};
    MeshBuilder wheel;
    // The lathe turns about y, and -90 degrees lays that axis along x. The profiles are (radius,
    // place along the axle), from the inner side to the outer face.
    wheel.Place({}, {0.0f, 0.0f, -90.0f}).Shade(Shading::Smooth);
    Use(wheel, Rubber)
        .Lathe(std::to_array<Vector2>({{0.0f, -face},
                                       {radius - 0.02f, -face},
                                       {radius, 0.04f - face},
                                       {radius, face - 0.04f},
                                       {radius - 0.025f, face},
                                       {rim, face}}),
               Sides);
    Use(wheel, metal).Lathe(std::to_array<Vector2>({{rim, face}, {rim - 0.025f, face - 0.008f}}), Sides);
    Use(wheel, Hollow)
        .Lathe(std::to_array<Vector2>({{rim - 0.025f, face - 0.008f}, {0.0f, face - 0.08f}}), Sides);
    Use(wheel, metal)
        .Lathe(
            std::to_array<Vector2>({{0.07f, face - 0.03f}, {0.055f, face + 0.004f}, {0.0f, face + 0.008f}}),
            8);

    // This is half a spoke's width at the hub: five spokes give 0.034 m, narrowing to 0.027 m at
    // the rim. More spokes are thinner, so together they cover the same width.
    const float spoke = 0.17f / static_cast<float>(design.spokes);
    wheel.Shade(Shading::Flat);
    for (int index = 0; index < design.spokes; ++index) {
        wheel.Place({}, {360.0f * static_cast<float>(index) / static_cast<float>(design.spokes), 0.0f, 0.0f});
        wheel.Quad({face - 0.01f, rim - 0.02f, -spoke * 0.8f}, {face - 0.01f, rim - 0.02f, spoke * 0.8f},
                   {face, 0.03f, spoke}, {face, 0.03f, -spoke});
    }
    return wheel.GetGeometry();
}

/// The right half of the cabin's plan, from the tail to the nose, `height` of the way up to the roof.
Ring CabinRing(const CabinDesign& cabin, float height) {
    // lean also runs from 0 to 1, but slowly at first: at height 0.4 it is 0.316, so the walls
    // curve inwards towards the roof. AddCabin asks for a height of -0.22 too, hence the unclamped
    // lerps, which carry the shape on below the waist.
    const float lean = 0.75f * height + 0.25f * height * height * height;
    const float y = LerpUnclamped(cabin.waist, cabin.roof, height),
                width = LerpUnclamped(cabin.halfWidth, cabin.roofHalfWidth, lean);
    const float rear = LerpUnclamped(cabin.rear, cabin.roofRear, lean),
                front = LerpUnclamped(cabin.front, cabin.roofFront, lean);
    const float rearBow = cabin.bow * 0.5f;
    const float sideRear = rear + rearBow + 0.1f, sideFront = front - cabin.bow - 0.07f;

    Ring ring;
    for (const float across : {0.0f, 0.3f, 0.6f, 0.84f, 0.95f})
        ring.push_back({width * across, y, rear + rearBow * across * across * across});
    // The shares have to rise along the side. The middle pillar ends before the 0.85 that follows
    // only while rearPillar is below about 0.7; a rearPillar of 0.2 puts it at 0.49 to 0.53.
    const float middlePillar = Lerp(cabin.rearPillar, 1.0f, 0.36f);
    for (const float along : {0.0f, cabin.rearPillar, middlePillar, middlePillar + 0.04f, 0.85f, 1.0f})
        ring.push_back({width * (1.0f + 0.03f * std::sin(along * Pi)), y, Lerp(sideRear, sideFront, along)});
    for (const float across : {0.97f, 0.9f, 0.62f, 0.3f, 0.0f})
        ring.push_back({width * across, y, front - cabin.bow * across * across * across});
    return ring;
}

Finish CabinFinish(int ring, int point) {
    // There is one finish for each of the 15 gaps between the 16 points of CabinRing, from tail to
    // nose; a longer ring would make at() throw. Glass stops after four bands, at height 0.85, and
    // the rest is paint.
    constexpr int GlassBands = 4;
    constexpr std::array Round{Glass, Glass, Glass, Paint, Paint, Paint, Glass, Trim,
                               Glass, Glass, Paint, Paint, Glass, Glass, Glass};
    return ring < GlassBands ? Round.at(point) : Paint;
}

}  // namespace

CarMeshes Coachwork::Build(const CarDesign& design) {
    Coachwork work(design);
    work.AddShell();
    work.AddUnderside();
    work.AddCabin();
    work.AddArchesAndSills();
    work.AddMirror();
    // dress is called without a check, so each design has to set it.
    design.dress(work, design);

    const Geometry wheel = Wheel(design.wheel);
    return {
        .body = BothHalves(work._half),
        .brakeLights = BothHalves(work._brakeLightsHalf),
        .leftWheel = car_surfaces::Welded(MeshBuilder().Place({}, {}, Mirror).Append(wheel).GetGeometry()),
        .rightWheel = car_surfaces::Welded(wheel)};
}

float Coachwork::HalfWidthAt(float z) const {
    const float pastAxle =
        InverseLerp(_design.axle, z > 0.0f ? _design.Nose() : -_design.Tail(), std::abs(z));
    // The body is 4.5 % slimmer in the middle and reaches full width 0.2 m before the axle. Beyond
    // the axle it tapers with the square of the way to the end: a noseTaper of 0.8 leaves 1 - 0.2
    // * 0.25 = 0.95 half way.
    const float waist = SmoothStep(0.955f, 1.0f, std::abs(z) / (_design.axle - 0.2f));
    return _design.halfWidth * waist * Lerp(1.0f, z > 0.0f ? _design.noseTaper : TailTaper, Square(pastAxle));
}

float Coachwork::FlankAt(float y, float z) const {
    // The flank is widest 0.55 m above the ground; 0.3 m higher or lower it loses 1.8 %.
    return HalfWidthAt(z) * (1.0f - 0.2f * Square(y - 0.55f));
}

float Coachwork::LowerEdgeAt(float z) const {
    // Over a wheel the edge follows a circle round the hub: a wheel radius of 0.33 m gives 0.71 m
    // right above it and 0.33 m at the arch's ends. The extra 0.001 and the max are for stations
    // at those ends, which rounding can put just outside the circle.
    const float arch = _design.wheel.radius + ArchGap, fromAxle = std::abs(std::abs(z) - _design.axle);
    if (fromAxle <= arch + 0.001f)
        return _design.wheel.radius + std::sqrt(std::max(Square(arch) - Square(fromAxle), 0.0f));
    return _design.sill + TailLift * InverseLerp(-_design.axle, _design.Tail(), z);
}

/// Sweeps the corners of the two ends back.
Vector3 Coachwork::Bowed(Vector3 point) const {
    // The middle stays in place and the shift grows with the square of x: at half the width, the
    // nose moves back by a quarter of noseBow. It sets in only past the wheel arches, so those
    // stay round.
    const bool isAhead = point.z > 0.0f;
    const float start = _design.axle + _design.wheel.radius + ArchGap;
    const float share = InverseLerp(start, isAhead ? _design.Nose() : -_design.Tail(), std::abs(point.z));
    return point.WithZ(point.z -
                       (isAhead ? _design.noseBow : -TailBow) * share * Square(point.x / _design.halfWidth));
}

std::vector<float> Coachwork::Stations() const {
    // The stations 15 mm outside an arch let the lower edge drop from the arch's end to the sill
    // in one short step. Sorting matters twice: Skin needs the rings in order, and AddShell takes
    // the first and last as the body's ends.
    const float arch = _design.wheel.radius + ArchGap, edge = arch + 0.015f;
    std::vector<float> stations{0.0f};
    for (const float end : {_design.Tail(), _design.Nose()}) {
        const float sign = Sign(end);
        for (int step = 0; step <= ArchSteps; ++step)
            stations.push_back(sign *
                               (_design.axle + arch * std::cos(Pi * static_cast<float>(step) / ArchSteps)));
        for (const float share : {0.0f, 0.35f, 0.7f, 1.0f})
            stations.push_back(Lerp(sign * (_design.axle + edge), end, share));
        for (const float share : {0.35f, 0.7f, 1.0f})
            stations.push_back(sign * (_design.axle - edge) * share);
    }
    std::ranges::sort(stations);
    return stations;
}

/// From the middle of the deck over the shoulder to the lower edge.
Ring Coachwork::Section(float z) const {
    const float deck = _design.deck.Evaluate(z), shoulder = _design.shoulder.Evaluate(z);
    const float flankTop = shoulder - 0.095f, width = FlankAt(flankTop, z);
    Ring ring{{0.0f, deck, z},
              {width * 0.25f, Lerp(deck, shoulder, 0.04f), z},
              {width * 0.47f, Lerp(deck, shoulder, 0.24f), z},
              {width * 0.65f, Lerp(deck, shoulder, 0.8f), z},
              {width * 0.8f, shoulder, z},
              {width * 0.91f, shoulder - 0.015f, z},
              {width * 0.975f, shoulder - 0.05f, z}};
    // Where an arch would cut through the flank's top, 1 cm of flank is kept so that the points
    // stay in order. Each section has 11 points, and AddUnderside relies on the fourth and the
    // last.
    const float lowerEdge = std::min(LowerEdgeAt(z), flankTop - 0.01f);
    for (const float down : {0.0f, 0.25f, 0.62f, 1.0f}) {
        const float y = Lerp(flankTop, lowerEdge, down);
        ring.push_back({FlankAt(y, z), y, z});
    }
    return ring;
}

void Coachwork::AddShell() {
    std::vector<Ring> rings;
    for (const float z : Stations()) rings.push_back(Section(z));
    const auto shrunk = [](Ring ring, Vector2 step) {
        // The ring shrinks towards the middle of its lower edge: the step {0.5, 0.1} halves it and
        // sets it 10 cm beyond the end. The last scale is 0, which closes the body in one point.
        const Vector3 foot = ring.back().WithX(0.0f);
        for (Vector3& point : ring)
            point = Lerp(foot, point, step.x) + Vector3::Forward * (step.y * Sign(foot.z));
        return ring;
    };
    // These are copies, because the loop puts new rings at both ends and each step has to start
    // from the true end.
    const Ring tail = rings.front(), nose = rings.back();
    for (const Vector2 step : EndRings) {
        rings.insert(rings.begin(), shrunk(tail, step));
        rings.push_back(shrunk(nose, step));
    }
    for (Ring& ring : rings) {
        for (Vector3& point : ring) point = Bowed(point);
    }

    Geometry shell = Skin(rings, [](int, int) { return Paint; });
    // The arches leave the flank's faces too uneven to give it even normals; its formula does.
    constexpr float Nudge = 0.01f;
    for (Vertex& vertex : shell.vertices) {
        const auto [x, y, z] = vertex.position;
        const float top = _design.shoulder.Evaluate(z) - 0.1f;
        // Only vertices within 0.1 mm of the flank formula are corrected. The flank's top point
        // lies 0.095 m below the shoulder, above this limit of 0.1 m, and so keeps the normal
        // blended with the shoulder's.
        if (y > top || std::abs(x - FlankAt(y, z)) > 1e-4f) continue;
        // This is the gradient of x - FlankAt(y, z) by forward differences, multiplied by Nudge;
        // normalizing removes that factor.
        vertex.normal = Vector3{Nudge, x - FlankAt(y + Nudge, z), x - FlankAt(y, z + Nudge)}.Normalized();
    }
    AddSkin(shell);
}

/// The floor and the wheel wells.
void Coachwork::AddUnderside() {
    std::vector<Ring> rings;
    for (const float z : Stations()) {
        const Ring section = Section(z);
        // Under an arch the lower edge is high while the floor stays at sill + TailLift or below,
        // so the second and third points form the wall of the well. Between the wheels both fall
        // to the sill and the wall vanishes. This skin stays out of _hull, so no inlay can land on
        // it.
        const float wall = HalfWidthAt(z) * WellWall,
                    floor = std::min(section.back().y, _design.sill + TailLift);
        rings.push_back({Bowed(section.back()),
                         Bowed({wall, std::min(section.back().y, section[3].y - 0.05f), z}),
                         Bowed({wall, floor, z}),
                         {0.0f, floor, z}});
    }
    _half.Append(Skin(rings, [](int, int) { return Hollow; }));
}

void Coachwork::AddCabin() {
    const CabinDesign& cabin = _design.cabin;
    std::vector<Ring> rings;
    for (const float height : {-0.22f, 0.1f, 0.4f, 0.66f, 0.85f, 0.95f})
        rings.push_back(CabinRing(cabin, height));
    const Ring eaves = CabinRing(cabin, 1.0f);
    const Vector3 crown{0.0f, cabin.roof, (cabin.roofRear + cabin.roofFront) * 0.5f};
    // These rings draw the eaves in to a single point 5.4 cm above the roof, which closes it with
    // a slight dome.
    for (const Vector2 step : {Vector2{0.92f, 0.005f}, {0.72f, 0.03f}, {0.38f, 0.048f}, {0.0f, 0.054f}}) {
        for (Vector3& point : rings.emplace_back(eaves))
            point = Lerp(crown, point, step.x) + Vector3::Up * step.y;
    }
    AddSkin(Skin(rings, CabinFinish));
}

void Coachwork::AddArchesAndSills() {
    const float arch = _design.wheel.radius + ArchGap;
    for (const float axle : {-_design.axle, _design.axle}) {
        std::vector<Ring> rings;
        // One step more at each end carries the trim below the hub's height. Its four points make
        // a lip that starts 4 mm inside the flank, stands 2 cm proud and turns 5 cm inwards.
        for (int step = -1; step <= ArchSteps + 1; ++step) {
            const float angle = Pi * static_cast<float>(step) / ArchSteps;
            const auto at = [&](float radius, float proud) {
                const float y = _design.wheel.radius + radius * std::sin(angle),
                            z = axle - radius * std::cos(angle);
                return Vector3{FlankAt(y, z) + proud, y, z};
            };
            rings.push_back({at(arch + 0.03f, -0.004f), at(arch + 0.012f, 0.02f), at(arch - 0.02f, 0.02f),
                             at(arch - 0.02f, -0.05f)});
        }
        _half.Append(Skin(rings, [](int, int) { return Trim; }));
    }
    const float sill = FlankAt(_design.sill, _design.axle - arch);
    RightHalf(Trim).Box({sill - 0.06f, _design.sill + 0.015f, 0.0f},
                        {0.15f, 0.08f, 2.0f * (_design.axle - arch)});
}

void Coachwork::AddMirror() {
    const CabinDesign& cabin = _design.cabin;
    const Vector3 root{cabin.halfWidth - 0.04f, cabin.waist + 0.02f, cabin.front - cabin.bow - 0.3f};
    const Vector3 shell = root + Vector3{0.2f, 0.07f, 0.0f};
    RightHalf(Trim).Beam(root, shell, 0.03f);
    RightHalf(Paint).Shade(Shading::Smooth).Ellipsoid(shell, {0.1f, 0.058f, 0.055f}, 8, 4);
    RightHalf(Glass).Box(shell + Vector3::Back * 0.042f, {0.13f, 0.065f, 0.03f});
}

void Coachwork::AddSkin(const Geometry& skin) {
    // _half is what is seen and _hull what Project searches. Trim, wings and inlays go into _half
    // alone, so later inlays are still laid on the bare body.
    _half.Append(skin);
    _hull = MeshBuilder().Append(_hull).Append(skin).GetGeometry();
}

// Flat shading is set again each time, so a smooth part does not affect the next one.
MeshBuilder& Coachwork::RightHalf(const Finish& finish) {
    return Use(_half, finish).Shade(Shading::Flat);
}

void Coachwork::Lay(Elevation elevation, const Inlay& inlay, const Finish& finish) {
    _half.Append(car_surfaces::Project(_hull, elevation, inlay, finish));
}

void Coachwork::HeadLight(Inlay inlay) {
    Lay(Elevation::Front,
        {inlay.center, inlay.size + Vector2::One * LampSurround, inlay.squareness, inlay.rise, inlay.layer},
        Glass);
    // Layers hold the lamp's four parts apart: starting from layer 0 they lie 7, 14, 21 and 28 mm
    // above the body.
    ++inlay.layer;
    Lay(Elevation::Front, inlay, HeadLamp);
    // The projector behind the lens, towards the outer end, so that the lamp looks back at the one who sees
    // it.
    const float eye = std::min(inlay.size.x, inlay.size.y) * 0.62f;
    // A lamp of 0.3 by 0.12 m gets an eye of 0.074 m, moved out by 0.068 m. A centred lamp keeps
    // its eye in the middle, because a shifted one would appear twice after mirroring.
    const float outwards = inlay.center.x == 0.0f ? 0.0f : (inlay.size.x - eye) * 0.3f;
    ++inlay.layer;
    Lay(Elevation::Front, {inlay.center + Vector2{outwards, 0.0f}, {eye, eye}, 2.0f, 0.0f, inlay.layer},
        Trim);
    ++inlay.layer;
    Lay(Elevation::Front,
        {inlay.center + Vector2{outwards, 0.0f}, {eye * 0.55f, eye * 0.55f}, 2.0f, 0.0f, inlay.layer},
        HeadLamp);
}

void Coachwork::Grille(Inlay inlay, int bars, const Finish& finish) {
    Lay(Elevation::Front, inlay, Hollow);
    const float pitch = inlay.size.y / static_cast<float>(bars + 1);
    for (int bar = 1; bar <= bars; ++bar) {
        const float y = inlay.center.y - inlay.size.y * 0.5f + pitch * static_cast<float>(bar);
        Lay(Elevation::Front,
            {{inlay.center.x, y}, {inlay.size.x * 0.94f, pitch * 0.32f}, 12.0f, inlay.rise, inlay.layer + 1},
            finish);
    }
}

void Coachwork::TailLight(Inlay inlay) {
    Lay(Elevation::Rear,
        {inlay.center, inlay.size + Vector2::One * (LampSurround * 1.4f), inlay.squareness, inlay.rise,
         inlay.layer},
        Hollow);
    ++inlay.layer;
    Lay(Elevation::Rear, inlay, TailLamp);
    ++inlay.layer;
    // The brake lamp has the tail lamp's outline one layer higher, so it covers that lamp when
    // shown. It goes into a mesh of its own, which AddCarEffects can switch off.
    _brakeLightsHalf.Append(car_surfaces::Project(_hull, Elevation::Rear, inlay, BrakeLamp));
}

void Coachwork::NumberPlate(float y) {
    Lay(Elevation::Rear, {{0.0f, y}, {0.46f, 0.15f}, 12.0f, 0.0f, 1}, Trim);
    Lay(Elevation::Rear, {{0.0f, y}, {0.4f, 0.105f}, 12.0f, 0.0f, 2}, Plate);
    for (const float x : {0.045f, 0.125f})
        Lay(Elevation::Rear, {{x, y}, {0.055f, 0.05f}, 5.0f, 0.0f, 3}, Trim);
}

void Coachwork::Wing(const WingShape& shape, const Finish& finish) {
    // (z, y) in chords, over the top from the leading edge.
    constexpr Vector2 Aerofoil[] = {{0.5f, -0.08f}, {0.35f, -0.01f}, {-0.1f, 0.03f}, {-0.5f, 0.16f},
                                    {-0.5f, 0.1f},  {-0.1f, -0.1f},  {0.35f, -0.14f}};
    const float tip = shape.span * 0.5f;
    std::vector<Ring> rings;
    // Only the tip is capped, because the end at x = 0 meets the mirrored half. An endPlate or
    // postX of 0 or less leaves that part out.
    for (const float x : {0.0f, tip}) {
        Ring& ring = rings.emplace_back();
        for (const Vector2 point : Aerofoil)
            ring.push_back({x, shape.y + point.y * shape.chord, shape.z + point.x * shape.chord});
    }
    RightHalf(finish).Loft(rings, {.capEnd = true});
    if (shape.endPlate > 0.0f)
        RightHalf(Paint).Box({tip, shape.y + 0.08f - shape.endPlate * 0.5f, shape.z},
                             {0.03f, shape.endPlate, shape.chord * 1.2f});
    if (shape.postX > 0.0f) {
        // Taking the lower of the two curves, less 5 cm, sinks the post's foot into the body
        // wherever the surface lies between them.
        const float foot =
            std::min(_design.deck.Evaluate(shape.z), _design.shoulder.Evaluate(shape.z)) - 0.05f;
        RightHalf(Trim).Box({shape.postX, (foot + shape.y) * 0.5f, shape.z + 0.06f},
                            {0.035f, shape.y - foot, 0.14f});
    }
}

void Coachwork::Splitter(float reach) {
    const float nose = _design.Nose(), width = FlankAt(_design.sill, nose) + 0.03f;
    const float back = _design.axle + _design.wheel.radius + ArchGap;
    // The outline starts ahead of the front wheel, runs out to the corner and returns to the
    // middle along the front edge. That edge adds EndDepth because the closed nose reaches so far.
    // The heights are filled in below, and Bowed does not depend on them.
    Ring lower{{0.0f, 0.0f, back},
               {FlankAt(_design.sill, back) + 0.03f, 0.0f, back},
               Bowed({width, 0.0f, nose + reach})};
    for (const float across : {0.88f, 0.6f, 0.3f, 0.0f})
        lower.push_back(Bowed({width * across, 0.0f, nose + EndDepth + reach}));
    Ring upper = lower;
    for (Vector3& point : lower) point.y = _design.sill - 0.03f;
    for (Vector3& point : upper) point.y = _design.sill + 0.012f;
    RightHalf(Carbon).Loft(std::array{lower, upper}, {.capStart = true, .capEnd = true});
}

void Coachwork::Diffuser(float halfWidth, float height, int fins) {
    const float foot = _design.sill + TailLift, tail = _design.Tail() - EndDepth;
    // The shell's lower edge at the tail is at foot, so the inlay begins 2 mm above it to stay on
    // the body.
    Lay(Elevation::Rear, {{0.0f, foot + height * 0.5f + 0.002f}, {halfWidth * 2.0f, height}, 9.0f}, Trim);
    RightHalf(Trim).Box({0.26f, foot - 0.02f, tail + 0.3f}, {0.52f, 0.07f, 0.5f});
    for (int fin = 0; fin < fins; ++fin)
        RightHalf(Carbon).Box({0.1f + 0.2f * static_cast<float>(fin), foot - 0.02f, tail + 0.17f},
                              {0.022f, 0.17f, 0.4f});
}

void Coachwork::Exhaust(Vector2 place, float radius) {
    // The pipe starts 5 cm behind the closed tail and runs 20 cm forwards; the dark disc just
    // behind its mouth shows as the opening.
    const Vector3 mouth = Bowed({place.x, place.y, _design.Tail() - EndDepth - 0.05f});
    RightHalf(Chrome)
        .Shade(Shading::Smooth)
        .Cylinder(mouth, mouth + Vector3::Forward * 0.2f, radius, radius, 10);
    RightHalf(Hollow).Cylinder(mouth + Vector3::Back * 0.005f, mouth, radius * 0.75f, radius * 0.75f, 10);
}

void Coachwork::Scoop(Vector3 mouth, Vector3 size, const Finish& finish) {
    // This is the right half of a section, so mouth.x has to be 0 for the mirrored halves to meet.
    // At scale 0 the top has no height, so the scoop rises from its rear end, and the outer foot
    // lies 8 cm lower to sink into the body.
    const auto section = [&](float back, float scale) {
        const float width = size.x * 0.5f * Lerp(0.7f, 1.0f, scale), height = size.y * scale;
        const Vector3 foot = mouth + Vector3::Back * (back * size.z);
        return Ring{foot + Vector3{0.0f, height, 0.0f}, foot + Vector3{width * 0.75f, height * 0.95f, 0.0f},
                    foot + Vector3{width, height * 0.5f, 0.0f}, foot + Vector3{width * 1.1f, -0.08f, 0.0f}};
    };
    _half.Append(Skin(std::array{section(1.0f, 0.0f), section(0.5f, 0.8f), section(0.0f, 1.0f)},
                      [&](int, int) { return finish; }));
    Ring opening = section(0.0f, 1.0f);
    // The extra point closes the outline along the middle, and the reversed order makes it face
    // forwards.
    opening.push_back(opening.back().WithX(0.0f));
    std::ranges::reverse(opening);
    RightHalf(Hollow).Polygon(opening);
}

}  // namespace velkor
