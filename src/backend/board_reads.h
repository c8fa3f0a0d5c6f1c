#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "backend/player/rate_limit.h"
#include "platform/network/limit_warning.h"

namespace velkor {

class BoardReader;
class PlayerBoards;

/// The leaderboards' reads, away from the thread that serves: each account reads so many a second however
/// many sessions it signs in, the reader holds so many at once, and whatever a session is sent after a read
/// waits for that read, so that its replies keep their order. Times are in seconds on a steady clock.
class BoardReads {
public:
    struct Settings {
        double perMinute = 60.0;  ///< an account's reads once its burst is spent; 0 bounds nothing
        double burst = 10.0;
        size_t waiting = 64;  ///< reads that wait for the reader; one more is refused
        /// What one session may have waiting behind its reads, in bytes; beyond it, it is dropped.
        size_t heldBytes = 1 << 20;
    };

    /// Reads what it needs and gives the reply's text, on the reader's thread: it holds only what it was
    /// given.
    using Read = std::function<std::string(PlayerBoards&)>;
    /// Sends what a session is owed, once its turn has come.
    using Send = std::function<void()>;
    /// Sends a read's reply; none when it failed.
    using Reply = std::function<void(std::optional<std::string>)>;

    /// With no file, as for a database in memory, it reads at once on the caller's thread from `boards`,
    /// which must outlive it.
    BoardReads(Settings settings, const std::filesystem::path& file, PlayerBoards& boards);
    /// Lets a read under way finish; the replies still owed are dropped.
    ~BoardReads();

    /// Refuses with "429" a read beyond the signed-in account's share (by its row, so that signing in again
    /// costs its share nothing) or beyond what the reader holds.
    void Admit(int64_t account, double now);
    /// Reads, after the commit whose changes the read must see, and replies in the session's turn.
    void Start(uint64_t session, Read read, Reply reply);
    /// Whether what the session is sent now must wait behind a read.
    bool Holds(uint64_t session) const { return !_queues.empty() && _queues.contains(session); }
    /// Sends it, of about `bytes`, after the session's reads; false, with nothing kept for the session any
    /// more, when the session would hold more than it may: it asks far more than it waits to hear.
    [[nodiscard]] bool Hold(uint64_t session, size_t bytes, double now, Send send);
    /// Sends the reads that are done, and whatever waited behind them.
    void Poll();
    /// Waits for the reads under way, and sends them and what waited behind them.
    void Finish();
    /// Whether a read is under way.
    bool Reading() const { return !_reading.empty(); }
    void SessionClosed(uint64_t session);
    /// See `BoardReader::Hold`.
    void HoldReader(bool hold);

private:
    struct Outgoing {
        uint64_t ticket = 0;  ///< of a read still under way; 0 once it can go
        Send send;
        size_t bytes = 0;  ///< of what waits behind a read
    };
    struct Queue {
        std::deque<Outgoing> outgoing;
        size_t heldBytes = 0;  ///< of what waits behind its reads
    };
    [[noreturn]] void Refuse(LimitWarning& warning, double now);

    Settings _settings;
    PlayerBoards& _boards;
    std::unique_ptr<BoardReader> _reader;  ///< none for a database in memory
    RateLimit _accounts;
    LimitWarning _accountRefusing;
    LimitWarning _busy;
    LimitWarning _heldFull;
    /// Only of sessions that wait for a read.
    std::unordered_map<uint64_t, Queue> _queues;
    std::unordered_map<uint64_t, std::pair<uint64_t, Reply>> _reading;  ///< by ticket: the session, its reply
    uint64_t _lastTicket = 0;
    size_t _admitted = 0;  ///< in this poll, still to be started
};

}  // namespace velkor
