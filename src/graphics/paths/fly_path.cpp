/*
 * Samples a Catmull-Rom curve through the nodes, runs a target point along the samples and lets
 * the object chase it. Each fixed step first moves the target, unless it is waiting at a node, and
 * then steers the object, which goes on catching up after the target has stopped. Nodes sit at
 * every multiple of count + 1 in the sample list, so `count` must not change between sampling and
 * playing. Edits to the nodes reach the curve only when it is generated again.
 */
#include "graphics/paths/fly_path.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float FirstSpanLength = 5.0f;   // m
constexpr float MinSpanLength = 1e-4f;    // m: samples any closer coincide, and are crossed at once
constexpr float SettledDistance = 0.01f;  // m
constexpr float SettledDegrees = 0.1f;

Vector3 CatmullRom(Vector3 previous, Vector3 start, Vector3 end, Vector3 next, float p) {
    const float p2 = p * p;
    const float p3 = p2 * p;
    // The weights add up to 1. At p = 0 only `start` counts and at p = 1 only `end`, so the curve
    // passes through the nodes; at 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
    return previous * (p2 - 0.5f * p3 - 0.5f * p) + start * (1.5f * p3 - 2.5f * p2 + 1.0f) +
           end * (2.0f * p2 - 1.5f * p3 + 0.5f * p) + next * (0.5f * p3 - 0.5f * p2);
}

FlyPath::Sample SampleOf(const PathNode& node) {
    const Transform& pose = node.GetTransform();
    return {pose.Position(), pose.Forward(), pose.Up(), node.speedMultiplier};
}

}  // namespace

void FlyPath::GeneratePath() {
    std::erase_if(_controlPoints, [](const auto& node) { return !node; });
    while (_controlPoints.size() < 2) AddLast();

    _samples = {SampleOf(*GetNode(0))};
    for (int span = 0; span + 1 < std::ssize(_controlPoints); ++span) {
        // The index is clamped, so at either end of the path the end node stands in for its
        // missing neighbour.
        const Sample a = SampleOf(*GetNode(span - 1)), b = SampleOf(*GetNode(span));
        const Sample c = SampleOf(*GetNode(span + 1)), d = SampleOf(*GetNode(span + 2));
        // Starts at 1 because the span's first node is already in the list. Three nodes with a
        // count of 7 give 1 + 2 * 8 = 17 samples, with the nodes at 0, 8 and 16.
        for (int step = 1; step <= count + 1; ++step) {
            const float p = static_cast<float>(step) / static_cast<float>(count + 1);
            const auto along = [&](Vector3 Sample::* field) {
                return CatmullRom(a.*field, b.*field, c.*field, d.*field, p);
            };
            _samples.push_back({along(&Sample::point), along(&Sample::forward), along(&Sample::up),
                                Lerp(b.speed, c.speed, p)});
        }
    }
}

void FlyPath::OnStart() {
    GeneratePath();
    if (startAtPosition) PlaceAt(_samples.front());
    _currentPoint = 0;
    if (moveOnStart) Enable();
}

void FlyPath::Enable() {
    _running = isSteering = true;
    if (_currentPoint == 0) PlayForward(true);
}

void FlyPath::Play(int direction, bool resetPosition) {
    if (_samples.empty()) GeneratePath();
    _direction = direction;
    _currentPoint = direction > 0 ? 0 : LastSample();
    _interPoint = 0.0f;
    _running = true;
    // The wait of the node it starts from applies too. In reverse over 17 samples, 16 / 8 finds
    // node 2, the last one.
    _waitingTime = GetNode(_currentPoint / (count + 1))->waitTime;
    if (resetPosition) PlaceAt(_samples[_currentPoint]);
}

void FlyPath::PlaceAt(const Sample& sample) {
    GetTransform().SetPose(sample.point, Quaternion::LookRotation(sample.forward, sample.up));
}

void FlyPath::OnFixedStep() {
    if (!isSteering) return;
    if (_running && _waitingTime <= 0.0f) AdvanceTarget();
    if (_waitingTime > 0.0f) _waitingTime -= Time::FixedStep;
    Steer();
}

float FlyPath::SpanLength() const {
    // There must be a sample ahead of the current one, which is why `CrossSpan` does not step onto
    // the final sample.
    return Distance(_samples[_currentPoint].point, _samples[_currentPoint + _direction].point);
}

void FlyPath::AdvanceTarget() {
    float travelled =
        _interPoint * SpanLength() + _moveSpeed * _samples[_currentPoint].speed * Time::FixedStep;
    // From 0.9 of a 2 m span, a 0.5 m step reaches 2.3 m. The 0.3 m left over carries on, and is
    // 0.2 of a following 1.5 m span.
    if (travelled > SpanLength() || SpanLength() < MinSpanLength) {
        do {
            // Uses the length of the old span, so it has to come before the crossing.
            travelled = std::max(travelled - SpanLength(), 0.0f);
            if (!CrossSpan()) return;
        } while (SpanLength() < MinSpanLength);
    }
    _interPoint = travelled / SpanLength();
}

bool FlyPath::CrossSpan() {
    const int reached = _currentPoint + _direction;
    PathNode* node = reached % (count + 1) == 0 ? GetNode(reached / (count + 1)) : nullptr;
    if (reached == (_direction > 0 ? LastSample() : 0)) {
        _interPoint = 1.0f;
        _running = false;
    } else {
        _interPoint = 0.0f;
        _currentPoint = reached;
        if (node) _waitingTime = node->waitTime;
    }
    // Decided before the handlers run, since they may restart the path and change both values.
    const bool goesOn = _running && _waitingTime <= 0.0f;
    if (node) node->Arrive();
    return goesOn && _currentPoint == reached;  // a handler may have restarted the path
}

void FlyPath::Steer() {
    const Sample& from = _samples[_currentPoint];
    const Sample& to = _samples[_currentPoint + _direction];
    const Vector3 target = Lerp(from.point, to.point, _interPoint);
    const Quaternion facing = Quaternion::LookRotation(Lerp(from.forward, to.forward, _interPoint),
                                                       Lerp(from.up, to.up, _interPoint));

    Transform& body = GetTransform();
    const Vector3 lag = target - body.Position();
    // Covers a fixed share of the gap each step: with an acceleration of 5 and a step of 0.02 s, a
    // tenth of it. The object slows as it closes in.
    body.SetPose(body.Position() + lag * (moveAcceleration * Time::FixedStep),
                 Lerp(body.Rotation(), facing, lookAcceleration * Time::FixedStep));
    if (lag.Length() < SettledDistance && Angle(body.Rotation(), facing) < SettledDegrees) {
        isSteering = false;  // first, so that a handler can start it again
        EventFinishedPath.Raise();
    }
}

PathNode* FlyPath::GetNode(int nodeIndex) const {
    if (_controlPoints.empty()) return nullptr;
    return _controlPoints[Clamp(nodeIndex, 0, static_cast<int>(_controlPoints.size()) - 1)].Get();
}

PathNode& FlyPath::CreateNode() {
    return Owner().CreateChild("Node").AddComponent<PathNode>();
}

PathNode& FlyPath::NodeAt(const Sample& sample) {
    PathNode& node = CreateNode();
    node.GetTransform().SetPose(sample.point, Quaternion::LookRotation(sample.forward, sample.up));
    node.speedMultiplier = sample.speed;
    return node;
}

PathNode& FlyPath::AddLast() {
    const int nodes = static_cast<int>(_controlPoints.size());
    if (nodes == 0) return *_controlPoints.emplace_back(&CreateNode());
    Sample sample = SampleOf(*GetNode(nodes - 1));
    // A single node is extended from this object's own pose. Otherwise the last step is repeated:
    // after x = 4 and x = 7 comes 10.
    sample.point = nodes == 1 ? GetTransform().Position() + GetTransform().Forward() * FirstSpanLength
                              : sample.point * 2.0f - SampleOf(*GetNode(nodes - 2)).point;
    return *_controlPoints.emplace_back(&NodeAt(sample));
}

PathNode& FlyPath::AddAfterNode(const PathNode* node) {
    // Drops null nodes and brings the samples into line with the list, which the index arithmetic
    // below relies on.
    GeneratePath();
    const auto index = std::ranges::find(_controlPoints, node, &Ref<PathNode>::Get) - _controlPoints.begin();
    if (index + 1 >= std::ssize(_controlPoints)) return AddLast();
    // With a count of 7, node 1 is sample 8 and the new node takes sample 12, midway to node 2 at
    // 16.
    PathNode& added = NodeAt(_samples[index * (count + 1) + (count + 1) / 2]);
    _controlPoints.emplace(_controlPoints.begin() + index + 1, &added);
    return added;
}

PathNode& FlyPath::AddNode() {
    GeneratePath();
    return *_controlPoints.emplace_back(&NodeAt(_samples.back()));
}

void FlyPath::RemoveNode(const PathNode& node) {
    // Only the list entry goes, along with any duplicates; the node's object stays in the scene.
    std::erase_if(_controlPoints, [&](const auto& listed) { return listed.Get() == &node; });
}

}  // namespace velkor
