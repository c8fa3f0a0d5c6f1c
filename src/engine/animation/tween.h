#pragma once

#include <functional>
#include <memory>

#include "engine/animation/ease.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace velkor {

enum class LoopType {
    Restart,
    Yoyo,         ///< back and forth
    Incremental,  ///< each pass goes on from where the last one ended
};

/// A handle to an animation that plays by itself from the moment it is made, and dies with its target.
/// Dropping the handle changes nothing, and an empty or dead one ignores every call.
///
///     Tween::Sequence(card).Append(ScaleTo(card, big,
///     0.2f).SetEase(Ease::OutBack)).AppendInterval(1).OnComplete(hide);
class Tween {
public:
    using Target = Ref<const Referable>;
    using Callback = std::function<void()>;
    /// Shows a progress, which is 0 at the start and 1 at the end and may overshoot both.
    using Apply = std::function<void(float)>;

    static constexpr int Forever = -1;

    Tween() = default;

    /// Calls `apply` with the eased progress. The easing is OutQuad unless another is set.
    static Tween Over(Target target, float seconds, Apply apply);

    /// The same, but `begin` makes the function when the tween starts, and so can read its start value then.
    static Tween Deferred(Target target, float seconds, std::function<Apply()> begin);

    /// Moves a float, vector or colour from what `get` gives when the tween starts to `end`.
    template <class T>
    static Tween To(Target target, auto get, auto set, T end, float seconds) {
        return Deferred(std::move(target), seconds, [=]() -> Apply {
            return [=, start = T(get())](float t) { set(t == 1.0f ? end : start + (end - start) * t); };
        });
    }

    /// An empty timeline to which steps are added. It takes over the tweens that it is given.
    static Tween Sequence(Target target);
    Tween Append(const Tween& step) const;
    Tween Join(const Tween& step) const;  ///< starts together with the step appended last
    Tween Insert(float atSeconds, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback callback) const;

    Tween SetEase(Ease ease) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int passes, LoopType type = LoopType::Restart) const;
    /// Without auto-kill a completed tween lives on, and can be restarted.
    Tween SetAutoKill(bool autoKill) const;
    /// Ignores the time scale.
    Tween SetUnscaled() const;
    Tween OnStart(Callback callback) const;
    Tween OnUpdate(Callback callback) const;
    Tween OnComplete(Callback callback) const;

    /// Makes now what the tween's first start would make, its deferred steps reading their start values now:
    /// a tween that is played again and again then asks for no memory when it first plays.
    Tween Prepare() const;
    void Play() const;
    Tween Pause() const;
    /// Back to the start values and to before the delay, paused.
    void Rewind() const;
    void Restart() const;
    /// Jumps to the end and reports completion. An endless tween ignores this.
    void Complete() const;
    /// Stops where it is, without reporting completion.
    void Kill() const;
    static void KillAll(const Referable& target);

    bool IsAlive() const;
    bool IsPlaying() const;
    /// With the delay and all passes; infinite for an endless tween.
    float TotalSeconds() const;

    /// Ends when the tween completes or dies.
    Task<> Ended() const;

private:
    struct Node;
    friend class TweenPlayer;

    explicit Tween(const std::shared_ptr<Node>& node);
    /// Null once the tween has died, even if its node now plays another.
    std::shared_ptr<Node> Lock() const;
    Tween With(const auto& change) const;

    std::weak_ptr<Node> _node;
    uint32_t _generation = 0;  ///< of the node, which a later tween may reuse
};

}  // namespace velkor
