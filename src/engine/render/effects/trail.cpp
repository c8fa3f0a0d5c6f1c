#include "engine/render/effects/trail.h"

#include <algorithm>

#include "engine/render/effects/ribbon.h"
#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

/// A longer move in one frame is a jump, which leaves no mark.
constexpr float MaxStride = 25.0f;  // m
/// A trail keeps room for a band laid this fast over its whole lifetime, so that a long drift need not grow
/// its list of points while the race runs.
constexpr float RoomySpeed = 60.0f;  // m/s

}  // namespace

void Trail::Clear() {
    _points.clear();
    _isOpen = false;
}

void Trail::OnStart() {
    const float points = lifetime * RoomySpeed / std::max(pointSpacing, 0.1f);
    _points.reserve(static_cast<size_t>(std::clamp(points, 0.0f, 4096.0f)) + 2);  // with an open band's two
}

void Trail::OnDisable() {
    Drawable::OnDisable();
    Clear();
}

void Trail::OnLateUpdate() {
    const double now = Time::Now();
    std::erase_if(_points, [&](const Point& point) { return now - point.time > lifetime; });
    if (!isEmitting) {
        _isOpen = false;
        return;
    }

    Point head{GetTransform().Position(), GetTransform().Up(), GetTransform().Forward(), now, true};
    if (!_isOpen || _points.size() < 2 || Distance(_points.back().position, head.position) > MaxStride) {
        _points.push_back(head);
        _points.emplace_back(head).startsBand = false;
        _isOpen = true;
        return;
    }
    Point& anchor = _points[_points.size() - 2];
    const Vector3 stride = head.position - anchor.position;
    head.direction = stride.Normalized();
    head.startsBand = false;
    if (anchor.startsBand) anchor.direction = head.direction;
    _points.back() = head;
    if (stride.Length() >= pointSpacing) _points.push_back(head);
}

void Trail::Collect(const View& view, DrawList& list) {
    if (_points.size() < 2 || !material) return;
    Ribbon ribbon(list.Batch(material));
    const double now = Time::Now();
    for (const Point& point : _points) {
        if (point.startsBand) ribbon.Break();
        const Vector3 facing = liesFlat ? point.up : view.Position() - point.position;
        const float life = static_cast<float>(now - point.time) / lifetime;
        ribbon.LineTo(point.position, Cross(facing, point.direction).Normalized() * (width * 0.5f), life,
                      colorOverLifetime.Evaluate(life));
    }
}

}  // namespace velkor
