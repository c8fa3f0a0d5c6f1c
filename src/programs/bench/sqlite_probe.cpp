/*
 * Measures how fast SQLite alone commits the kind of rows a running backend writes, for comparison
 * with the backend's own rate. AskServed reads the backend's counters from its log, and the
 * difference of two readings gives the row counts and batch size to repeat. ReadStoredShape takes
 * sample values from the backend's database, and SqliteProbe writes rows like them to its own.
 * Insert goes before Rewrite, which changes players already there; both pass a row writer to
 * Commit, which holds the transactions and the clock.
 */
#include "programs/bench/sqlite_probe.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "backend/storage/log_checkpointer.h"
#include "backend/storage/player_schema.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "platform/system/child_process.h"
#include "programs/bench/measure.h"

namespace velkor::bench {

// A sync count of zero means a backend that syncs at each commit, so commits divide instead. 600
// more requests over 20 more syncs give 30; the floor of 1 avoids dividing by zero when nothing
// became durable between the readings.
double Served::BatchSince(const Served& before) const {
    const int64_t durable = syncs > 0 ? syncs - before.syncs : commits - before.commits;
    return static_cast<double>(answered - before.answered) /
           static_cast<double>(std::max<int64_t>(1, durable));
}

// longestSyncMs is not subtracted: it already covers just the time since the previous count. The
// braces follow the order of the members.
Served Served::Since(const Served& before) const {
    return {answered - before.answered, commits - before.commits, allocations - before.allocations,
            players - before.players,   fields - before.fields,   fieldBytes - before.fieldBytes,
            cars - before.cars,         syncs - before.syncs,     longestSyncMs};
}

// Counts the answers in the log ahead of the signal, since older ones stay there: with two
// present, it waits until a third shows up and reads the last.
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
        // Zeroed at each attempt: sscanf may read just the first three numbers, and a syncs left
        // at zero makes BatchSince go by commits.
        Served served;
        // A backend of before the rows were counted says only what it answered.
        if (found.size() > before &&
            std::sscanf(
                text.c_str() + found.back(),
                "Answered %ld requests in %ld commits, with %ld allocations on the serving and link threads; "
                "wrote %ld "
                "players' rows, %ld fields' rows of %ld bytes and %ld cars' rows; synced the log %ld times, "
                "the longest since the last count in %lf ms",
                &served.answered, &served.commits, &served.allocations, &served.players, &served.fields,
                &served.fieldBytes, &served.cars, &served.syncs, &served.longestSyncMs) >= 3)
            return served;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    throw std::runtime_error("The backend did not say what it has served");
}

StoredShape ReadStoredShape(const std::filesystem::path& folder, int players) {
    SqliteDatabase database(folder / PlayerStore::FileName);
    StoredShape shape;
    const int64_t last = database.QueryInteger("SELECT max(row) FROM players").value_or(0);
    SqliteStatement player =
        database.Prepare("SELECT name, flag, profile_image, soft, hard FROM players WHERE row = ?1");
    if (!player.Bind(1, last).Step()) throw std::runtime_error("The backend stored no player");
    shape = {
        player.Text(0), player.Text(1), player.Text(2), player.Integer(3), player.Integer(4), 0.0, {}, {}};
    // An SQLite statement stopped at a row holds its read transaction open until it is reset.
    player.Reset();
    // The bound is exclusive: with 1000 as the last row and 200 players, this averages players 801
    // to 1000.
    SqliteStatement record =
        database.Prepare("SELECT avg(length(record)) FROM player_records WHERE player > ?1");
    if (record.Bind(1, last - players).Step()) shape.recordBytes = record.Real(0);
    record.Reset();
    SqliteStatement cars = database.Prepare("SELECT car, power, level FROM car_trophies WHERE player = ?1");
    for (cars.Bind(1, last); cars.Step();)
        shape.cars.push_back({cars.Text(0), cars.Integer(1), cars.Integer(2)});
    cars.Reset();
    SqliteStatement fields = database.Prepare("SELECT DISTINCT field FROM player_fields ORDER BY field");
    while (fields.Step()) shape.fields.push_back(fields.Text(0));
    fields.Reset();
    return shape;
}

SqliteProbe::SqliteProbe(const std::filesystem::path& folder, StoredShape shape) : _shape(std::move(shape)) {
    const auto file = folder / "probe.sqlite";
    _database = std::make_unique<SqliteDatabase>(file);
    PlayerStore::Configure(*_database);
    // The store's own tables, indexes and triggers, made as the store makes them.
    for (const std::string_view step : PlayerSchema::Migrations) _database->Execute(step);
    // Rewrite picks field names by a remainder of this list's size, so the list must hold at least
    // one.
    if (_shape.fields.empty()) _shape.fields.push_back("Profile.Name");
    _checkpointer = std::make_unique<LogCheckpointer>(file);
}

// Defaulted here, where both classes behind the unique_ptr members are complete, as their deletion
// needs. The checkpointer is declared after the database and so goes first.
SqliteProbe::~SqliteProbe() = default;

// Returns a view of _text, which the next call overwrites, so a statement bound to it must run
// before then. For 20 bytes the first text is a quote, 0000000000000001, two x and a quote; below
// 2 bytes it is just the two quotes.
std::string_view SqliteProbe::NextText(size_t bytes) {
    // A few bytes that change, as a player's do, in a valid JSON text.
    _text.assign(std::max<size_t>(bytes, 2), 'x');
    _text.front() = _text.back() = '"';
    const std::string stamp = fmt::format("{:016}", ++_written);
    _text.replace(1, std::min(stamp.size(), _text.size() - 2), stamp, 0, _text.size() - 2);
    return _text;
}

// The callers prepare their row statements beforehand, so the clock covers the transactions, the
// rows and the checkpointer's calls. The writer gets row numbers from 0 and runs inside a
// transaction that is already open.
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
        // The running sum keeps rounding from piling up: a batch of 2.5 commits 3, 2 and 3 rows,
        // ending at 3, 5 and 8. At least one row goes into each commit, so a batch below 1 still
        // moves on, and the last commit stops at rows.
        const int64_t end = std::min(rows, std::max<int64_t>(row + 1, std::llround(due)));
        begin.Run();
        for (; row < end; ++row) write(row);
        commit.Run();
        _checkpointer->KeepShort(*_database, limits);
    }
    return static_cast<double>(rows) / (WallSeconds() - start);
}

double SqliteProbe::Insert(int64_t rows, double batch) {
    SqliteStatement player = _database->Prepare(
        "INSERT INTO players (token_hash, public_id, name, trophies, soft, hard, races, flag, profile_image) "
        "VALUES (?1, ?2, ?3, 0, ?4, ?5, 0, ?6, ?7)");
    SqliteStatement record =
        _database->Prepare("INSERT INTO player_records (player, record) VALUES (?1, ?2)");
    SqliteStatement car = _database->Prepare(
        "INSERT INTO car_trophies (player, car, trophies, power, level, flag) VALUES (?1, ?2, 0, ?3, ?4, "
        "?5)");
    std::array<uint8_t, 16> token;
    // The token, its hash and the public id are made anew for each player, within the measured
    // time; the name, flag and cars repeat the sample's.
    return Commit(rows, batch, [&](int64_t) {
        Crypto::FillRandom(token);
        const std::string hash = Crypto::Sha256({reinterpret_cast<const char*>(token.data()), token.size()});
        player.BindBlob(1, hash)
            .Bind(2, UniqueId::Generate())
            .Bind(3, std::string_view(_shape.name))
            .Bind(4, _shape.soft)
            .Bind(5, _shape.hard)
            .Bind(6, std::string_view(_shape.flag))
            .Bind(7, std::string_view(_shape.profileImage))
            .Run();
        // Read before the record is inserted, as that insert would replace the connection's last
        // row id.
        const int64_t row = _database->LastInsertedRow();
        record.Bind(1, row).BindStatic(2, NextText(static_cast<size_t>(_shape.recordBytes))).Run();
        for (const StoredShape::Car& each : _shape.cars) {
            car.Bind(1, row)
                .Bind(2, std::string_view(each.id))
                .Bind(3, each.power)
                .Bind(4, each.level)
                .Bind(5, std::string_view(_shape.flag))
                .Run();
        }
    });
}

// Spreads the backend's totals evenly over the changes. players must be above zero, since it
// divides, and those rows must exist: the two UPDATE statements change nothing where no row
// matches.
double SqliteProbe::Rewrite(int64_t changes, const Served& written, int players, double batch) {
    // As the store writes each: a field's row in place of the one before, the columns of a player's row that
    // no board ranks by, and a car's row.
    SqliteStatement field = _database->Prepare(
        "INSERT INTO player_fields (player, field, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (player, field) DO UPDATE SET value = excluded.value");
    SqliteStatement player = _database->Prepare(
        "UPDATE players SET name = ?2, soft = ?3, hard = ?4, races = 0, profile_image = ?5 WHERE row = ?1");
    SqliteStatement car = _database->Prepare(
        "UPDATE car_trophies SET trophies = ?3, power = ?4, level = ?5 WHERE player = ?1 AND car = ?2");
    const int64_t last = _database->QueryInteger("SELECT max(row) FROM players").value_or(0);
    const double count = static_cast<double>(std::max<int64_t>(1, changes));
    const double fieldsEach = static_cast<double>(written.fields) / count;
    const auto fieldBytes = static_cast<size_t>(static_cast<double>(written.fieldBytes) /
                                                static_cast<double>(std::max<int64_t>(1, written.fields)));
    const double playersEach = static_cast<double>(written.players) / count;
    const double carsEach = static_cast<double>(written.cars) / count;
    // What is due after each change, in whole rows.
    double fieldsDue = 0.0, playersDue = 0.0, carsDue = 0.0;
    int64_t fieldsDone = 0, playersDone = 0, carsDone = 0;
    return Commit(changes, batch, [&](int64_t change) {
        // With 1000 as the last row and 200 players, change 0 goes to row 1000, change 199 to 801
        // and change 200 to 1000 again.
        const int64_t row = last - change % players;
        // The fraction carries over between changes: 300 field rows in 200 changes are 1.5 each,
        // so the first four changes write 2, 1, 2 and 1. fieldsDone carries over too, which takes
        // the field names in turn.
        for (fieldsDue += fieldsEach; fieldsDone < std::llround(fieldsDue); ++fieldsDone) {
            const std::string& name = _shape.fields[static_cast<size_t>(fieldsDone) % _shape.fields.size()];
            field.Bind(1, row).Bind(2, std::string_view(name)).BindStatic(3, NextText(fieldBytes)).Run();
        }
        for (playersDue += playersEach; playersDone < std::llround(playersDue); ++playersDone) {
            player.Bind(1, row)
                .Bind(2, std::string_view(NextText(_shape.name.size())))
                .Bind(3, _shape.soft)
                .Bind(4, _shape.hard)
                .Bind(5, std::string_view(_shape.profileImage))
                .Run();
        }
        // A sample without cars must end the loop here, as the body divides by the size of the
        // list.
        for (carsDue += carsEach; carsDone < std::llround(carsDue) && !_shape.cars.empty(); ++carsDone) {
            const StoredShape::Car& each = _shape.cars[static_cast<size_t>(carsDone) % _shape.cars.size()];
            car.Bind(1, row)
                .Bind(2, std::string_view(each.id))
                .Bind(3, carsDone % 7)
                .Bind(4, each.power + carsDone % 3)
                .Bind(5, each.level)
                .Run();
        }
    });
}

}  // namespace velkor::bench
