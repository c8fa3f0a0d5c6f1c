#pragma once

#include <array>
#include <optional>

#include "car/assists/brake_ribbon.h"
#include "engine/scene/component.h"

namespace velkor {

class ICar;
struct TrackCurve;
struct TrackPoint;
enum class CurvePoint;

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

    /// Inside a curve, that curve; before one, the next.
    TrackCurve GetAssistCurve(CurvePoint mark) const;
    std::optional<BrakingPoint> GetMinDistPercentThroughWholeAssistVisual(const TrackCurve& curve) const;
    void PopulatePoints(const TrackCurve& curve, const std::optional<BrakingPoint>& brakingPoint);
    /// Up to the braking point; returns the index of the line point from which the ribbon goes on.
    int AddIntermediatePositions(const TrackCurve& curve, const BrakingPoint& brakingPoint, int from);
    /// Two points close together, the braking point the second, give the change of colour a sharp edge.
    TrackPoint GetMinDistAuxiliaryPoint(const TrackCurve& curve, const BrakingPoint& brakingPoint) const;
    TrackPoint GetMinDistPoint(const TrackCurve& curve, const BrakingPoint& brakingPoint) const;
    void AddPosition(const Vector3& point);
    void AddPoints(int first, int last);
    std::array<Gradient::Key, 3> GetColorKeys(bool isEnteringCurve, const TrackCurve& curve,
                                              const std::optional<BrakingPoint>& brakingPoint) const;
    Color GetAssistColor(const TrackCurve& curve) const;

    ICar& _car;
    Gradient _warningColorGradient;
    BrakeRibbon _ribbon;
    bool _isShown = false;
};

}  // namespace velkor
