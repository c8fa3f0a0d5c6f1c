/*
 * Builds a track's art from its palette text, its road segments and the sockets among its
 * children, and draws it each frame. Reloading is the one way in: it fills the bearer and has it
 * rebuild, and the mesh and waypoint queries run it first to see current segments. Quality
 * settings arrive separately, through the listener that OnStart registers and OnDestroy removes.
 */
#include "graphics/sockets/track.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "graphics/quality/quality_data_config.h"
#include "graphics/sockets/socket_bearer.h"

namespace velkor {
namespace {

constexpr int RoadCurve = 0;

std::optional<Palette> ReadPalette(const std::optional<std::string>& text) {
    try {
        if (text) return Palette(Json::Parse(*text));
        Log::Error("The track has no palette");
    } catch (const JsonError& error) {
        Log::Error("The track's palette is malformed: {}", error.what());
    }
    return std::nullopt;
}

}  // namespace

// Defined here because the header only declares SocketBearer, and the unique_ptr needs the whole
// type to delete it.
Track::Track() = default;
Track::~Track() = default;

void Track::ReloadSocketBearer() {
    std::optional<Palette> palette = ReadPalette(paletteFile);
    // Nothing has been touched yet, so after a failed reload the earlier art and curves stay in
    // use.
    if (!palette) return;
    palette->LoadAssets(_useLODs);
    if (_sockets) {
        _sockets->SetPalette(std::move(*palette));
        // Without this, the segments below would be appended to the old road and double it.
        _sockets->ClearSockets();
    } else {
        _sockets = std::make_unique<SocketBearer>(std::move(*palette));
    }

    int id = 0;
    for (const SocketComponent* socket : Owner().GetComponentsInChildren<SocketComponent>()) {
        // Ids follow the order of the children and decide the jitter seeds, so a socket inserted
        // early changes the jitter of those behind it.
        _sockets->AddSocket(id++, socket->GetSocketData());
    }
    for (const TrackSegment& segment : segments) _sockets->AddBezierSegment(RoadCurve, segment.Bezier());
    // Comes last, since the expansion looks up the curves.
    _sockets->RebuildRenderer(partitionSize, partitionOffset);
}

void Track::PopulateCommandBuffer(const Matrix4& cullingMatrix, CommandBuffer& commands, ShaderPass pass) {
    if (_sockets) _sockets->PopulateCommandBuffer(cullingMatrix, commands, pass);
}

int Track::GetTrackMesh(int subdivisions, float density, const Matrix4& baseTransform, bool connectsEnds,
                        StripMesh& mesh, int gridWidth) {
    ReloadSocketBearer();
    if (!_sockets) return 0;
    // A gridWidth of 5 gives an offset of 4 * -0.5 = -2, which moves a span of 0 to 4 to -2 to 2.
    const Vector4 cellUnits{1.0f, 1.0f, static_cast<float>(gridWidth - 1) * -0.5f, 0.0f};
    return RoundToInt(_sockets->GenerateBezierMesh(RoadCurve, subdivisions, density, baseTransform,
                                                   connectsEnds, mesh, cellUnits));
}

StripWaypoints Track::GetWaypoints(float density) {
    ReloadSocketBearer();
    return _sockets ? _sockets->GenerateBezierWaypoints(RoadCurve, density) : StripWaypoints{};
}

void Track::OnQualityUpdate() {
    constexpr std::string_view System = "Quenmark.Graphics.SocketCore";
    const QualityDataConfig& quality = Service<QualityDataConfig>();
    // Takes effect at the next reload, when the palette loads its assets; the cull factor below
    // already counts at the next draw.
    _useLODs = quality.GetQualityParameterBool("Quenmark.Graphics.SocketCore.UseLODs", System, false);
    _distanceCullFactor =
        quality.GetQualityParameterFloat("Quenmark.Graphics.SocketCore.DistanceCullFactor", System, 1.0f);
}

void Track::OnStart() {
    Service<QualityDataConfig>().AddListener(*this);
    ReloadSocketBearer();
}

void Track::OnLateUpdate() {
    if (!useDrawInstanced || !_sockets) return;
    // Looked up afresh, since a race changes cameras and culling for the wrong one would show holes.
    const Camera* camera = testCamera && testCamera->IsLive() ? testCamera.Get() : Camera::Main();
    // With no camera, nothing is queued this frame.
    if (!camera) return;
    const View view = camera->GetView();
    _sockets->Draw(&view.frustum, camera->farClip, {.cullDistanceFactor = _distanceCullFactor});
}

void Track::OnDisable() {
    // Only the static shadows are left; the bearer keeps its art, and a reload registers it again.
    if (_sockets) _sockets->Destroy();
}

void Track::OnDestroy() {
    Service<QualityDataConfig>().RemoveListener(*this);
    _sockets.reset();
}

}  // namespace velkor
