/*
 * Moves one clip at a time forward by the frame's delta and hands each channel's curve value to
 * its setter. Play selects a clip and shows it at once, without waiting for an update. From then
 * on OnUpdate wraps a looping clip's time, or ends the clip and goes on to the one named in
 * `next`.
 */
#include "engine/animation/clip_player.h"

#include <fmt/core.h>

#include "engine/math/scalar.h"
#include "engine/scene/time.h"

namespace velkor {

float Clip::Seconds() const {
    float seconds = 0.0f;
    for (const Channel& channel : channels) seconds = std::max(seconds, channel.curve.EndTime());
    return seconds;
}

void ClipPlayer::Play(std::string_view name, float startFraction) {
    _playing = &Find(name);
    _time = _playing->second.Seconds() * startFraction;
    Show();
}

void ClipPlayer::Trigger(std::string_view name) {
    if (_clips.contains(name)) Play(name);
}

void ClipPlayer::OnUpdate() {
    if (!_playing) return;
    const auto& [name, clip] = *_playing;
    const float seconds = clip.Seconds();
    _time += Time::Delta();
    if (clip.loops && seconds > 0.0f) _time = Repeat(_time, seconds);
    Show();
    if (clip.loops || _time < seconds) return;

    // Stop comes before Trigger, or it would cancel the clip that follows. Ended goes last, so its
    // subscribers already see that clip playing.
    Stop();
    Trigger(clip.next);
    Ended(name);
}

const ClipPlayer::NamedClip& ClipPlayer::Find(std::string_view name) const {
    const auto found = _clips.find(name);
    if (found == _clips.end()) throw std::out_of_range(fmt::format("There is no clip named \"{}\"", name));
    return *found;
}

void ClipPlayer::Show() const {
    for (const Clip::Channel& channel : _playing->second.channels) channel.set(channel.curve.Evaluate(_time));
}

}  // namespace velkor
