#pragma once

#include "engine/core/ref.h"

namespace velkor {

struct BuiltTrack;
struct SceneryTheme;
struct TrackLayout;
class AudienceManager;
class ProbesCollection;
class SceneObject;
class StartLightsController;
class Track;

/// The parts of a dressed track that a race has to do with.
struct TrackScenery {
    Ref<SceneObject> root;
    Ref<Track> art;
    Ref<StartLightsController> startLights;
    Ref<AudienceManager> audience;
    Ref<ProbesCollection> probes;
};

/// The theme that the layout names, with the track's own look over it. Throws if it cannot be read.
SceneryTheme LoadSceneryTheme(const TrackLayout& layout);

/// Builds all that is seen of a track, in the theme that its layout names and at the current quality: sun
/// and sky, road, land, trackside art, crowd, shadows and reflection probes. It goes with `root`, which
/// must stay at the origin. The art is culled for the main camera. Throws if the theme cannot be read.
TrackScenery DressTrack(const BuiltTrack& track, SceneObject* parent = nullptr);

}  // namespace velkor
