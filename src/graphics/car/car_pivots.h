#pragma once

#include <map>

#include "engine/scene/scene_object.h"

namespace velkor {

/// The places on a car's model where an effect can be attached.
enum class CarPivots {
    PivotFrontLeftLight,
    PivotFrontRightLight,
    PivotLeftBrakeLight,
    PivotRightBrakeLight,
    PivotLeftFrontWheelGround,
    PivotRightFrontWheelGround,
    PivotLeftRearWheelGround,
    PivotRightRearWheelGround,
    PivotCenterGround,
    PivotCenter,
    PivotExhaustLeft,
    PivotExhaustRight,
    PivotCenterUpper,
    PivotCenterFront,
    PivotCenterRear,
};

/// Where those places are on one model, which may lack some.
using CarPivotsCollection = std::map<CarPivots, Ref<SceneObject>>;

/// Marks a part of an effect as belonging at one pivot.
class PivotAssigner final : public Component {
public:
    explicit PivotAssigner(CarPivots pivot) : _pivot(pivot) {}

    CarPivots Pivot() const { return _pivot; }

private:
    CarPivots _pivot;
};

}  // namespace velkor
