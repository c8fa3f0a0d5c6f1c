/*
 * Builds tweens of vectors and transforms on top of Tween::To and Tween::Deferred. A
 * VectorProperty bundles a getter and a setter with the object that the tween lives and dies with.
 * Punch and Shake work out a list of offsets beforehand, which Through plays around the start
 * value. Start values are read when a tween begins and not when it is made, so a step of a
 * sequence can go on from where the one before it left off.
 */
#include "engine/animation/motions.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

/// Its own generator, so that a trembling button does not change the course of a race.
struct ShakeRandom : Random {};

// The bound functions hold a bare pointer to the transform. They rely on the target, without which
// a tween no longer calls them.
VectorProperty PropertyOf(Transform& transform, Vector3 (Transform::*get)() const,
                          void (Transform::*set)(Vector3)) {
    return {transform, std::bind_front(get, &transform), std::bind_front(set, &transform)};
}

/// Passes through the offsets from the start value at an even pace. The first and last must be zero.
Tween Through(VectorProperty property, std::vector<Vector3> offsets, float seconds) {
    Tween::Target target = property.target;
    // Called once, when the tween starts, so it hands its captures on instead of copying them.
    auto begin = [property = std::move(property), offsets = std::move(offsets)]() mutable -> Tween::Apply {
        const Vector3 start = property.get();
        return [property = std::move(property), offsets = std::move(offsets), start](float t) {
            const float along = Clamp01(t) * static_cast<float>(offsets.size() - 1);
            // Capped so that the end blends fully into the last offset instead of reading past it:
            // with 5 offsets, t = 1 gives along 4, from 3 and blend 1. The list needs at least two
            // offsets.
            const size_t from = std::min(static_cast<size_t>(along), offsets.size() - 2);
            const float blend = Eased(Ease::InOutSine, along - static_cast<float>(from));
            property.set(start + Lerp(offsets[from], offsets[from + 1], blend));
        };
    };
    // Linear, because each stretch between two offsets has its own easing already.
    return Tween::Deferred(std::move(target), seconds, std::move(begin)).SetEase(Ease::Linear);
}

// At least two, one move out and one back. A vibrato of 10 over 0.45 seconds gives 4.
int MoveCount(int vibrato, float seconds) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * seconds));
}

// With 5 moves, the four offsets between the ends are scaled by 1, 0.8, 0.6 and 0.4.
float Fading(int move, int moves) {
    return 1.0f - static_cast<float>(move) / static_cast<float>(moves);
}

}  // namespace

VectorProperty PositionOf(Transform& transform) {
    return PropertyOf(transform, &Transform::Position, &Transform::SetPosition);
}

VectorProperty LocalPositionOf(Transform& transform) {
    return PropertyOf(transform, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

VectorProperty LocalAnglesOf(Transform& transform) {
    return PropertyOf(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
}

VectorProperty ScaleOf(Transform& transform) {
    return PropertyOf(transform, &Transform::LocalScale, &Transform::SetLocalScale);
}

Tween MoveTo(VectorProperty property, Vector3 end, float seconds) {
    return Tween::To(property.target, property.get, property.set, end, seconds);
}

Tween RotateTo(Transform& transform, Quaternion end, float seconds) {
    return Tween::Deferred(transform, seconds, [&transform, end]() -> Tween::Apply {
        return [&transform, end, start = transform.LocalRotation()](float t) {
            transform.SetLocalRotation(Slerp(start, end, t));
        };
    });
}

Tween RotateBy(Transform& transform, Vector3 degrees, float seconds) {
    return Tween::Deferred(transform, seconds, [&transform, degrees]() -> Tween::Apply {
        return [&transform, degrees, start = transform.LocalRotation()](float t) {
            // Scales the angles instead of blending two rotations, so a turn of 360 degrees is
            // really made; a Slerp would find its two ends alike.
            transform.SetLocalRotation(start * Quaternion::Euler(degrees * t));
        };
    });
}

Tween Punch(VectorProperty property, Vector3 punch, float seconds, int vibrato, float elasticity) {
    const int moves = MoveCount(vibrato, seconds);
    std::vector<Vector3> offsets(static_cast<size_t>(moves) + 1);
    // Fills entries 1 to moves - 1 and leaves alone the first and last, which Through needs to be
    // zero. With 4 moves and an elasticity of 0.5, the factors are 1, -0.375 and 0.5.
    for (int move = 0; move + 1 < moves; ++move) {
        offsets[move + 1] = punch * (Fading(move, moves) * (move % 2 == 0 ? 1.0f : -Clamp01(elasticity)));
    }
    return Through(std::move(property), std::move(offsets), seconds);
}

// The path is drawn here, when the tween is made, so looping or restarting the tween repeats the
// same shake.
Tween Shake(VectorProperty property, Vector3 strength, float seconds, int vibrato, float randomness,
            bool fadeOut) {
    Random& random = Service<ShakeRandom>();
    const int moves = MoveCount(vibrato, seconds);
    std::vector<Vector3> offsets(static_cast<size_t>(moves) + 1);
    float heading = random.Range(0.0f, 360.0f);
    for (int move = 0; move + 1 < moves; ++move) {
        // Half a turn plus the stray sends each move roughly back across the start. The heading
        // steers x and y only; z just changes sign.
        heading += 180.0f + random.Range(-randomness, randomness);
        const Vector3 direction{std::cos(heading * DegToRad), std::sin(heading * DegToRad),
                                move % 2 == 0 ? 1.0f : -1.0f};
        offsets[move + 1] = Scale(direction, strength) * (fadeOut ? Fading(move, moves) : 1.0f);
    }
    return Through(std::move(property), std::move(offsets), seconds);
}

Tween Jump(VectorProperty property, Vector3 end, float height, int hops, float seconds) {
    Tween::Target target = property.target;
    auto begin = [property = std::move(property), end, height, hops]() mutable -> Tween::Apply {
        const Vector3 start = property.get();
        return [property = std::move(property), end, height, hops, start](float t) {
            // The progress within the current hop. The parabola below is 0 at each landing and
            // reaches `height` midway: with 2 hops, t = 0.25 gives hop 0.5 and 4 * 0.5 * 0.5 = 1.
            const float hop = Repeat(Clamp01(t) * static_cast<float>(hops), 1.0f);
            property.set(Lerp(start, end, t) + Vector3::Up * (4.0f * height * hop * (1.0f - hop)));
        };
    };
    return Tween::Deferred(std::move(target), seconds, std::move(begin)).SetEase(Ease::Linear);
}

}  // namespace velkor
