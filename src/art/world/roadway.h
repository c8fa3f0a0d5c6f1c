#pragma once

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"

namespace velkor {

struct BuiltTrack;
struct SceneryTheme;
class Landscape;

/// The meshes that follow a track from end to end.
namespace roadway {

/// Lamp posts stand this far apart, give or take what closes the lap, and the first at the start line.
float LampSpacing(const BuiltTrack& track);

/// Everything between the walls, for road.glsl.
MeshPtr BuildSurface(const BuiltTrack& track, const SceneryTheme& theme);
MaterialPtr SurfaceMaterial(const BuiltTrack& track, const SceneryTheme& theme);
/// The chequered line and the grid boxes.
MeshPtr BuildStartMarkings(const BuiltTrack& track);
/// For barrier.glsl.
MeshPtr BuildBarriers(const BuiltTrack& track);
/// The earth that leads from behind the walls down to the land.
MeshPtr BuildBanks(const BuiltTrack& track, const Landscape& landscape);

}  // namespace roadway
}  // namespace velkor
