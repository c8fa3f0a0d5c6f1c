#pragma once

#include <vector>

#include "engine/render/assets/material.h"
#include "engine/render/scene/drawable.h"

namespace velkor {

/// A band through a list of points.
class Polyline : public Drawable {
public:
    explicit Polyline(MaterialPtr material) : material(std::move(material)) {}

    void Collect(const View& view, DrawList& list) override;

    MaterialPtr material;  ///< lines that share one are drawn in one call
    std::vector<Vector3> points;
    bool inWorldSpace = true;
    bool loops = false;
    bool liesFlat = false;  ///< across the object's up axis; otherwise it faces the eye
    float width = 0.1f;     ///< m
    Gradient color;         ///< from the first point to the last
};

}  // namespace velkor
