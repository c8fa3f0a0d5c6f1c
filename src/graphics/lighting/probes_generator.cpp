/*
 * Rebuilds the reflection probes: the old ones are destroyed, then new ones are placed from the
 * track's waypoints or, without a track, from the listed transforms. Both sources become a list of
 * points for one shared routine, which measures the path, finds or makes the root object and fills
 * its collection. The collection is initialised before probes are added, since that step empties
 * it.
 */
#include "graphics/lighting/probes_generator.h"

#include "engine/core/log.h"
#include "graphics/lighting/track_probes.h"
#include "graphics/sockets/track.h"

namespace velkor {

void ProbesGenerator::UpdateProbes() {
    ReleaseProbes();
    if (track) return CreateProbesFromTrack();
    if (!fixedProbesPos.empty()) CreateProbesFromTransform();
}

void ProbesGenerator::ReleaseProbes() {
    if (!rootObject) return;
    if (auto* collection = rootObject->GetComponent<ProbesCollection>()) collection->Clear();
    // Copied first, so that destroying a child cannot disturb the list being walked.
    const std::vector<SceneObject*> probes(rootObject->Children().rbegin(), rootObject->Children().rend());
    for (SceneObject* probe : probes) probe->DestroyNow();
}

void ProbesGenerator::CreateProbesFromTrack() {
    constexpr int Oversample = 20;
    // With an interval of 40 this asks for 20 / 40 = 0.5, and every twentieth point then gets a
    // probe.
    GenerateProbesCollection(track->GetWaypoints(Oversample / interval).positions, Oversample);
}

void ProbesGenerator::CreateProbesFromTransform() {
    std::vector<Vector3> points;
    for (const Ref<Transform>& place : fixedProbesPos) points.push_back(place->Position());
    GenerateProbesCollection(points, 1);
}

void ProbesGenerator::GenerateProbesCollection(std::span<const Vector3> points, int oversample) {
    const int count = static_cast<int>(points.size()) / oversample;
    Log::Info("TrackProbes: Creating {} probes.", count);
    std::vector<float> distances;
    float length = 0.0f;
    for (int point = 0; point < count * oversample; ++point) {
        // Noted before the step is added, so the first probe is at 0. With 40 points and an
        // oversample of 20, points 0 and 20 get probes, and the modulo joins point 39 to point 0
        // to close the lap.
        if (point % oversample == 0) distances.push_back(length);
        length += Distance(points[point], points[(point + 1) % points.size()]);
    }

    if (!rootObject) rootObject = &SceneObject::Create("Probes");
    rootObject->SetTag(ProbesCollection::Tag);
    auto* collection = rootObject->GetComponent<ProbesCollection>();
    if (!collection) collection = &rootObject->AddComponent<ProbesCollection>();
    collection->Init(count, interval, offsetY, probeSize, length);
    Log::Info("TrackProbes: Toral track length {}", length);

    for (int index = 0; index < count; ++index) {
        auto& probe =
            rootObject->CreateChild(fmt::format("ReflectionProbe{}", index)).AddComponent<ReflectionProbe>();
        probe.resolution = probeResolution;
        probe.size = Vector3::One * probeSize;
        probe.hdr = hdr;
        probe.fallback = fallback;
        probe.layerMask = layerMask;
        probe.GetTransform().SetPosition(points[index * oversample] + Vector3::Up * offsetY);
        collection->AddProbe(&probe, distances[index]);
    }
}

}  // namespace velkor
