#pragma once

#include <array>
#include <span>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"

/// Lines in the world, for development scenes. Each stays for `seconds`, and at least for one frame.
namespace velkor::DebugDraw {

void DrawLine(Color color, float seconds, Vector3 from, Vector3 to);
/// A closed outline.
void DrawPolygon(Color color, float seconds, std::span<const Vector3> vertices);
/// The two halves of the vertices as outlines, joined corner to corner. An odd last vertex is left out.
void DrawPyramid(Color color, float seconds, std::span<const Vector3> vertices);
void DrawCube(Color color, float seconds, Quaternion rotation, Vector3 halfSize, Vector3 translation);

/// The top face and then the bottom one, each in loop order.
std::array<Vector3, 8> GetCubeVertices(Quaternion rotation, Vector3 halfSize, Vector3 translation);

}  // namespace velkor::DebugDraw
