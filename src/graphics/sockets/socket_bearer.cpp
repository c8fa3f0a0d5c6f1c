/*
 * Turns sockets into flat lists of art instances. Callers fill in the palette, sockets and curves
 * first; RebuildRenderer then walks the sockets recursively through the parts of their art and
 * leaves the result in the render stack, which the drawing methods read. Later changes to sockets
 * or curves show only after another rebuild. Road meshes and waypoints come straight from the
 * curves and need no rebuild.
 */
#include "graphics/sockets/socket_bearer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace velkor {
namespace {

// The padding matters because a mesh with no thickness would give a scale of zero, which has no
// inverse. A 2 m wide mesh counts as 2.01 m and is scaled by 50000 / 2.01, about 24876.
Matrix4 BendMatrix(const Bounds& meshBounds) {
    constexpr float Padding = 0.005f;  // m on each side; keeps a flat mesh invertible
    return Matrix4::Trs({}, {}, Vector3::One * SocketBearer::BendBoxSize) *
           meshBounds.Expanded(Padding).GetInverseMatrix();
}

}  // namespace

void SocketBearer::ClearSockets() {
    _sockets.clear();
    _bezierCurves.clear();
}

void SocketBearer::AddBezierSegment(int curveId, const std::array<TrackBezierCoords, 4>& points) {
    // Indexing creates the curve on first use. Segments are appended, so the order of calls
    // decides which index a socket's segment refers to.
    _bezierCurves[curveId].AddSegment(points[0], points[1], points[2], points[3]);
}

void SocketBearer::RebuildRenderer(Vector3 partitionSize, Vector3 partitionOffset) {
    _renderStack.Reset(partitionSize, partitionOffset);
    // Seeds restart at 0, so the same sockets in the same order get the same jitter after every
    // rebuild.
    int seed = 0;
    for (const auto& [id, socket] : _sockets) AddSocketToRenderer(socket, {}, seed++);
    _renderStack.Apply();
}

void SocketBearer::AddSocketToRenderer(const Socket& socket, const Matrix4& baseTransform, int baseSeed) {
    const ArtObject* art = _palette.TryGetArtObject(socket.kit, socket.art);
    if (!art) return;
    // Only the chain from the outermost art down to this piece is searched, so siblings may share
    // an art object; a cycle would recurse without end.
    if (std::ranges::find(_ancestors, art) != _ancestors.end()) {
        return Log::Error("Art object {} of kit {} contains itself", socket.art, socket.kit);
    }

    // Without a curve, or with a segment that the curve lacks, the piece is placed unbent.
    const auto* curve = socket.parentSegment ? FindValue(_bezierCurves, *socket.parentSegment) : nullptr;
    const auto segment = curve ? curve->TryGetAt(socket.segment) : std::nullopt;
    std::array<BezierShaderProperty, 3> properties;
    const int curveProperties = segment ? segment->GetShaderProperties(properties) : 0;

    _ancestors.push_back(art);
    for (int repetition = 0; repetition < socket.repeat; ++repetition) {
        const Matrix4 transform = baseTransform * socket.GetSocketTransform(baseSeed, repetition);
        // This slot follows the curve's own properties, which must leave one of the three free;
        // each repetition overwrites it.
        properties[curveProperties] = {"_baseTransform", transform};
        _renderStack.AddInstance(*art,
                                 segment && art->mesh ? BendMatrix(art->mesh->LocalBounds()) : transform,
                                 std::span(properties).first(curveProperties + 1));
        // Parts are placed even if this art has no mesh. With a seed of 3 and two repetitions,
        // their seeds are 3 and 4.
        for (const Socket& part : art->subObjects)
            AddSocketToRenderer(part, transform, baseSeed + repetition);
    }
    _ancestors.pop_back();
}

void SocketBearer::Draw(const Frustum* frustum, float cameraFar, const DrawSettings& settings) const {
    _renderStack.Draw(frustum, cameraFar, settings);
}

void SocketBearer::PopulateCommandBuffer(const Matrix4& cullingMatrix, CommandBuffer& commands,
                                         ShaderPass pass) {
    _renderStack.PopulateCommandBuffer(cullingMatrix, commands, pass, true);
}

float SocketBearer::GenerateBezierMesh(int id, int subdivisions, float density, const Matrix4& baseTransform,
                                       bool connectsEnds, StripMesh& mesh, Vector4 uvTilingOffset) const {
    const auto* curve = FindValue(_bezierCurves, id);
    return curve
               ? curve->GenerateMesh(subdivisions, density, baseTransform, connectsEnds, mesh, uvTilingOffset)
               : 0.0f;
}

StripWaypoints SocketBearer::GenerateBezierWaypoints(int id, float density) const {
    const auto* curve = FindValue(_bezierCurves, id);
    return curve ? curve->GenerateWaypoints(density) : StripWaypoints{};
}

}  // namespace velkor
