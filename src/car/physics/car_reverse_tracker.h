#pragma once

#include <cstdint>
#include <limits>

namespace velkor {

class CarPhysicalBody;
struct RigidBody;

/// Decides when the brake becomes the reverse gear: held for a second, slowly, with something in the way.
class CarReverseTracker {
public:
    CarReverseTracker(const CarPhysicalBody& body, const RigidBody& rb, std::uint32_t obstacleMask)
        : _body(body), _rb(rb), _obstacleMask(obstacleMask) {}

    void Track(double clockTime, float breakIntensity);
    bool Reversing(double clockTime) const { return _startReverseTime < clockTime; }

private:
    bool NoCollidersAhead() const;

    const CarPhysicalBody& _body;
    const RigidBody& _rb;
    std::uint32_t _obstacleMask;
    double _startReverseTime = std::numeric_limits<double>::infinity();
};

}  // namespace velkor
