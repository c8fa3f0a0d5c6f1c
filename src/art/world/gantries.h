#pragma once

namespace velkor {

struct BuiltTrack;
class SceneObject;
class StartLightsController;

/// Spans the start line with a gantry, and gives its lights, which are all out.
StartLightsController& AddStartGantry(SceneObject& parent, const BuiltTrack& track);
/// Spans a few of the lap's straights with advertising.
void AddSponsorBridges(SceneObject& parent, const BuiltTrack& track);

}  // namespace velkor
