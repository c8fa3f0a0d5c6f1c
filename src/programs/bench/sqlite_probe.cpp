#include "programs/bench/sqlite_probe.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "backend/storage/log_checkpointer.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "engine/io/files.h"
#include "engine/io/json_mapping.h"
#include "platform/system/child_process.h"
#include "programs/bench/measure.h"

namespace velkor::bench {

double Served::BatchSince(const Served& before) const {
    return static_cast<double>(answered - before.answered) /
           static_cast<double>(std::max<int64_t>(1, commits - before.commits));
}

Served AskServed(ChildProcess& backend, const std::filesystem::path& log) {
    constexpr std::string_view Marker = "Answered ";
    const auto lines = [&] {
        const std::string text = Files::Read(log);
        std::vector<size_t> found;
        for (size_t at = text.find(Marker); at != std::string::npos; at = text.find(Marker, at + 1))
            found.push_back(at);
        return std::pair(text, found);
    };
    const size_t before = lines().second.size();
    backend.Signal(SIGUSR1);
    const double deadline = WallSeconds() + 10.0;
    while (WallSeconds() < deadline) {
        const auto [text, found] = lines();
        Served served;
        if (found.size() > before && std::sscanf(text.c_str() + found.back(),
                                                 "Answered %ld requests in %ld commits, with %ld allocations",
                                                 &served.answered, &served.commits, &served.allocations) == 3)
            return served;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    throw std::runtime_error("The backend did not say what it has served");
}

double StoredRecordBytes(const std::filesystem::path& folder, int players) {
    PlayerStore store(folder);
    const int64_t last = store.PlayerCount();
    double bytes = 0.0;
    for (int64_t row = last; row > last - players; --row) {
        if (const auto stored = store.FindByRow(row))
            bytes += static_cast<double>(ToJsonText(stored->record).size());
    }
    return bytes / players;
}

SqliteProbe::SqliteProbe(const std::filesystem::path& folder, size_t recordBytes)
    : _record(recordBytes, 'x') {
    const auto file = folder / "probe.sqlite";
    _database = std::make_unique<SqliteDatabase>(file);
    PlayerStore::Configure(*_database);
    _database->Execute(
        "CREATE TABLE players (row INTEGER PRIMARY KEY, token_hash BLOB NOT NULL UNIQUE, record TEXT NOT "
        "NULL)");
    _checkpointer = std::make_unique<LogCheckpointer>(file);
}

SqliteProbe::~SqliteProbe() = default;

const std::string& SqliteProbe::NextRecord() {
    // A few bytes that change, as a player's do.
    const std::string stamp = fmt::format("{:016}", ++_written);
    _record.replace(0, std::min(stamp.size(), _record.size()), stamp, 0, _record.size());
    return _record;
}

template <class Write>
double SqliteProbe::Commit(int64_t rows, double batch, const Write& write) {
    SqliteStatement begin = _database->Prepare("BEGIN IMMEDIATE");
    SqliteStatement commit = _database->Prepare("COMMIT");
    const LogLimits limits;
    const double start = WallSeconds();
    double due = 0.0;
    for (int64_t row = 0; row < rows;) {
        // Batches of the average size, in whole rows.
        due += batch;
        const int64_t end = std::min(rows, std::max<int64_t>(row + 1, std::llround(due)));
        begin.Run();
        for (; row < end; ++row) write(row);
        commit.Run();
        _checkpointer->KeepShort(*_database, limits);
    }
    return static_cast<double>(rows) / (WallSeconds() - start);
}

double SqliteProbe::Insert(int64_t rows, double batch) {
    SqliteStatement insert = _database->Prepare("INSERT INTO players (token_hash, record) VALUES (?1, ?2)");
    std::string token(32, '\0');
    return Commit(rows, batch, [&](int64_t) {
        // Scattered over the index, as hashes are.
        const uint64_t key = static_cast<uint64_t>(_written) * 0x9e3779b97f4a7c15u;
        token.replace(0, sizeof key, reinterpret_cast<const char*>(&key), sizeof key);
        insert.BindBlob(1, token).Bind(2, std::string_view(NextRecord())).Run();
    });
}

double SqliteProbe::Rewrite(int64_t rows, int players, double batch) {
    SqliteStatement rewrite = _database->Prepare("UPDATE players SET record = ?2 WHERE row = ?1");
    const int64_t last = _database->QueryInteger("SELECT max(row) FROM players").value_or(0);
    return Commit(rows, batch, [&](int64_t row) {
        rewrite.Bind(1, last - row % players).Bind(2, std::string_view(NextRecord())).Run();
    });
}

}  // namespace velkor::bench
