/*
 * Plays a close finish in two phases. Stage gives each car a straight run, shares it with the
 * car's visual and keeps it in _runs; Resolve later writes the final ranks into those same shared
 * runs and starts the visuals that wait for them. Cars close to the local one run along its line,
 * and the others along their own.
 */
#include "race/controllers/photo_finish.h"

#include <algorithm>
#include <utility>

#include "car/car.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float CloseByMetres = 6.0f;
constexpr float RunUpMetres = 10.0f;
constexpr float RunOutMetres = 20.0f;
constexpr float MinSideGapMetres = 2.5f;
constexpr float MinRunSeconds = 5.0f;
constexpr int UnknownRank = 6;

/// From a point of the centre line to the car, straight across the track.
Vector3 SideOffset(ICar& car, Vector3 linePoint) {
    const Vector3 across =
        Quaternion::AngleAxis(90.0f, Vector3::Up) * car.CenterTrack().CurrentPoint().direction;
    return Project(car.Body().GroundPosition() - linePoint, across);
}

/// Keeps a rival's run from passing through the local car's.
Vector3 KeepApart(Vector3 offset, Vector3 localOffset) {
    // A rival 1 m to one side is pushed out to 2.5 m on that same side, while one 3 m away keeps
    // its offset.
    const Vector3 gap = offset - localOffset;
    return gap.Length() < MinSideGapMetres ? localOffset + gap.Normalized() * MinSideGapMetres : offset;
}

PhotoFinishCar RunAlong(RaceLineTracker& line, Vector3 offset, bool closeBy) {
    const TrackPoint from = line.GetPointBehind(RunUpMetres);
    const TrackPoint to = line.GetPointAhead(RunOutMetres);
    return {from.point + offset, to.point + offset, from.direction, to.direction, closeBy};
}

}  // namespace

bool PhotoFinish::Stage(const Contender& local, std::span<const Contender> everyone) {
    RaceLineTracker& localLine = local.car.CenterTrack();
    const auto isCloseRival = [&](const Contender& other) {
        // Progress counts in track lengths here: on a 500 m track a difference of 0.01 is 5 m and
        // close, but 0.02 is 10 m and not. The sign is dropped below, so rivals ahead and behind
        // both count.
        const float gap = (other.state.raceProgress - local.state.raceProgress) * localLine.TrackLength();
        return &other.car != &local.car && std::abs(gap) < CloseByMetres;
    };
    if (std::ranges::none_of(everyone, isCloseRival)) return false;

    const Vector3 localOffset = SideOffset(local.car, localLine.GetPointBehind(RunUpMetres).point);
    for (const Contender& contender : everyone) {
        RaceLineTracker& line = contender.car.CenterTrack();
        Vector3 offset = SideOffset(contender.car, line.CurrentPoint().point);
        if (isCloseRival(contender)) offset = KeepApart(offset, localOffset);

        const bool closeBy = &contender.car == &local.car || isCloseRival(contender);
        auto path = std::make_shared<PhotoFinishCar>(RunAlong(closeBy ? localLine : line, offset, closeBy));
        contender.visual.SetPhotoFinishCar(path);
        // A car that is ahead by rank and not close need not wait for the result, so it starts
        // now. The others hold until Resolve.
        if (!closeBy && contender.state.rank < local.state.rank) {
            contender.visual.StartPhotoFinishAnimation(MinRunSeconds);
        }
        _runs.push_back({contender.state.clientId, std::move(path), contender.visual});
    }
    return true;
}

void PhotoFinish::Resolve(int localRank, const std::function<std::optional<int>(ClientId)>& rankOf) {
    // Call this after Stage: a call without runs still uses up the one resolution.
    if (std::exchange(_resolved, true)) return;
    for (const Run& run : _runs) {
        run.path->SetFinalRank(rankOf(run.id).value_or(UnknownRank), localRank);
        if (run.visual && (run.path->closeBy || run.path->rank > localRank)) {
            run.visual->StartPhotoFinishAnimation(MinRunSeconds);
        }
    }
}

}  // namespace velkor
