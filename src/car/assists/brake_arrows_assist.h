#pragma once

#include <optional>

#include "car/assists/brake_ribbon.h"
#include "engine/scene/component.h"

namespace velkor {

class ICar;
struct TrackCurve;

/// Lays the brake ribbon: green, and from the next curve's braking point on as red as the car is too fast.
/// The world's `IBrakeRibbonView` draws it, when there is one.
class BrakeArrowsAssist final : public Component {
public:
    explicit BrakeArrowsAssist(ICar& car);

    /// Once a frame.
    void Apply();
    void Hide();

    const BrakeRibbon& Ribbon() const { return _ribbon; }

private:
    /// Where the car has to start braking for a curve.
    struct BrakingPoint {
        float beforeCurve;  ///< m
        float onRibbon;     ///< 0 to 1
    };

    void OnDestroy() override { Hide(); }

    std::optional<BrakingPoint> FindBrakingPoint(const TrackCurve& curve) const;
    void PopulatePoints(const TrackCurve& curve, const std::optional<BrakingPoint>& brakingPoint);
    void AddPosition(const Vector3& point);
    void AddLinePoints(int first, int last);
    Color GetAssistColor(const TrackCurve& curve) const;

    ICar& _car;
    Gradient _warningColorGradient;
    BrakeRibbon _ribbon;
    bool _isShown = false;
};

}  // namespace velkor
