/*
 * Shows coloured lines in the world for a given time, and builds polygons, prisms and boxes from
 * them. The shapes break down into calls of `DrawLine`, which hands each line to one component
 * kept in a service. That component turns its lines into thin ribbons when a view collects what to
 * draw, and drops the expired ones in its late update.
 */
#include "engine/render/effects/debug_draw.h"

#include <vector>

#include "engine/render/assets/material.h"
#include "engine/render/effects/ribbon.h"
#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/drawable.h"
#include "engine/render/scene/view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor::DebugDraw {
namespace {

/// Of its distance from the eye, so that a line is a few pixels wide wherever it is.
constexpr float HalfWidthShare = 0.002f;

/// Draws all the debug lines of a world in one call.
class DebugLines final : public Drawable {
public:
    void Add(Color color, float seconds, Vector3 from, Vector3 to) {
        _lines.push_back({from, to, color, Time::Now() + seconds, Time::FrameCount()});
    }

    void Collect(const View& view, DrawList& list) override {
        for (const Line& line : _lines) {
            // A new ribbon for each line keeps the end of one from being joined to the start of
            // the next.
            Ribbon ribbon(list.Batch(_material));
            for (const Vector3 point : {line.from, line.to}) {
                const Vector3 toEye = view.Position() - point;
                // At right angles to both the line and the sight, so the flat ribbon turns its
                // face to the eye.
                const Vector3 across = Cross(toEye, line.to - line.from).Normalized();
                // Worked out for each end by itself: 10 units away the half width is 0.02, and 100
                // units away 0.2.
                ribbon.LineTo(point, across * (toEye.Length() * HalfWidthShare), 0.0f, line.color);
            }
        }
    }

private:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        double endTime;
        decltype(Time::FrameCount()) firstFrame;
    };

    void OnLateUpdate() override {
        std::erase_if(_lines, [](const Line& line) {
            // The frame test lets a line of 0 seconds outlive the late update of the frame that
            // added it.
            return Time::FrameCount() > line.firstFrame && Time::Now() >= line.endTime;
        });
    }

    MaterialPtr _material = materials::Unlit(Color::White, nullptr, Blend::Alpha);
    std::vector<Line> _lines;
};

struct CurrentLines {
    Ref<DebugLines> lines;
};

}  // namespace

void DrawLine(Color color, float seconds, Vector3 from, Vector3 to) {
    Ref<DebugLines>& lines = Service<CurrentLines>().lines;
    // The first line creates the component, and later ones find it here.
    if (!lines) lines = SceneObject::Create("DebugLines").AddComponent<DebugLines>();
    lines->Add(color, seconds, from, to);
}

void DrawPolygon(Color color, float seconds, std::span<const Vector3> vertices) {
    // The remainder closes the loop: of 4 vertices, the last is joined to vertex 0. An empty span
    // draws nothing.
    for (std::size_t index = 0; index < vertices.size(); ++index)
        DrawLine(color, seconds, vertices[index], vertices[(index + 1) % vertices.size()]);
}

// The first half of the vertices is one end and the second half the other, in the same order, so
// that vertex i belongs to vertex half + i. 8 vertices give two loops of 4 lines and 4 lines
// between them.
void DrawPyramid(Color color, float seconds, std::span<const Vector3> vertices) {
    const std::size_t half = vertices.size() / 2;
    DrawPolygon(color, seconds, vertices.first(half));
    DrawPolygon(color, seconds, vertices.subspan(half, half));
    for (std::size_t index = 0; index < half; ++index)
        DrawLine(color, seconds, vertices[index], vertices[half + index]);
}

void DrawCube(Color color, float seconds, Quaternion rotation, Vector3 halfSize, Vector3 translation) {
    DrawPyramid(color, seconds, GetCubeVertices(rotation, halfSize, translation));
}

std::array<Vector3, 8> GetCubeVertices(Quaternion rotation, Vector3 halfSize, Vector3 translation) {
    const float x = halfSize.x, y = halfSize.y, z = halfSize.z;
    // The four corners at +y come first, then those at -y in the same order, which is the pairing
    // that `DrawPyramid` needs.
    std::array<Vector3, 8> corners{
        {{x, y, z}, {-x, y, z}, {-x, y, -z}, {x, y, -z}, {x, -y, z}, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}}};
    // Rotated while still around the origin, so the box turns about its own centre and
    // `translation` is where that centre ends up.
    for (Vector3& corner : corners) corner = translation + rotation * corner;
    return corners;
}

}  // namespace velkor::DebugDraw
