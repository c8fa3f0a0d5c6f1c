/*
 * Holds the probes placed round a lap and picks the two to blend at a given distance along it. The
 * generator tags the object that carries the collection, which is how it is found again.
 */
#include "graphics/lighting/track_probes.h"

#include "engine/scene/scene_object.h"

namespace velkor {

ProbesCollection* ProbesCollection::Find() {
    const SceneObject* root = SceneObject::FindWithTag(Tag);
    return root ? root->GetComponent<ProbesCollection>() : nullptr;
}

void ProbesCollection::Init(int count, float interval, float offsetY, float probeSize, float trackLength) {
    _reflectionProbeInfos.clear();
    _reflectionProbeInfos.reserve(count);
    _interval = interval;
    _offsetY = offsetY;
    _probeSize = probeSize;
    _trackLength = trackLength;
}

std::optional<ProbeBlend> TrackProbes::GetProbesForPos(float dist) const {
    if (!_reflectionProbes || _reflectionProbes->Count() == 0) return std::nullopt;
    const ProbesCollection& probes = *_reflectionProbes;
    const auto away = [&](int index) { return std::abs(dist - probes[index].dist); };
    const auto awayRoundTheLap = [&](int index) {
        return std::min(away(index), probes.TrackLength() - away(index));
    };
    const auto share = [](float part, float rest) {
        return part + rest != 0.0f ? part / (part + rest) : 0.0f;
    };

    int nearest = 0;
    for (int index = 1; index < probes.Count(); ++index) {
        // Plain distance is enough here, as the wrap comes in with the neighbours. On an 800 m lap
        // with probes every 40 m, 790 picks the one at 760; its next is the one at 0, 10 m away
        // round the lap, so the factor is 30 / (30 + 10) = 0.75.
        if (away(index) < away(nearest)) nearest = index;
    }
    const int next = WrapIndex(nearest + 1, probes.Count());
    const int previous = WrapIndex(nearest - 1, probes.Count());
    if (awayRoundTheLap(next) < awayRoundTheLap(previous)) {
        return ProbeBlend{probes[nearest], probes[next], share(away(nearest), awayRoundTheLap(next))};
    }
    // A lone probe is its own neighbour on both sides and blends with itself.
    return ProbeBlend{probes[previous], probes[nearest], share(awayRoundTheLap(previous), away(nearest))};
}

}  // namespace velkor
