/*
 * Drains the queue by a count fixed at the start, moving each action out before it runs so it may
 * change the queue.
 */
#include "platform/metagame_link/main_queue_dispatcher.h"

#include "engine/core/log.h"

namespace velkor::mirabo {

void MainQueueDispatcher::RunPending() {
    for (size_t due = _pending.size(); due > 0 && !_pending.empty(); --due) {
        const auto action = std::move(_pending.front());
        _pending.pop_front();
        Log::Guard(ActionFailure, action);
    }
}

}  // namespace velkor::mirabo
