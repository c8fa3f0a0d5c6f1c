#include <numeric>

#include "backend/metagame_backend.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "engine/core/log.h"

namespace velkor {
namespace {

/// The texts of the replies sent, up to this size, are kept to write the next poll's in: most replies are
/// a few dozen bytes, and a poll's batch is written without asking for memory.
constexpr size_t SpareTextBytes = 1024;

}  // namespace

void MetagameBackend::Push(uint64_t session, std::string route, std::string body) {
    _pushes.push_back({session, std::move(route), std::move(body)});
}

void MetagameBackend::AfterCommit(std::function<void(bool committed)> action) {
    _afterCommit.push_back(std::move(action));
}

void MetagameBackend::Hold(bool committed) {
    Batch batch;
    if (!_spareBatches.empty()) {
        batch = std::move(_spareBatches.back());
        _spareBatches.pop_back();
    }
    // A failed commit's failures go out after the replies of the commits before it.
    batch.commit = _lastCommit;
    batch.committed = committed;
    // Swapped, so that each side keeps the other's room.
    batch.answers.swap(_answers);
    batch.pushes.swap(_pushes);
    batch.afterCommit.swap(_afterCommit);
    _unsynced.push_back(std::move(batch));
    // The polls that serve while these wait for their sync write their replies in the texts of those sent
    // before, however the requests fall among the batches: as many are kept as have waited at once.
    size_t waiting = 0;
    for (const Batch& held : _unsynced) waiting += held.answers.size();
    _mostRepliesWaiting = std::max(_mostRepliesWaiting, waiting);
}

void MetagameBackend::DeliverDurable() {
    if (_store->SyncFailed()) throw StorageError("The database's log could not be synced");
    size_t durable = 0;
    while (durable < _unsynced.size() && _store->IsDurable(_unsynced[durable].commit)) {
        Deliver(_unsynced[durable]);
        ++durable;
    }
    if (durable == 0) return;
    for (size_t at = 0; at < durable; ++at) _spareBatches.push_back(std::move(_unsynced[at]));
    _unsynced.erase(_unsynced.begin(), _unsynced.begin() + static_cast<ptrdiff_t>(durable));
    // Every reply and push of the batches goes out in one write to each connection; a board's reply that
    // comes later goes out with the next poll of the link, which `Poll` runs first.
    _server.Flush();
}

void MetagameBackend::Deliver(Batch& batch) {
    const bool committed = batch.committed;
    for (Answer& answer : batch.answers) {
        const uint64_t session = answer.request.session;
        if (!committed && (answer.reply || answer.boardRead))
            answer = {answer.request, answer.route, std::nullopt, {"500", "Internal server error"}, {}};
        if (answer.boardRead) {
            _boardReads->Start(
                session, std::move(answer.boardRead),
                [this, request = answer.request, route = answer.route](std::optional<std::string> reply) {
                    Answer read{request, route, std::move(reply), {"500", "Internal server error"}, {}};
                    Send(read);
                });
        } else if (_boardReads->Holds(session)) {
            const size_t bytes = answer.reply ? answer.reply->size() : answer.error.msg.size();
            HoldBehindReads(session, bytes, [this, answer = std::move(answer)]() mutable { Send(answer); });
        } else {
            Send(answer);
        }
    }
    for (Answer& answer : batch.answers) {
        if (answer.reply && answer.reply->capacity() <= SpareTextBytes &&
            _spareTexts.size() < _mostRepliesWaiting) {
            answer.reply->clear();
            _spareTexts.push_back(std::move(*answer.reply));
        }
    }
    // Cleared rather than taken, to keep their room for a later batch: nothing in here answers more.
    batch.answers.clear();
    for (auto& action : batch.afterCommit) {
        Log::Guard("An action after a commit failed", [&] { action(committed); });
    }
    batch.afterCommit.clear();
    for (PushMessage& push : batch.pushes) {
        if (!committed) continue;
        if (_boardReads->Holds(push.session)) {
            const uint64_t session = push.session;
            HoldBehindReads(session, push.route.size() + push.body.size(),
                            [this, push = std::move(push)]() mutable {
                                _server.Push(push.session, std::move(push.route), std::move(push.body));
                            });
        } else {
            _server.Push(push.session, std::move(push.route), std::move(push.body));
        }
    }
    batch.pushes.clear();
}

void MetagameBackend::HoldBehindReads(uint64_t session, size_t bytes, BoardReads::Send send) {
    // Each waiting message costs its closure too, so that a flood of small ones is bounded as well.
    constexpr size_t HeldCost = 256;
    if (!_boardReads->Hold(session, bytes + HeldCost, _now, std::move(send))) _server.Kick(session);
}

std::string MetagameBackend::SpareText() {
    if (_spareTexts.empty()) return {};
    std::string text = std::move(_spareTexts.back());
    _spareTexts.pop_back();
    return text;
}

void MetagameBackend::Send(Answer& answer) {
    try {
        if (answer.reply) {
            _server.Reply(answer.request, *answer.reply);
        } else {
            _server.Fail(answer.request, answer.error);
        }
    } catch (const std::length_error&) {
        Log::Error("The reply of {} is too large for a frame", answer.route);
        _server.Fail(answer.request, {"500", "Internal server error"});
    }
}

}  // namespace velkor
