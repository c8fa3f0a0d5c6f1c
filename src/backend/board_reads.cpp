/*
 * Runs leaderboard reads on a reader and puts their replies back in each session's order. `Admit`
 * counts a read, `Start` posts it under a ticket and queues a place for its reply, `Hold` queues
 * what must follow, and `Poll` sends from the front of the queue up to the first read still under
 * way. With no reader, `Start` reads and replies before it returns.
 */
#include "backend/board_reads.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "backend/routes/route_context.h"
#include "backend/storage/board_reader.h"
#include "engine/core/log.h"

namespace velkor {
namespace {

constexpr double MinutesPerHour = 60.0;

}  // namespace

BoardReads::BoardReads(Settings settings, const std::filesystem::path& file, PlayerBoards& boards)
    : _settings(settings),
      _boards(boards),
      _accounts({.burst = settings.perMinute > 0.0 ? settings.burst : 0.0,
                 .perHour = settings.perMinute * MinutesPerHour}),
      _accountRefusing(
          fmt::format("An account reads the leaderboards more often than it may "
                      "(boardReads.perMinute {}, -board-reads; boardReads.burst {}); it reads more "
                      "only at that pace",
                      settings.perMinute, settings.burst)),
      _busy(fmt::format("The leaderboards' reader is behind (boardReads.waiting {}); reads are refused until "
                        "it catches up",
                        settings.waiting)),
      _heldFull(fmt::format("A session asks far more than it waits to hear while it reads a board "
                            "(boardReads.heldBytes {}); it is dropped",
                            settings.heldBytes)) {
    if (!file.empty()) _reader = std::make_unique<BoardReader>(file);
}

// Defined here, where `BoardReader` is a complete type, as its `unique_ptr` needs.
BoardReads::~BoardReads() = default;

void BoardReads::Admit(int64_t account, double now) {
    // Reads admitted but not yet posted count too: with `waiting` 64, 60 unfinished and 4 admitted
    // refuse the next. Asked before the account's limit, so that a busy reader costs the account
    // nothing.
    if (_reader && _reader->Unfinished() + _admitted >= _settings.waiting) Refuse(_busy, now);
    if (!_accounts.Take(std::to_string(account), now)) Refuse(_accountRefusing, now);
    ++_admitted;
}

void BoardReads::Refuse(LimitWarning& warning, double now) {
    warning.Refused(now);
    throw Refusal(Refusal::TooMany, "Too many leaderboard reads; try again later");
}

void BoardReads::Start(uint64_t session, Read read, Reply reply) {
    if (!_reader) {
        std::optional<std::string> text;
        Log::Guard("Cannot read a board", [&] { text = read(_boards); });
        return reply(std::move(text));
    }
    // Tickets start at 1, since 0 marks an entry that can go.
    const uint64_t ticket = ++_lastTicket;
    _reader->Post(ticket, std::move(read));
    _reading.emplace(ticket, std::pair{session, std::move(reply)});
    _queues[session].outgoing.push_back({ticket, {}});
}

bool BoardReads::Hold(uint64_t session, size_t bytes, double now, Send send) {
    Queue& queue = _queues[session];
    queue.heldBytes += bytes;
    // Exactly `heldBytes` still fits. Beyond it the whole queue goes, replies to reads included;
    // their tickets stay in `_reading` until `Poll` finds no queue for them.
    if (queue.heldBytes > _settings.heldBytes) {
        _heldFull.Refused(now);
        _queues.erase(session);
        return false;
    }
    queue.outgoing.push_back({0, std::move(send), bytes});
    return true;
}

void BoardReads::Poll() {
    // The count covers one poll's admissions, so it starts again here, with or without a reader.
    _admitted = 0;
    if (!_reader) return;
    for (BoardReader::Finished& finished : _reader->TakeFinished()) {
        const auto reading = _reading.find(finished.ticket);
        if (reading == _reading.end()) continue;
        auto [session, reply] = std::move(reading->second);
        _reading.erase(reading);
        const auto queue = _queues.find(session);
        if (queue == _queues.end()) continue;  // the session has closed
        std::deque<Outgoing>& outgoing = queue->second.outgoing;
        const auto own = std::ranges::find(outgoing, finished.ticket, &Outgoing::ticket);
        // The queue may be a newer one, begun after the read's own was erased.
        if (own == outgoing.end()) continue;
        // The reply takes the place its read held: if tickets 7 and 8 wait and 8 finishes first,
        // it stays behind 7, and both go once 7 is done.
        own->ticket = 0;
        own->send = [reply = std::move(reply), text = std::move(finished.reply)]() mutable {
            reply(std::move(text));
        };
        while (!outgoing.empty() && outgoing.front().ticket == 0) {
            const Send send = std::move(outgoing.front().send);
            queue->second.heldBytes -= outgoing.front().bytes;
            outgoing.pop_front();
            send();
        }
        // An empty queue must go, or `Holds` would keep making the session's messages wait with no
        // read to release them.
        if (outgoing.empty()) _queues.erase(queue);
    }
}

void BoardReads::Finish() {
    while (Reading()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Poll();
    }
}

void BoardReads::HoldReader(bool hold) {
    if (_reader) _reader->Hold(hold);
}

void BoardReads::SessionClosed(uint64_t session) {
    _queues.erase(session);
}

}  // namespace velkor
