#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/assets/shader.h"
#include "engine/scene/component.h"
#include "graphics/quality/quality_listener.h"
#include "track/bezier/bezier_strip.h"
#include "track/bezier/track_segment.h"

namespace velkor {

class Camera;
class CommandBuffer;
class SocketBearer;

/// Dresses a track with the art that the sockets at and below its object place, and draws it.
class Track : public Component, public IQualityListener {
public:
    Track();
    ~Track() override;

    /// Rebuilds all the art. A palette that is missing or malformed is logged, and changes nothing.
    void ReloadSocketBearer();
    /// None until a palette has loaded.
    const SocketBearer* Sockets() const { return _sockets.get(); }

    void PopulateCommandBuffer(const Matrix4& cullingMatrix, CommandBuffer& commands, ShaderPass pass);
    // Both reload first. The first gives the number of rows.
    int GetTrackMesh(int subdivisions, float density, const Matrix4& baseTransform, bool connectsEnds,
                     StripMesh& mesh, int gridWidth);
    StripWaypoints GetWaypoints(float density);

    void OnQualityUpdate() override;
    /// After the cameras have moved.
    RunOrder Order() const override { return RunOrder::Last; }

    Ref<Camera> testCamera;                ///< the art is culled for this one rather than for the main camera
    Vector3 partitionSize = Vector3::One;  ///< of the cells that are batched and culled, m
    Vector3 partitionOffset;
    std::optional<std::string> paletteFile;  ///< its text
    std::vector<TrackSegment> segments;
    bool useDrawInstanced = true;  ///< off, it is left to a `SocketRenderFeature`

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _useLODs = false;
    float _distanceCullFactor = 1.0f;
    std::unique_ptr<SocketBearer> _sockets;
};

}  // namespace velkor
