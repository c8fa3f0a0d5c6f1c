/*
 * Turns a choice of clip into shader parameters: where the clip lies in the sheet and when it
 * starts. An idle clip and a custom one are written together, with the idle timed to resume as the
 * custom one ends, so nothing has to be updated in between. AudiencePerson adds a busy flag on
 * top, which a routine clears after a one-shot clip.
 */
#include "graphics/crowd/audience_animator.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float ReactionSpread = 1.5f;  // s

// The upper bound is raised by one so that the last track can be drawn too.
AudienceAnimationType RandomTrack(AudienceAnimationType first, AudienceAnimationType last) {
    return static_cast<AudienceAnimationType>(
        Service<Random>().Range(static_cast<int>(first), static_cast<int>(last) + 1));
}

}  // namespace

AudienceAnimator::AudienceAnimator(MeshDrawable& drawable, std::shared_ptr<const AnimationSheet> sheet,
                                   AudienceAnimationType track)
    : _drawable(&drawable), _animationSheet(std::move(sheet)), _currentTrack(track) {}

// The idle track comes first, because TriggerAnimation reads the idle clip to schedule its return.
// In an AudiencePerson that call reaches the override with loop set, so on a sheet with clips the
// person starts out busy and refuses one-shots until StartIdleTrack.
void AudienceAnimator::OnCreate() {
    if (_currentTrack == AudienceAnimationType::None) {
        _currentTrack = RandomTrack(AudienceAnimationType::ClappingSit, AudienceAnimationType::Watching);
    }
    SetIdleTrack(_currentTrack);
    TriggerAnimation(_currentTrack, true);
    RandomizeColor();
}

const AudienceAnimator::Clip& AudienceAnimator::Select(AudienceAnimationType track) {
    // On a sheet of 5 clips, track 6 becomes index 1. Callers check CanPlay first, since an empty
    // sheet would mean a remainder by zero and None a negative index.
    const int index = static_cast<int>(track) % GetTrackCount();
    _currentTrack = static_cast<AudienceAnimationType>(index);
    return _animationSheet->animations[index];
}

// The last two values place the clip in the sheet as shares of it: 30 frames out of 240 give
// 0.125.
Vector4 AudienceAnimator::Parameters(const Clip& clip, double startTime) const {
    return {static_cast<float>(startTime), static_cast<float>(1.0 / clip.duration),
            static_cast<float>(clip.start),
            static_cast<float>(clip.resolution / _animationSheet->frameCount)};
}

void AudienceAnimator::SetIdleTrack(AudienceAnimationType track) {
    if (!CanPlay(track)) return;
    _idleAnim = Select(track);
    // The random share of a clip's length puts neighbours out of step. The empty custom parameters
    // replace any reaction set before.
    SetPropertyBlock(Parameters(_idleAnim, Time::Now() + Service<Random>().Value() * _idleAnim.duration), {},
                     false);
}

void AudienceAnimator::TriggerAnimation(AudienceAnimationType track, bool loop) {
    if (!CanPlay(track)) return;
    const Clip& clip = Select(track);
    const double start = Time::Now() + Service<Random>().Range(0.0f, ReactionSpread);
    // If it is now 10 s, the delay drawn is 0.5 s and the clip lasts 2 s, the reaction starts at
    // 10.5 and the idle at 12.5.
    SetPropertyBlock(Parameters(_idleAnim, start + clip.duration), Parameters(clip, start), loop);
}

void AudienceAnimator::SetPropertyBlock(Vector4 idleRestart, Vector4 customAnim, bool loop) {
    PropertyBlock& block = _drawable->EditProperties();
    block.Set(IdleAnimParams, idleRestart);
    block.Set(CustomAnimParams, customAnim);
    if (std::exchange(_loopAnimating, loop) != loop)
        Service<RenderScene>().globals.Set(LoopCustomAnimation, loop ? 1.0f : 0.0f);
}

void AudienceAnimator::RandomizeColor() {
    Random& random = Service<Random>();
    // The first two components encode the family as (0, 0), (1, 0) or (0, 1), and the last varies
    // the tint within it.
    const int family = random.Range(0, 3);
    _drawable->EditProperties().Set(
        TintColor, Vector4{family == 1 ? 1.0f : 0.0f, family == 2 ? 1.0f : 0.0f, 0.5f, random.Value()});
}

double AudienceAnimator::GetTrackDuration(AudienceAnimationType track) const {
    const int index = static_cast<int>(track);
    return index >= 0 && index < GetTrackCount() ? _animationSheet->animations[index].duration : 0.0;
}

void AudiencePerson::StartIdleTrack() {
    _runningCustomAnimation = false;
    SetIdleTrack(RandomTrack(AudienceAnimationType::Idle, AudienceAnimationType::Idle2));
    RandomizeColor();
}

void AudiencePerson::TriggerAnimation(AudienceAnimationType track, bool loop) {
    // A loop may interrupt a running reaction, but a one-shot may not.
    if (!CanPlay(track) || (!loop && _runningCustomAnimation)) return;
    AudienceAnimator::TriggerAnimation(track, loop);
    _runningCustomAnimation = true;
    // A loop has no end to wait for, so it schedules no release.
    if (!loop) StartRoutine(BecomeFreeAfter(GetTrackDuration(track)));
}

Routine AudiencePerson::BecomeFreeAfter(double seconds) {
    co_await Seconds(seconds);
    _runningCustomAnimation = false;
}

}  // namespace velkor
