/*
 * Carries a coroutine from its frame's attachment to its end. `Resume` runs the frame until it
 * suspends, then acts on a stop that came meanwhile. `Finish` marks it done and destroys the frame
 * before the waiters go on, first come first.
 */
#include "engine/core/coroutine.h"

#include <utility>

#include "engine/core/log.h"

namespace velkor {
namespace {

thread_local CoroutineGroup* currentGroup = nullptr;

}  // namespace

void Waiter::Resume() {
    _coroutine->Resume();
}

Coroutine::~Coroutine() {
    if (_exception && !_failureSeen) Log::Exception("Unhandled exception in a coroutine", _exception);
}

void Coroutine::Attach(std::coroutine_handle<> frame) {
    _frame = frame;
    if (currentGroup) currentGroup->_members.PushBack(*this);
}

void Coroutine::Resume() {
    if (!_frame) return;
    // Running the frame may drop the last outside reference to this object, and the members are
    // still used afterwards.
    const auto self = shared_from_this();
    _running = true;
    _frame.resume();
    _running = false;
    if (_stopping) Stop();
}

void Coroutine::Stop() {
    _stopping = true;
    if (!_running && !_done) Finish();
}

void Coroutine::Discard() {
    const auto self = shared_from_this();
    Unlink();
    // Cleared before the destruction, so a `Resume` from a destructor in the frame finds nothing
    // to run.
    if (auto frame = std::exchange(_frame, nullptr)) frame.destroy();
}

void Coroutine::Finish() {
    const auto self = shared_from_this();
    _done = true;
    Discard();
    while (Waiter* waiter = _waiters.PopFront()) waiter->Resume();
}

void Coroutine::RethrowFailure() {
    _failureSeen = true;
    if (_exception) std::rethrow_exception(_exception);
}

void CoroutineGroup::SetCurrent(CoroutineGroup* group) {
    currentGroup = group;
}

void CoroutineGroup::DiscardAll() {
    while (Coroutine* member = _members.PopFront()) member->Discard();
}

}  // namespace velkor
