#pragma once

#include <optional>
#include <vector>

#include "engine/render/scene/reflection_probe.h"

namespace velkor {

struct ReflectionProbeInfo {
    Ref<ReflectionProbe> probe;
    float dist = 0.0f;  ///< m along the track from the first probe
};

/// A track's reflection probes, in track order.
class ProbesCollection : public Component {
public:
    static constexpr const char* Tag = "ProbesCollection";

    /// The loaded track's, if it has one.
    static ProbesCollection* Find();

    void Init(int count, float interval, float offsetY, float probeSize, float trackLength);
    void AddProbe(ReflectionProbe* probe, float dist) { _reflectionProbeInfos.push_back({probe, dist}); }
    void Clear() { _reflectionProbeInfos.clear(); }

    int Count() const { return static_cast<int>(_reflectionProbeInfos.size()); }
    const ReflectionProbeInfo& operator[](int index) const { return _reflectionProbeInfos.at(index); }
    float Interval() const { return _interval; }
    float OffsetY() const { return _offsetY; }
    float ProbeSize() const { return _probeSize; }
    float TrackLength() const { return _trackLength; }

private:
    std::vector<ReflectionProbeInfo> _reflectionProbeInfos;
    float _interval = 0.0f;
    float _offsetY = 0.0f;
    float _probeSize = 0.0f;
    float _trackLength = 0.0f;
};

/// Two neighbouring probes.
struct ProbeBlend {
    ReflectionProbeInfo probe0;
    ReflectionProbeInfo probe1;
    float factor = 0.0f;  ///< the weight of `probe1`
};

/// Finds the probes about a place on the track.
class TrackProbes {
public:
    explicit TrackProbes(ProbesCollection* reflectionProbes = nullptr)
        : _reflectionProbes(reflectionProbes) {}

    bool HasProbes() const { return static_cast<bool>(_reflectionProbes); }
    // These need a collection.
    float Interval() const { return _reflectionProbes->Interval(); }
    float OffsetY() const { return _reflectionProbes->OffsetY(); }
    float ProbeSize() const { return _reflectionProbes->ProbeSize(); }
    float TrackLength() const { return _reflectionProbes->TrackLength(); }

    /// Nothing when there are no probes.
    std::optional<ProbeBlend> GetProbesForPos(float dist) const;

private:
    Ref<ProbesCollection> _reflectionProbes;
};

}  // namespace velkor
