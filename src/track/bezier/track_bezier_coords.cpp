/*
 * Turns a track's control point and its tangent into world frames, first the banked one and from
 * it the road-shaped one, and packs four points into matrices for a shader.
 */
#include "track/bezier/track_bezier_coords.h"

namespace velkor {

Matrix4 TrackBezierCoords::BezierToWorldCanon(const TrackBezierCoords& tangent) const {
    const Vector3 forward = tangent.WorldForward();
    const Vector3 levelRight = Cross(Vector3::Up, forward).Normalized();
    // Both inputs are unit vectors at right angles, so this needs no normalizing of its own.
    const Vector3 levelUp = Cross(forward, levelRight);
    const Vector3 right = levelRight * std::cos(tilt) + levelUp * std::sin(tilt);
    const Vector3 up = levelUp * std::cos(tilt) - levelRight * std::sin(tilt);

    const auto axis = [](Vector3 v) { return Vector4{v.x, v.y, v.z, 0.0f}; };
    return {{axis(right), axis(up), axis(forward), Vector4{x, y, z, 1.0f}}};
}

Matrix4 TrackBezierCoords::BezierToWorldCustom(const TrackBezierCoords& tangent) const {
    Matrix4 frame = BezierToWorldCanon(tangent);
    // The shift must come before the scaling, while the axis is still a unit long: at offset 2 and
    // width 4 the origin moves 2 m, where the other order would move it 8 m.
    frame.columns[3] += frame.columns[0] * offset;
    frame.columns[0] *= width;
    return frame;
}

int TrackBezierCoords::GetShaderProperties(const TrackBezierCoords& p1, const TrackBezierCoords& p2,
                                           const TrackBezierCoords& p3,
                                           std::span<BezierShaderProperty> properties) const {
    // The points go in as columns, and the transpose makes each one a row; the span must have room
    // for two properties, since its size isn't checked.
    const auto rows = [&](auto row) { return Matrix4{{row(*this), row(p1), row(p2), row(p3)}}.Transposed(); };
    properties[0] = {"_positionTilt",
                     rows([](const TrackBezierCoords& p) { return Vector4{p.x, p.y, p.z, p.tilt}; })};
    properties[1] = {"_widthOffset",
                     rows([](const TrackBezierCoords& p) { return Vector4{p.width, p.offset}; })};
    return 2;
}

}  // namespace velkor
