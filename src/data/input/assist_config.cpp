/*
 * Keeps the assists' settings and decodes a level's calibration from its JSON each time it is
 * asked for. Receiving data decodes the track, steering and brake levels once as a check and
 * stores only the raw form, so the getters later repeat a decoding that has already succeeded.
 */
#include "data/input/assist_config.h"

#include <stdexcept>

#include "engine/io/json_mapping.h"

namespace velkor {

namespace {

template <typename Calibration>
Calibration GetCalibrationDataAtLevel(const AssistEntryConfigData& assist, int level) {
    // `at` does the range check: with three levels, 0 to 2 pass and 3 throws. A negative level
    // becomes a huge index and throws too.
    return FromJson<Calibration>(assist.levels.at(level).calibration);
}

template <typename Calibration>
void RequireCalibrations(const AssistEntryConfigData& assist) {
    // The decoded value is dropped; only the exception from a bad one matters.
    for (const AssistLevelData& level : assist.levels) FromJson<Calibration>(level.calibration);
}

}  // namespace

void AssistConfig::ReceiveData(AssistConfigData data) {
    // A bad value must fail the load, not the first race that is driven at its level.
    RequireCalibrations<TrackAssistCalibration>(data.track);
    RequireCalibrations<SteeringAssistCalibration>(data.steering);
    RequireCalibrations<BrakeAssistCalibration>(data.brake);
    // Must stay after the checks, so that a throw leaves the previous data in place.
    _data = std::move(data);
}

const AssistEntryConfigData& AssistConfig::operator[](Assist assist) const {
    switch (assist) {
        case Assist::Track: return _data.track;
        case Assist::Brake: return _data.brake;
        case Assist::GuideArrow: return _data.guideArrow;
        case Assist::Steering: return _data.steering;
        case Assist::HudBrake: return _data.hudBrake;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    throw std::out_of_range("Unknown assist");
}

std::vector<Assist> AssistConfig::FeatureToggledAssists() const {
    std::vector offered = {Assist::Track, Assist::Steering, Assist::Brake, Assist::HudBrake,
                           Assist::GuideArrow};
    std::erase_if(offered, [this](Assist assist) { return !(*this)[assist].featureToggle; });
    return offered;
}

TrackAssistCalibration AssistConfig::GetTrackAssistCalibration(int level) const {
    return GetCalibrationDataAtLevel<TrackAssistCalibration>(_data.track, level);
}

SteeringAssistCalibration AssistConfig::GetSteeringAssistCalibration(int level) const {
    return GetCalibrationDataAtLevel<SteeringAssistCalibration>(_data.steering, level);
}

BrakeAssistCalibration AssistConfig::GetBrakeAssistCalibration(int level) const {
    return GetCalibrationDataAtLevel<BrakeAssistCalibration>(_data.brake, level);
}

}  // namespace velkor
