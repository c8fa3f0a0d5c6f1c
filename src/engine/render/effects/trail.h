#pragma once

#include <vector>

#include "engine/render/assets/material.h"
#include "engine/render/scene/drawable.h"

namespace velkor {

/// A band that its object leaves behind while `isEmitting`, such as a skid mark.
class Trail : public Drawable {
public:
    explicit Trail(MaterialPtr material) : material(std::move(material)) {}

    void Clear();
    int PointCount() const { return static_cast<int>(_points.size()); }

    void Collect(const View& view, DrawList& list) override;
    RunOrder Order() const override { return RunOrder::Last; }

    MaterialPtr material;  ///< trails that share one are drawn in one call
    bool isEmitting = true;
    bool liesFlat = true;       ///< across the object's up axis; otherwise it faces the eye
    float width = 0.25f;        ///< m
    float lifetime = 4.0f;      ///< s
    float pointSpacing = 0.8f;  ///< m
    Gradient colorOverLifetime;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Point {
        Vector3 position;
        Vector3 up;
        Vector3 direction;
        double time;
        bool startsBand;
    };

    std::vector<Point> _points;  ///< oldest first
    bool _isOpen = false;        ///< the last point follows the object
};

}  // namespace velkor
