#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/scene/frame_clock.h"

namespace velkor {

class SceneGraph;

/// The points of a frame at which a service can do its work, in the order they come.
enum class Phase {
    Input,       ///< before anything else
    Triggers,    ///< in each fixed step, after the components
    Animation,   ///< after the components' updates and the waiting coroutines
    LateUpdate,  ///< before the components' late updates
    Layout,
    Draw,
    EndOfFrame,  ///< before the frame's destruction
    Count
};

/// Where a suspended coroutine waits for its turn.
enum class WaitQueue { Frame, FixedStep, EndOfFrame, Count };

/// One running game: its scene, clocks, coroutines and services. Nothing is shared between worlds, so one
/// process can step a server and its clients side by side.
class World {
public:
    /// Makes a world the current one for as long as it lives.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* _previous;
    };

    /// The first world on a thread becomes the current one; use a `Scope` to reach any other.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that this thread is working in. Throws when there is none.
    static World& Current();
    static World* CurrentOrNull();

    /// Runs one frame that took `seconds` of real time.
    void Tick(double seconds);

    /// The world's one `T`, default-constructed on first use unless one was provided.
    template <class T>
    T& Service() {
        if (T* service = FindService<T>()) return *service;
        if constexpr (std::is_default_constructible_v<T>) {
            const Scope scope(*this);
            return Provide<T>(std::make_shared<T>());
        } else {
            ThrowMissingService(typeid(T).name());
        }
    }

    template <class T>
    T* FindService() const {
        const size_t slot = SlotOf<T>();
        return slot < _services.size() ? static_cast<T*>(_services[slot].get()) : nullptr;
    }

    /// Installs or replaces the world's `T`. Services are released in the reverse order of their arrival.
    template <class T>
    T& Provide(std::shared_ptr<T> service) {
        T& provided = *service;
        Install(SlotOf<T>(), std::move(service));
        return provided;
    }

    /// Raised once in that phase of every frame.
    Event<>& On(Phase phase) { return _phases[static_cast<size_t>(phase)]; }

    /// Runs `action` at the start of the next frame. This alone may be called from any thread.
    void Post(std::function<void()> action);

    /// Asks the program's loop to end after this frame.
    void Quit(int exitCode = 0);
    bool IsQuitting() const { return _quitting; }
    int ExitCode() const { return _exitCode; }

    FrameClock& Clock() { return _clock; }
    SceneGraph& Graph() { return *_graph; }
    Chain<Waiter>& Waiting(WaitQueue queue) { return _waiting[static_cast<size_t>(queue)]; }

    Event<bool> PauseChanged;
    Event<bool> FocusChanged;
    Event<> Quitting;  ///< the world is about to be destroyed; the components hear of it next

private:
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    static size_t NextSlot();
    static void MakeCurrent(World* world);
    [[noreturn]] static void ThrowMissingService(const char* type);

    void Install(size_t slot, std::shared_ptr<void> service);
    void RunPosted();
    void RunPhase(Phase phase);
    void ResumeWaiting(WaitQueue queue);

    FrameClock _clock;
    CoroutineGroup _coroutines;
    std::array<Chain<Waiter>, static_cast<size_t>(WaitQueue::Count)> _waiting;
    std::array<Event<>, static_cast<size_t>(Phase::Count)> _phases;
    std::unique_ptr<SceneGraph> _graph;
    std::vector<std::shared_ptr<void>> _services;  ///< by slot
    std::vector<size_t> _serviceOrder;
    std::mutex _postLock;
    std::vector<std::function<void()>> _posted;
    bool _quitting = false;
    int _exitCode = 0;
};

/// The current world's one `T`: the home of all state that looks process-wide.
template <class T>
T& Service() {
    return World::Current().Service<T>();
}

/// The current world's `T` if it has been made or provided, else null.
template <class T>
T* FindService() {
    return World::Current().FindService<T>();
}

}  // namespace velkor
