#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace velkor {

class ICar;

/// Makes up a gear and an engine speed for the sound of a car, whose physics has neither.
class CarEngineSimulation final : public Component {
public:
    /// The engine speed at the bottom and at the top of a gear's band of road speeds.
    struct GearRpmLimits {
        int minRpm = 0;
        int maxRpm = 0;
    };

    /// One entry for each gear, the first gear first.
    explicit CarEngineSimulation(std::vector<GearRpmLimits> rpmLimitsPerGear)
        : _rpmLimitsPerGear(std::move(rpmLimitsPerGear)) {}

    Event<> ShiftGearUp;
    Event<> ShiftGearDown;

    void Init(ICar& car);

    int Rpm() const { return _rpm; }
    /// From 1; 0 until the first frame.
    int Gear() const { return _currentGear; }
    std::span<const GearRpmLimits> RpmLimitsPerGear() const { return _rpmLimitsPerGear; }

    float shiftGearUpSpeed = 0.4f;    ///< s of glide
    float shiftGearDownSpeed = 0.2f;  ///< s of glide
    Curve rpmIncreaseRate = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    /// The glide of the engine speed after a shift.
    struct RPMTransitionState {
        int initial = 0;
        int final = 0;
        bool isThrusting = false;
        float duration = 0.0f;      ///< s
        float elapsedTime = 0.0f;   ///< s
        bool forceExit = false;     ///< it now chases the rpm of the road speed
        bool forceExitRpm = false;  ///< it has crossed that rpm
    };

    void OnUpdate() override;

    int GearFor(float speed) const;
    int RpmFor(float speed) const;
    bool IsThrusting() const;
    /// A change of gear glides the rpm and is announced, but not the first gear.
    void SetCurrentGear(int gear);
    int Glide(int target);

    std::vector<GearRpmLimits> _rpmLimitsPerGear;
    std::vector<float> _maxSpeedPerGear;  ///< m/s
    Ref<ICar> _car;
    std::optional<RPMTransitionState> _glide;
    int _rpm = 0;
    int _currentGear = 0;
};

}  // namespace velkor
