#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace velkor {

/// A keyframed animation: curves over seconds, each driving one value.
struct Clip {
    struct Channel {
        Curve curve;
        std::function<void(float)> set;
    };

    std::vector<Channel> channels;
    bool loops = false;
    std::string next;  ///< the clip that follows, if any

    float Seconds() const;
};

/// Plays one of an object's named clips at a time.
class ClipPlayer : public Component {
public:
    void Add(std::string name, Clip clip) { _clips[std::move(name)] = std::move(clip); }

    /// Shows the clip at that fraction of its length and plays on from there. Throws for an unknown name.
    void Play(std::string_view name, float startFraction = 0.0f);

    /// Plays the clip of that name if there is one, so that a template can leave a trigger unanswered.
    void Trigger(std::string_view name);

    void Stop() { _playing = nullptr; }
    bool IsPlaying() const { return _playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return _playing && _playing->first == name; }
    float Seconds(std::string_view name) const { return Find(name).second.Seconds(); }

    /// A clip that does not loop has shown its last frame.
    Event<const std::string&> Ended;

private:
    using NamedClip = std::pair<const std::string, Clip>;

    void OnUpdate() override;
    const NamedClip& Find(std::string_view name) const;
    void Show() const;

    std::map<std::string, Clip, std::less<>> _clips;
    const NamedClip* _playing = nullptr;
    float _time = 0.0f;
};

}  // namespace velkor
