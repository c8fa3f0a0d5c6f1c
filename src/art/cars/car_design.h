#pragma once

#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"

namespace velkor {

class Coachwork;

/// The glass house, as a plan at the waist that narrows to a plan at the roof.
struct CabinDesign {
    float rear, front;          ///< z at the waist
    float roofRear, roofFront;  ///< z
    float waist, roof;          ///< y
    float halfWidth, roofHalfWidth;
    float rearPillar;  ///< the share of the side that is not window
    float bow;         ///< how far the windscreen's middle stands before its corners
};

struct WheelDesign {
    float radius;
    float width;
    float rim;  ///< share of the radius
    int spokes;
    Color color;
};

/// The lines of one car model, in metres from the ground under its middle: x to the right, z ahead.
struct CarDesign {
    std::string_view name;
    Color stockPaint;
    float halfWidth;
    float sill;       ///< y of the lower edge
    float axle;       ///< z of the front one; the rear one mirrors it
    Curve deck;       ///< y along the middle, by z; its ends are those of the body
    Curve shoulder;   ///< y over the wheels, by z
    float noseTaper;  ///< the share of its width that the body keeps at the nose
    float noseBow;    ///< how far the nose's middle stands before its corners
    CabinDesign cabin;
    WheelDesign wheel;
    Vector2 headLight;  ///< the right one's x and y
    Vector2 tailLight;
    Vector2 exhaust;
    int topRpm;
    /// Adds the lights, grilles and wings.
    void (*dress)(Coachwork&, const CarDesign&);

    float Tail() const { return deck.keys.front().time; }
    float Nose() const { return deck.keys.back().time; }
    /// The right front wheel's.
    Vector3 WheelCenter() const { return {halfWidth + 0.02f - wheel.width * 0.5f, wheel.radius, axle}; }
};

std::vector<CarDesign> CarDesigns();

}  // namespace velkor
