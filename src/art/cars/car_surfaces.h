#pragma once

#include "art/cars/coachwork.h"

namespace velkor {

/// The geometry that the right half of a car is made with.
namespace car_surfaces {

using FinishAt = std::function<Finish(int ring, int point)>;

/// A smooth, open loft. Points at x = 0 get normals that meet those of the mirrored half.
Geometry Skin(std::span<const Ring> rings, const FinishAt& finishAt);

/// The inlay, bent to lie just above the hull.
Geometry Project(const Geometry& hull, Elevation elevation, const Inlay& inlay, const Finish& finish);

/// A mesh whose equal vertices are shared, which leaves a software rasteriser a third of them to shade.
MeshPtr Welded(const Geometry& geometry);

}  // namespace car_surfaces

}  // namespace velkor
