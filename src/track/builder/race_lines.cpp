#include "track/builder/race_lines.h"

#include <numeric>

namespace velkor {
namespace {

constexpr float MaxCurveRadius = 220.0f;  // m; anything wider is a straight
constexpr float MinCurveTurn = 12.0f;     // degrees; anything less is a kink
/// A curve begins and ends where it bends this much of its sharpest, so that a lazy entry does not flatter
/// its radius.
constexpr float CurveEndShare = 0.4f;
constexpr int LookAheadPoints = 5;

constexpr float IdealLineMargin = 2.5f;  // m from the edge of the road
constexpr int RelaxationPasses = 80;

/// A closed list that takes any index.
template <class T>
struct Loop : std::vector<T> {
    using std::vector<T>::vector;

    int Count() const { return static_cast<int>(this->size()); }
    T& At(int index) { return (*this)[WrapIndex(index, Count())]; }
    const T& At(int index) const { return (*this)[WrapIndex(index, Count())]; }
};

float CurvatureAt(const Loop<Vector3>& points, int index, int stride) {
    return CurvatureThrough(points.At(index - stride), points.At(index), points.At(index + stride));
}

float TurnBetween(const TrackPoint& from, const TrackPoint& to) {
    return SignedAngle(to.direction.Xz(), from.direction.Xz());
}

/// Marks the curve within a run of points that all bend one way.
void MarkCurve(Loop<TrackPoint>& points, const Loop<float>& curvatures, int first, int last) {
    float sharpest = 0.0f;
    for (int i = first; i <= last; ++i) sharpest = std::max(sharpest, std::abs(curvatures.At(i)));
    while (std::abs(curvatures.At(first)) < sharpest * CurveEndShare) ++first;
    while (std::abs(curvatures.At(last)) < sharpest * CurveEndShare) --last;

    float turn = 0.0f;
    for (int i = first; i < last; ++i) turn += TurnBetween(points.At(i), points.At(i + 1));
    if (last - first < 2 || std::abs(turn) < MinCurveTurn) return;

    // The radius is read from the middle mark's distance to the middle of the chord, so it must be half way.
    if ((last - first) % 2 != 0)
        std::abs(curvatures.At(first)) < std::abs(curvatures.At(last)) ? ++first : --last;
    points.At(first).curvePoint = CurvePoint::Init;
    points.At(std::midpoint(first, last)).curvePoint = CurvePoint::Middle;
    points.At(last).curvePoint = CurvePoint::Last;
}

void MarkCurves(Loop<TrackPoint>& points, const Loop<float>& curvatures) {
    const auto bend = [&](int index) {
        const float curvature = curvatures.At(index);
        return std::abs(curvature) * MaxCurveRadius > 1.0f ? Sign(curvature) : 0.0f;
    };
    for (int first = 0; first < points.Count(); ++first) {
        if (bend(first) == 0.0f || bend(first - 1) == bend(first)) continue;
        int last = first;
        while (bend(last + 1) == bend(first)) ++last;
        MarkCurve(points, curvatures, first, last);
    }
}

RaceLine LineThrough(const Loop<Vector3>& positions) {
    Loop<TrackPoint> points;
    Loop<float> curvatures;
    for (int i = 0; i < positions.Count(); ++i) {
        points.push_back({.point = positions[i],
                          .direction = (positions.At(i + 1) - positions.At(i - 1)).Normalized(),
                          .originalIndex = i * SamplesPerLinePoint});
        curvatures.push_back(CurvatureAt(positions, i, 1));
    }
    for (int i = 0; i < points.Count(); ++i) {
        points[i].angleForNextpoints = TurnBetween(points[i], points.At(i + LookAheadPoints));
    }
    MarkCurves(points, curvatures);
    return RaceLine(std::move(points));
}

Loop<Vector3> CenterPositions(std::span<const TrackSample> samples) {
    Loop<Vector3> positions;
    for (std::size_t i = 0; i < samples.size(); i += SamplesPerLinePoint)
        positions.push_back(samples[i].position);
    return positions;
}

/// Slides a point across the road towards where it bends as much as its neighbours do on average.
void Relax(Loop<Vector3>& positions, int index, int stride, const TrackSample& sample) {
    const float wanted =
        (CurvatureAt(positions, index - stride, stride) + CurvatureAt(positions, index + stride, stride)) /
        2.0f;
    const float excess = CurvatureAt(positions, index, stride) - wanted;
    Vector3& position = positions[index];
    const float arms =
        Distance(position, positions.At(index - stride)) * Distance(position, positions.At(index + stride));

    // A step d to the right takes 2d / arms off this point's curvature and adds d / arms to each neighbour's.
    const float lateral = Dot(position - sample.position, sample.right) + excess * arms / 3.0f;
    const float limit = std::max(0.0f, sample.halfWidth - IdealLineMargin);
    position = sample.PointAt(Clamp(lateral, -limit, limit));
}

}  // namespace

float CurvatureThrough(Vector3 previous, Vector3 point, Vector3 next) {
    const Vector2 in = (point - previous).Xz();
    const Vector2 out = (next - point).Xz();
    const float lengths = std::sqrt(in.LengthSquared() * out.LengthSquared() * (in + out).LengthSquared());
    return lengths > 0.0f ? 2.0f * Cross(out, in) / lengths : 0.0f;
}

RaceLine BuildCenterLine(std::span<const TrackSample> samples) {
    return LineThrough(CenterPositions(samples));
}

RaceLine BuildIdealLine(std::span<const TrackSample> samples) {
    Loop<Vector3> positions = CenterPositions(samples);
    // Long strides settle the sweep of the line, which neighbouring points alone would take ages to find.
    for (const int stride : {6, 4, 2, 1}) {
        for (int pass = 0; pass < RelaxationPasses; ++pass) {
            for (int i = 0; i < positions.Count(); ++i)
                Relax(positions, i, stride, samples[i * SamplesPerLinePoint]);
        }
    }
    return LineThrough(positions);
}

}  // namespace velkor
