#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/scene/component.h"

namespace velkor {

/// A place that a `FlyPath` passes through, facing as this object does.
class PathNode : public Component {
public:
    void Arrive() { EventOnArrive.Raise(); }

    float speedMultiplier = 1.0f;
    float waitTime = 0.0f;  ///< s
    Event<> EventOnArrive;
};

/// Steers its object along a smooth curve through its nodes. A target point runs along the curve and the
/// object chases it, so corners and stops come out soft. The curve is fixed when the component starts.
class FlyPath : public Component {
public:
    struct Sample {
        Vector3 point;
        Vector3 forward;
        Vector3 up;
        float speed = 1.0f;
    };

    void GeneratePath();
    const std::vector<Sample>& Samples() const { return _samples; }

    /// Steers again, and from the beginning if it has not left that yet.
    void Enable();
    // Neither of these enables a path that has finished.
    void PlayForward(bool resetPosition) { Play(1, resetPosition); }
    void PlayReverse(bool resetPosition) { Play(-1, resetPosition); }

    /// The index is clamped; null without nodes.
    PathNode* GetNode(int nodeIndex) const;
    /// A child with a node, not yet on the path.
    PathNode& CreateNode();
    /// Goes on in the direction of the last two.
    PathNode& AddLast();
    /// Half way to the next; after the last or an unknown node, as `AddLast`.
    PathNode& AddAfterNode(const PathNode* node);
    /// At the path's end.
    PathNode& AddNode();
    void AddNodeFirst(PathNode& node) { _controlPoints.emplace(_controlPoints.begin(), &node); }
    void AddNodeLast(PathNode& node) { _controlPoints.emplace_back(&node); }
    void RemoveNode(const PathNode& node);

    void SetSpeed(float moveSpeed) { _moveSpeed = moveSpeed; }

    float moveAcceleration = 5.0f;  ///< m/s for each metre behind the target
    float lookAcceleration = 3.0f;  ///< 1/s
    bool moveOnStart = true;
    bool startAtPosition = true;
    int count = 7;            ///< samples between two nodes
    bool isSteering = false;  ///< off once the object has settled
    Event<> EventFinishedPath;

protected:
    void OnStart() override;
    void OnFixedStep() override;
    void OnDisable() override { _running = isSteering = false; }

private:
    int LastSample() const { return static_cast<int>(_samples.size()) - 1; }
    float SpanLength() const;
    PathNode& NodeAt(const Sample& sample);
    void Play(int direction, bool resetPosition);
    void PlaceAt(const Sample& sample);
    void AdvanceTarget();
    /// Moves the target on to the next sample. False if it stops there.
    bool CrossSpan();
    void Steer();

    float _moveSpeed = 2.0f;  ///< m/s
    std::vector<Ref<PathNode>> _controlPoints;
    std::vector<Sample> _samples;
    int _currentPoint = 0;     ///< the sample that the target is leaving
    float _interPoint = 0.0f;  ///< how far it is towards the next
    int _direction = 1;
    bool _running = false;
    float _waitingTime = 0.0f;
};

}  // namespace velkor
