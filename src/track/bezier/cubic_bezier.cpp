/*
 * Adds one row of vertices across a strip, measuring u from the canonical frame so that the road's
 * width and offset neither stretch nor shift the texture.
 */
#include "track/bezier/cubic_bezier.h"

namespace velkor {

void StripMesh::AppendRow(int subdivisions, const Matrix4& canonical, const Matrix4& shaped,
                          Vector4 uvScaleOffset) {
    const Vector3 shapedRight = shaped.MultiplyVector(Vector3::Right);
    const Vector3 canonicalRight = canonical.MultiplyVector(Vector3::Right);
    const Vector3 toCanonical = canonical.Translation() - shaped.Translation();
    const float uSpan = 2.0f * shapedRight.Length() / canonicalRight.Length();
    // With a half-width of 4, an offset of 2 and a canonical axis of length 1, uSpan is 8 and
    // uShift is -2 + 3.5 = 1.5, so the unscaled u runs from -1.5 to 6.5.
    const float uShift =
        toCanonical.Length() * Sign(Dot(toCanonical, canonicalRight)) + (uSpan - 1.0f) * 0.5f;
    const Vector3 normal = shaped.MultiplyVector(Vector3::Up).Normalized();

    for (int column = 0; column <= subdivisions; ++column) {
        const float x = 1.0f / subdivisions * column;
        positions.push_back(shaped.MultiplyPoint({-1.0f + 2.0f * x, 0.0f, 0.0f}));
        normals.push_back(normal);
        tangents.push_back({shapedRight.x, shapedRight.y, shapedRight.z, 0.0f});
        uvs.push_back({uvScaleOffset.x * (x * uSpan - uShift) - uvScaleOffset.z, uvScaleOffset.w});
    }
}

}  // namespace velkor
