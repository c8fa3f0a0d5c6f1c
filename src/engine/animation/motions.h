#pragma once

#include <functional>

#include "engine/animation/tween.h"
#include "engine/scene/transform.h"

/// Ready-made tweens of vectors and transforms.
namespace velkor {

/// A vector that a tween can move, and the object it belongs to.
struct VectorProperty {
    Tween::Target target;
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
};

VectorProperty PositionOf(Transform& transform);
VectorProperty LocalPositionOf(Transform& transform);
VectorProperty LocalAnglesOf(Transform& transform);
VectorProperty ScaleOf(Transform& transform);

Tween MoveTo(VectorProperty property, Vector3 end, float seconds);

inline Tween ScaleTo(Transform& transform, Vector3 end, float seconds) {
    return MoveTo(ScaleOf(transform), end, seconds);
}

/// Turns the short way to a local rotation.
Tween RotateTo(Transform& transform, Quaternion end, float seconds);

/// Turns about the object's own axes, by any number of degrees.
Tween RotateBy(Transform& transform, Vector3 degrees, float seconds);

/// Springs out by `punch` and settles back. `vibrato` is swings a second; `elasticity` (0 to 1) is how far a
/// swing goes past the start.
Tween Punch(VectorProperty property, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);

/// Trembles by up to `strength` and ends where it began. `vibrato` is moves a second; `randomness` (degrees)
/// is how far each move may stray from the reverse of the one before.
Tween Shake(VectorProperty property, Vector3 strength, float seconds, int vibrato = 10,
            float randomness = 90.0f, bool fadeOut = true);

/// Moves to `end` in hops of that height.
Tween Jump(VectorProperty property, Vector3 end, float height, int hops, float seconds);

}  // namespace velkor
