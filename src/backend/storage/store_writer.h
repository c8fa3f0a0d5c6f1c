#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/storage/player_summary.h"

namespace velkor {

/// A new player that the store has numbered and not written yet.
struct PendingPlayer {
    int64_t row = 0;
    std::string tokenHash;
    PlayerSummary summary;
    std::string record;
};

/// The writer of a store in a file: it writes and commits the store's commits on a thread of its own, one
/// at a time, while the caller goes on. The caller stages its writes in a batch and commits it; while the
/// writer is busy that commit waits, and whatever is staged until the writer is free joins it, so that the
/// caller never waits for the writer and the writer always has the next commit at hand.
///
/// Every method but the write and `ended` is for the caller's thread alone.
class StoreWriter {
public:
    /// What a commit writes on the writer thread, with copies of its texts; two are kept, for their room.
    struct Batch {
        /// A player's own row; its summary holds no cars.
        struct Columns {
            int64_t row = 0;
            bool ranked = false;
            PlayerSummary summary;
        };
        /// A field's text, in `texts`.
        struct Field {
            int64_t row = 0;
            size_t field = 0;
            size_t at = 0;
            size_t size = 0;
        };
        struct Car {
            int64_t row = 0;
            PlayerSummary::Car car;
            UniqueId flag;
        };

        bool Empty() const { return used == 0 && fields.empty() && cars.empty() && inserts.empty(); }
        /// Keeps the room of every text and list.
        void Clear();
        Columns& NextColumns();

        std::vector<Columns> columns;  ///< the first `used`; the rest keep their names' room
        size_t used = 0;
        std::string texts;
        std::vector<Field> fields;
        std::vector<Car> cars;
        std::vector<PendingPlayer> inserts;
    };

    /// Writes and commits a batch, on the writer thread; false when the commit could not be made, after
    /// which nothing of it is stored.
    using Write = std::function<bool(Batch&)>;

    /// Runs on the writer thread after each batch, with whether it was made, and whether a commit waits for
    /// the writer now, which the caller hands over only once it has heard of the end: a caller that sees
    /// neither may not need to hear of it.
    using Ended = std::function<void(bool made, bool commitWaits)>;

    StoreWriter(Write write, Ended ended);
    /// Writes the batch handed over before it stops.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// What the next commit writes, beside its new players.
    Batch& Staging() { return *_staging; }

    /// Whether a commit waits for the writer, and takes what is staged.
    bool Waiting() const { return _waiting; }
    /// What is staged becomes the commit of that number, which waits until `HandOver`.
    void Wait(int64_t commit);
    /// Hands the writer the commit that waits, with the players of `pending`, once it is free; `pending` is
    /// left with the room of the batch before. False when none was handed.
    bool HandOver(std::vector<PendingPlayer>& pending);
    /// Waits until the writer has ended the batch under way, and then has none.
    void Settle();
    /// Whether the writer has ended every commit handed to it.
    bool Idle() const { return _finishedCommit.load() >= _handedCommit; }

    /// Whether the writer has ended that commit, made or not.
    bool HasEnded(int64_t commit) const { return _finishedCommit.load() >= commit; }
    /// Whether the writer could not make that commit, or `TakeBack` took it back before it was handed over.
    bool IsLost(int64_t commit) const;
    /// Whether the writer has ended a commit that it could not make, which `TakeBack` has not taken back.
    bool Lost() const;
    /// Settles the commit that could not be made and the one that waits, which then count as taken back, and
    /// empties what is staged.
    void TakeBack();
    /// Whether `TakeBack` took that commit back.
    bool TakenBack(int64_t commit) const;
    /// How many commits up to that one `TakeBack` took back.
    int64_t TakenBackUpTo(int64_t commit) const;

private:
    void Run();

    Write _write;
    Ended _ended;
    bool _waiting = false;
    /// `_waiting`, for the writer. It and `_finishedCommit` are each written by one thread and read by the
    /// other in the order that makes one of the two see the other's news: the writer that sees no commit
    /// waiting is seen to have ended by the caller that then makes one wait.
    std::atomic<bool> _commitWaits{false};
    int64_t _waitingCommit = 0;
    int64_t _handedCommit = 0;  ///< the last that the writer was given
    std::unique_ptr<Batch> _staging;
    std::unique_ptr<Batch> _writing;  ///< the writer's while `_busy`
    /// The commits that `TakeBack` took back, in order: those lost, and those that waited for the writer.
    std::vector<int64_t> _takenBack;

    std::mutex _mutex;
    std::condition_variable _wake;  ///< for the writer: a batch, or the end
    std::condition_variable _idle;  ///< for `Settle`
    bool _busy = false;             ///< under `_mutex`
    bool _stopping = false;
    int64_t _writingCommit = 0;               ///< the number of the batch the writer has
    std::atomic<int64_t> _finishedCommit{0};  ///< the last that the writer has ended; see `_commitWaits`
    std::atomic<int64_t> _lostCommit{0};      ///< the last that it could not make
    std::thread _thread;                      ///< last, so that it starts once the rest is there
};

}  // namespace velkor
