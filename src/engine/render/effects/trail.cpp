#include "engine/render/effects/trail.h"

#include "engine/render/effects/ribbon.h"
#include "engine/render/scene/draw_list.h"
#include "engine/render/scene/view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

/// A longer move in one frame is a jump, which leaves no mark.
constexpr float MaxStride = 25.0f;  // m
/// Taken at the first mark, so that a trail does not grow a step at a time through its first long one.
constexpr size_t FirstCapacity = 64;  // points

}  // namespace

void Trail::Clear() {
    _points.clear();
    _isOpen = false;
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
        _points.reserve(FirstCapacity);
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
