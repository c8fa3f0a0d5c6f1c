#pragma once

#include "graphics/sockets/socket_render_stack.h"
#include "track/bezier/bezier_strip.h"

namespace velkor {

/// Holds a track's sockets, curves and palette, and expands them into instances of art.
class SocketBearer {
public:
    /// The edge of the box that a bent piece's instance matrix fits its mesh into; bent.glsl undoes it.
    static constexpr float BendBoxSize = 50000.0f;

    explicit SocketBearer(Palette palette) : _palette(std::move(palette)) {}

    void SetPalette(Palette palette) { _palette = std::move(palette); }
    /// Clears the curves too.
    void ClearSockets();
    void AddSocket(int socketId, Socket socket) { _sockets[socketId] = std::move(socket); }
    void AddBezierCurve(int id) { _bezierCurves[id]; }
    void AddBezierSegment(int curveId, const std::array<TrackBezierCoords, 4>& points);

    void RebuildRenderer(Vector3 partitionSize, Vector3 partitionOffset);
    void Draw(const Frustum* frustum, float cameraFar, const DrawSettings& settings) const;
    void PopulateCommandBuffer(const Matrix4& cullingMatrix, CommandBuffer& commands, ShaderPass pass);
    void Destroy() { _renderStack.Destroy(); }
    const SocketRenderStack& RenderStack() const { return _renderStack; }

    /// Gives the final row counter; for an unknown curve 0, with the mesh untouched.
    float GenerateBezierMesh(int id, int subdivisions, float density, const Matrix4& baseTransform,
                             bool connectsEnds, StripMesh& mesh, Vector4 uvTilingOffset) const;
    StripWaypoints GenerateBezierWaypoints(int id, float density) const;

private:
    void AddSocketToRenderer(const Socket& socket, const Matrix4& baseTransform, int baseSeed);

    OrderedMap<int, Socket> _sockets;
    Palette _palette;
    std::map<int, BezierStrip<TrackBezierCoords>> _bezierCurves;
    SocketRenderStack _renderStack;
    std::vector<const ArtObject*> _ancestors;  ///< of the piece being expanded
};

}  // namespace velkor
