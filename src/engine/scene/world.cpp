/*
 * Steps one game frame by frame and lets code on the same thread find it through a thread-local
 * pointer. That pointer and the current coroutine group must change together, so both are set in
 * MakeCurrent alone. A tick makes its world current, runs the posted actions, then takes scene
 * hooks, phase events and waiting coroutines in a fixed order. Destruction keeps the world current
 * until its services are gone, since releasing them may run code that looks it up.
 */
#include "engine/scene/world.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

thread_local World* currentWorld = nullptr;

}  // namespace

World::Scope::Scope(World& world) : _previous(currentWorld) {
    MakeCurrent(&world);
}

World::Scope::~Scope() {
    MakeCurrent(_previous);
}

World::World() : _graph(std::make_unique<SceneGraph>()) {
    if (!currentWorld) MakeCurrent(this);
}

World::~World() {
    // If this world was the current one, the thread is left with none; a Scope would put back a
    // pointer to a destroyed world.
    World* const previous = currentWorld == this ? nullptr : currentWorld;
    MakeCurrent(this);
    _quitting = true;
    Log::Guard("While quitting", [&] { Quitting.Raise(); });
    _graph->NotifyQuit();

    // Flows end first, so that none wakes up in a half-destroyed world. Each thing that is released may
    // start another flow or make another object, which must go before the next service does.
    while (true) {
        _coroutines.DiscardAll();
        _posted.clear();
        _graph->Clear();
        _coroutines.DiscardAll();
        if (_serviceOrder.empty()) break;
        const size_t slot = _serviceOrder.back();
        // Popped before the release, so that a service installed meanwhile gets an entry of its
        // own, which a later round releases.
        _serviceOrder.pop_back();
        std::exchange(_services[slot], nullptr).reset();
    }
    MakeCurrent(previous);
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("This thread has no current world");
    return *currentWorld;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

void World::MakeCurrent(World* world) {
    currentWorld = world;
    CoroutineGroup::SetCurrent(world ? &world->_coroutines : nullptr);
}

void World::Tick(double seconds) {
    const Scope scope(*this);
    _clock.BeginFrame(seconds);
    RunPosted();
    RunPhase(Phase::Input);

    while (_clock.NextStep()) {
        _graph->Run(Hook::FixedStep);
        RunPhase(Phase::Triggers);
        ResumeWaiting(WaitQueue::FixedStep);
    }

    _graph->Run(Hook::Update);
    ResumeWaiting(WaitQueue::Frame);
    RunPhase(Phase::Animation);

    RunPhase(Phase::LateUpdate);
    _graph->Run(Hook::LateUpdate);

    RunPhase(Phase::Layout);
    RunPhase(Phase::Draw);

    ResumeWaiting(WaitQueue::EndOfFrame);
    RunPhase(Phase::EndOfFrame);
    _graph->DestroyDoomed();
}

void World::Post(std::function<void()> action) {
    std::scoped_lock lock(_postLock);
    _posted.push_back(std::move(action));
}

void World::Quit(int exitCode) {
    _quitting = true;
    // The first code other than 0 stays: calls with 0, 3 and 5 end in 3.
    if (_exitCode == 0) _exitCode = exitCode;
}

size_t World::NextSlot() {
    static std::atomic<size_t> next = 0;
    return next++;
}

void World::ThrowMissingService(const char* type) {
    throw std::logic_error(fmt::format("The service {} has not been provided", type));
}

void World::Install(size_t slot, std::shared_ptr<void> service) {
    if (slot >= _services.size()) _services.resize(slot + 1);
    // A replaced service counts as the newest: with slots 0, 1, 2 installed in turn, replacing 0
    // gives the order 1, 2, 0.
    std::erase(_serviceOrder, slot);
    _serviceOrder.push_back(slot);
    const Scope scope(*this);
    std::exchange(_services[slot], std::move(service)).reset();
}

void World::RunPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::scoped_lock lock(_postLock);
        // The actions run without the lock, so one may call Post without a deadlock; what it posts
        // waits for the next frame.
        batch.swap(_posted);
    }
    for (auto& action : batch) Log::Guard("In a posted action", action);
}

void World::RunPhase(Phase phase) {
    Log::Guard("In a frame phase", [&] { On(phase).Raise(); });
}

void World::ResumeWaiting(WaitQueue queue) {
    // Those that start to wait meanwhile get their turn next time.
    Chain<Waiter>& waiting = Waiting(queue);
    Chain<Waiter> turn;
    while (Waiter* waiter = waiting.PopFront()) turn.PushBack(*waiter);

    while (Waiter* waiter = turn.PopFront()) {
        if (static_cast<Wait*>(waiter)->IsOver()) {
            // The waiter is unlinked by now and not touched afterwards: it lives in the
            // coroutine's frame, which may be gone once this returns.
            waiter->Resume();
        } else {
            waiting.PushBack(*waiter);
        }
    }
}

}  // namespace velkor
