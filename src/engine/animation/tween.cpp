/*
 * Runs tweens and timelines of tweens. A Tween is a weak handle to a Node; the TweenPlayer holds
 * the nodes, advances those that play in the animation phase and recycles the dead ones. Advancing
 * means handing a node its new elapsed time through Seek, which works out the pass and the
 * progress and lets Show apply them. A sequence's Show seeks its steps in turn, so the player
 * leaves nested nodes alone. Changes made through a handle pass through With, which ignores a dead
 * tween.
 */
#include "engine/animation/tween.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/waits.h"

namespace velkor {

/// One tween or sequence. Its state follows from a time, so a sequence can move it either way.
struct Tween::Node {
    struct Step {
        float start;
        std::shared_ptr<Node> node;
    };

    bool IsAlive() const { return !killed && target; }

    // A delay of 0.5 and 3 passes of 2 seconds make 6.5.
    float TotalSeconds() const {
        return passes < 0 ? std::numeric_limits<float>::infinity()
                          : delay + seconds * static_cast<float>(passes);
    }

    // Brings the node to the state that belongs to `time`, which counts from before the delay. A
    // time within the delay takes a started node back to its start values.
    void Seek(float time) {
        if (!IsAlive()) return;
        if (time < delay) return Undo();
        const bool atEnd = time >= TotalSeconds();
        // A sequence goes on seeking the steps it has passed; without this they would report
        // completion again every frame.
        if (atEnd && completed) return;

        // Emptied as it is called, so it runs once in a tween's life. After a restart the same
        // `apply` is used, with the start value read the first time.
        if (begin) apply = std::exchange(begin, nullptr)();
        if (!std::exchange(started, true)) Notify(onStart);

        // The whole part is the pass and the fraction its progress: with a delay of 0.5 and passes
        // of 1 second, time 3 gives 2.5, half way through pass 2. The end is set apart, as 3
        // passes would otherwise finish at the start of a fourth. The zero test matters to an
        // endless tween of no length.
        const float played = atEnd || seconds <= 0.0f ? 0.0f : (time - delay) / seconds;
        const int newPass = atEnd ? passes - 1 : static_cast<int>(played);
        if (newPass > pass && !steps.empty()) WrapSteps();
        pass = newPass;
        Show(atEnd ? 1.0f : played - static_cast<float>(pass));
        Notify(onUpdate);

        // Set before the callback, so that a restart from within it can clear the flag and have it
        // stay cleared.
        completed = atEnd;
        if (atEnd) Notify(onComplete);
    }

    void Prepare() {
        if (!IsAlive()) return;
        if (begin) apply = std::exchange(begin, nullptr)();
        for (const Step& step : steps) step.node->Prepare();
    }

    /// Shows the start values again.
    void Undo() {
        // A step that was never reached has nothing to undo. Clearing `started` also lets onStart
        // report again on the next run.
        if (!std::exchange(started, false) || !IsAlive()) return;
        completed = false;
        pass = 0;
        if (apply) apply(0.0f);
        UndoSteps();
    }

    // Last to first, so that where several steps move the same value, the earliest one's start
    // value remains.
    void UndoSteps() {
        for (size_t i = steps.size(); i-- > 0;) steps[i].node->Undo();
    }

    /// Lets a pass reach its end before the next begins, so that no step or callback is skipped.
    void WrapSteps() {
        Show(1.0f);
        // A yoyo goes back from the end just shown, so its steps must stay where they are.
        if (loopType != LoopType::Yoyo) UndoSteps();
    }

    void Show(float progress) {
        const bool backwards = loopType == LoopType::Yoyo && pass % 2 == 1;
        if (backwards) progress = 1.0f - progress;
        // A custom curve is stretched to the length of a pass, whatever its own end time.
        const float eased = curve ? curve->Evaluate(progress * curve->EndTime()) : Eased(ease, progress);
        if (apply && IsAlive())
            apply(loopType == LoopType::Incremental ? eased + static_cast<float>(pass) : eased);

        for (size_t i = 0; i < steps.size() && IsAlive(); ++i) {
            // A copy, since a callback may add a step and so move the vector's contents. Going
            // backwards, the later steps are taken first.
            const Step step = steps[backwards ? steps.size() - 1 - i : i];
            // The exact end, since a rounded difference could fall just short of it.
            step.node->Seek(eased >= 1.0f ? step.node->TotalSeconds() : eased * seconds - step.start);
        }
    }

    // Takes a copy, so that a callback can replace itself on the tween while it runs.
    void Notify(Callback callback) const {
        if (callback && IsAlive()) callback();
    }

    Target target;
    float seconds = 0.0f;  ///< of one pass
    std::function<Apply()> begin;
    Apply apply;
    std::vector<Step> steps;
    // Where Join places its step: the start of the latest appended step or interval.
    float lastAppendStart = 0.0f;

    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    float delay = 0.0f;
    int passes = 1;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool unscaled = false;
    Callback onStart, onUpdate, onComplete;

    float elapsed = 0.0f;
    int pass = 0;
    bool playing = true;
    bool started = false;
    bool completed = false;
    // Set once a sequence has taken the node over, which from then on is the one to move it.
    bool nested = false;
    bool killed = false;

    uint32_t generation = 0;  ///< how often the node has been reused
};

/// Owns a world's tweens and advances them once a frame.
class TweenPlayer {
public:
    using Node = Tween::Node;

    Tween Add(Tween::Target target, float seconds) {
        std::shared_ptr<Node> node;
        if (_spare.empty()) {
            node = std::make_shared<Node>();
        } else {
            node = std::move(_spare.back());
            _spare.pop_back();
        }
        node->target = std::move(target);
        node->seconds = std::max(seconds, 0.0f);
        return Tween(_nodes.emplace_back(std::move(node)));
    }

    void KillAll(const Referable& target) {
        // Only marks the nodes, because a callback may call this while Advance is walking the
        // list.
        for (const auto& node : _nodes) node->killed |= node->target == &target;
    }

    static void MoveTo(Node& node, float time) {
        node.elapsed = time;
        // A throwing callback ends its own tween, and the rest of the frame's tweens still
        // advance.
        try {
            node.Seek(time);
        } catch (...) {
            Log::Exception("In a tween", std::current_exception());
            node.killed = true;
        }
        if (!node.completed) return;  // or a callback has restarted it
        node.playing = false;
        node.killed |= node.autoKill;
    }

private:
    void Advance() {
        // Tweens that the callbacks make start in the next frame.
        for (size_t i = 0, count = _nodes.size(); i < count; ++i) {
            // Found by index each time, as a callback that makes a tween may reallocate the list.
            // The reference is to the node itself, which stays put.
            Node& node = *_nodes[i];
            if (node.playing && !node.nested) {
                MoveTo(node, node.elapsed + (node.unscaled ? Time::UnscaledDelta() : Time::Delta()));
            }
        }

        // Releasing a tween's captures may make another tween, so the list is put in order first.
        for (auto& node : _nodes) {
            // Nested nodes leave the list as well; their sequence's steps keep them alive.
            if (node->nested || !node->IsAlive()) _released.push_back(std::move(node));
        }
        std::erase(_nodes, nullptr);
        for (auto& node : _released) Recycle(std::move(node));
        _released.clear();
    }

    /// Keeps a dead tween's node for the next tween, unless a sequence still holds it.
    void Recycle(std::shared_ptr<Node> node) {
        if (node.use_count() > 1) return;
        // Read before the reset, which would put it back to 0 and let old handles match again.
        const uint32_t generation = node->generation + 1;
        *node = Node();
        node->generation = generation;  // which tells the old handles that their tween is over
        _spare.push_back(std::move(node));
    }

    std::vector<std::shared_ptr<Node>> _nodes;
    std::vector<std::shared_ptr<Node>> _released;  ///< kept for its capacity
    /// Nodes for the next tweens, since a game makes and drops tweens all the time.
    std::vector<std::shared_ptr<Node>> _spare;
    // Declared last, so it is destroyed first, before the lists that Advance uses.
    Subscription _frame = World::Current().On(Phase::Animation).Subscribe([this] { Advance(); });
};

Tween::Tween(const std::shared_ptr<Node>& node) : _node(node), _generation(node->generation) {}

std::shared_ptr<Tween::Node> Tween::Lock() const {
    auto node = _node.lock();
    return node && node->generation == _generation ? node : nullptr;
}

Tween Tween::With(const auto& change) const {
    if (const auto node = Lock(); node && node->IsAlive()) change(*node);
    return *this;
}

Tween Tween::Over(Target target, float seconds, Apply apply) {
    return Service<TweenPlayer>().Add(std::move(target), seconds).With([&](Node& node) {
        node.apply = std::move(apply);
    });
}

Tween Tween::Deferred(Target target, float seconds, std::function<Apply()> begin) {
    return Service<TweenPlayer>().Add(std::move(target), seconds).With([&](Node& node) {
        node.begin = std::move(begin);
    });
}

Tween Tween::Sequence(Target target) {
    return Service<TweenPlayer>().Add(std::move(target), 0.0f).SetEase(Ease::Linear);
}

Tween Tween::Append(const Tween& step) const {
    return With([&](Node& node) {
        // Noted before Insert moves the end. Appending 0.2 and 0.5 seconds and joining 1 second
        // gives starts of 0, 0.2 and 0.2, and a length of 1.2.
        node.lastAppendStart = node.seconds;
        Insert(node.seconds, step);
    });
}

Tween Tween::Join(const Tween& step) const {
    return With([&](Node& node) { Insert(node.lastAppendStart, step); });
}

Tween Tween::Insert(float atSeconds, const Tween& step) const {
    return With([&](Node& node) {
        const auto child = step.Lock();
        if (!child) return;
        child->nested = true;
        child->passes = std::max(child->passes, 1);  // a timeline needs an end
        // The step's length is read now, so a delay or loops given to it later do not lengthen the
        // sequence.
        node.seconds = std::max(node.seconds, atSeconds + child->TotalSeconds());
        // Keeps the steps sorted by start, and those with the same start in the order they were
        // added.
        node.steps.insert(std::ranges::upper_bound(node.steps, atSeconds, {}, &Node::Step::start),
                          {atSeconds, child});
    });
}

Tween Tween::AppendInterval(float seconds) const {
    return With(
        [&](Node& node) { node.lastAppendStart = std::exchange(node.seconds, node.seconds + seconds); });
}

Tween Tween::AppendCallback(Callback callback) const {
    // A sequence of no length completes as soon as it is reached, which is what calls the
    // callback.
    return With([&](Node& node) { Append(Sequence(node.target).OnComplete(std::move(callback))); });
}

Tween Tween::SetEase(Ease ease) const {
    if (ease == Ease::Unset) return *this;
    return With([&](Node& node) {
        node.ease = ease;
        // Show prefers a curve to the named easing, so an earlier curve has to go.
        node.curve.reset();
    });
}

Tween Tween::SetEase(Curve curve) const {
    if (curve.keys.empty()) return *this;
    return With([&](Node& node) { node.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](Node& node) { node.delay = std::max(seconds, 0.0f); });
}

Tween Tween::SetLoops(int passes, LoopType type) const {
    return With([&](Node& node) {
        node.passes = passes == 0 ? 1 : passes;
        node.loopType = type;
    });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return With([&](Node& node) { node.autoKill = autoKill; });
}

Tween Tween::SetUnscaled() const {
    return With([](Node& node) { node.unscaled = true; });
}

Tween Tween::OnStart(Callback callback) const {
    return With([&](Node& node) { node.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(Callback callback) const {
    return With([&](Node& node) { node.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(Callback callback) const {
    return With([&](Node& node) { node.onComplete = std::move(callback); });
}

Tween Tween::Prepare() const {
    return With([](Node& node) { node.Prepare(); });
}

void Tween::Play() const {
    // A completed tween stays stopped here; Restart rewinds it first, which clears the flag.
    With([](Node& node) { node.playing = !node.completed; });
}

Tween Tween::Pause() const {
    return With([](Node& node) { node.playing = false; });
}

void Tween::Rewind() const {
    With([](Node& node) {
        node.Undo();
        node.elapsed = 0.0f;
        node.playing = false;
    });
}

void Tween::Restart() const {
    Rewind();
    Play();
}

void Tween::Complete() const {
    With([](Node& node) {
        // Takes the player's own path, so callbacks, exceptions and auto-kill work as if the time
        // had run out.
        if (node.passes > 0) TweenPlayer::MoveTo(node, node.TotalSeconds());
    });
}

void Tween::Kill() const {
    With([](Node& node) { node.killed = true; });
}

void Tween::KillAll(const Referable& target) {
    if (auto* player = FindService<TweenPlayer>()) player->KillAll(target);
}

bool Tween::IsAlive() const {
    const auto node = Lock();
    return node && node->IsAlive();
}

bool Tween::IsPlaying() const {
    return IsAlive() && Lock()->playing;
}

float Tween::TotalSeconds() const {
    return IsAlive() ? Lock()->TotalSeconds() : 0.0f;
}

Task<> Tween::Ended() const {
    // Liveness is tested first, since Lock gives null for a tween that is over. A tween without
    // auto-kill counts as ended once completed.
    co_await Until([tween = *this] { return !tween.IsAlive() || tween.Lock()->completed; });
}

}  // namespace velkor
