/*
 * Composes the camera moves shown before a start and hands them to the race camera. The car shots
 * are pairs of key frames written relative to a spawn slot, which `AroundSlot` moves into world
 * space, so one pair fits every slot. The track preview takes its poses from the track as they
 * are.
 */
#include "race/presentation/camera_shots.h"

#include <vector>

#include "track/track_controller.h"

namespace velkor::CameraShots {
namespace {

constexpr float TrackPreviewFov = 70.0f;
constexpr float TrackPreviewShotSeconds = 20.0f;
constexpr float CountdownShotSeconds = 1.1f;

Quaternion Yaw(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::Up);
}

/// A shot given in a spawn slot's own axes, in world space.
Shot AroundSlot(const TrackController& track, int spawnSlot, Shot shot) {
    const auto& slot = track.SpawnSlots()[spawnSlot];
    for (KeyFrame& key : shot) {
        // On an unturned slot at (10, 0, 5) the offset (-0.5, 1, 4) becomes (9.5, 1, 9). The
        // slot's rotation stands on the left in both products, so that the key is turned along
        // with the slot.
        key.position = slot.position + slot.rotation * key.position;
        key.rotation = slot.rotation * key.rotation;
    }
    return shot;
}

}  // namespace

Shot CarFront(const TrackController& track, int spawnSlot) {
    // The camera starts 4 ahead of the slot and closes to 3.5 while it crosses sideways, turned by
    // 180 degrees to look back at the nose.
    return AroundSlot(track, spawnSlot, {{{{-0.5f, 1.0f, 4.0f}, Yaw(180)}, {{0.5f, 1.2f, 3.5f}, Yaw(180)}}});
}

Shot CarRear(const TrackController& track, int spawnSlot) {
    return AroundSlot(track, spawnSlot, {{{{-0.5f, 1.0f, -4.0f}}, {{0.5f, 1.2f, -3.5f}}}});
}

void PlayTrackPreview(IRaceCamera& camera, const TrackController& track) {
    std::vector<KeyFrame> keys;
    for (const auto& pose : track.PreviewPath())
        keys.push_back({pose.position, pose.rotation, TrackPreviewFov});
    // A move needs two ends, so a track with a shorter path gets no preview and the camera is not
    // touched.
    if (keys.size() >= 2) camera.StartPreviewSequence(keys, TrackPreviewShotSeconds, true);
}

void PlayCountdown(IRaceCamera& camera, const TrackController& track, int spawnSlot, int count) {
    if (count != 3 && count != 2) return;
    const Shot pullAway{{{{-1.0f, 1.0f, 2.0f}, Yaw(180)}, {{-1.0f, 1.0f, 4.0f}, Yaw(180)}}};
    // Slides from 0.8 ahead of the slot to 0.8 behind it, while the slight roll levels out, the
    // yaw eases from 90 to 80 degrees and the last key sets its own field of view.
    const Shot alongside{{{{-3.0f, 1.0f, 0.8f}, Yaw(90) * Quaternion::AngleAxis(-2, Vector3::Forward)},
                          {{-3.0f, 1.0f, -0.8f}, Yaw(80), 80.0f}}};
    const Shot shot = AroundSlot(track, spawnSlot, count == 3 ? pullAway : alongside);
    camera.StartPreviewSequence(shot, CountdownShotSeconds, false);
}

}  // namespace velkor::CameraShots
