#pragma once

#include <span>
#include <vector>

#include "engine/canvas/graphics/graphic.h"

namespace velkor {

/// A smooth-edged line through points of its rectangle's local space.
class UILine : public Graphic {
public:
    explicit UILine(float thickness = 4.0f) : _thickness(thickness) {}

    std::span<const Vector2> Points() const { return _points; }
    /// A closed line runs from the last point back to the first.
    void SetPoints(std::span<const Vector2> points, bool closed = false);
    void SetThickness(float thickness) { Change(_thickness, thickness); }

protected:
    void BuildMesh(UIMesh& mesh) override;

private:
    Vector2 MitreAt(size_t index) const;

    std::vector<Vector2> _points;
    float _thickness;
    bool _closed = false;
};

}  // namespace velkor
