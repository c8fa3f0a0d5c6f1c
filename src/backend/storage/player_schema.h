#pragma once

#include <string_view>

/// The players' database, as each version of the backend has shaped it.
namespace velkor::PlayerSchema {

/// Each entry takes the schema from the version before it to its own, which is its index + 1.
inline constexpr std::string_view Migrations[] = {
    R"(
    CREATE TABLE players (
        row INTEGER PRIMARY KEY,
        token_hash BLOB NOT NULL UNIQUE,
        recovery_hash BLOB UNIQUE,
        public_id TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        trophies INTEGER NOT NULL,
        soft INTEGER NOT NULL,
        hard INTEGER NOT NULL,
        races INTEGER NOT NULL,
        record TEXT NOT NULL);
    CREATE INDEX players_by_trophies ON players (trophies DESC, row);
    CREATE TABLE best_laps (
        player INTEGER NOT NULL REFERENCES players (row),
        track TEXT NOT NULL,
        car TEXT NOT NULL,
        seconds REAL NOT NULL,
        PRIMARY KEY (player, track, car));
    CREATE INDEX best_laps_by_time ON best_laps (track, car, seconds);
    CREATE INDEX best_laps_by_track ON best_laps (track, seconds);
    CREATE TABLE claims (
        kind TEXT NOT NULL,
        key TEXT NOT NULL,
        PRIMARY KEY (kind, key)) WITHOUT ROWID;
    )",
    R"(
    ALTER TABLE players ADD COLUMN flag TEXT NOT NULL DEFAULT '';
    ALTER TABLE players ADD COLUMN profile_image TEXT NOT NULL DEFAULT '';
    CREATE INDEX players_by_flag ON players (flag, trophies DESC, row);
    CREATE TABLE car_trophies (
        player INTEGER NOT NULL REFERENCES players (row),
        car TEXT NOT NULL,
        trophies INTEGER NOT NULL,
        power INTEGER NOT NULL,
        PRIMARY KEY (player, car));
    CREATE INDEX car_trophies_by_car ON car_trophies (car, trophies DESC, power DESC, player);
    )",
    // The billing orders leave the record for a table of their own, so that a record stays small however
    // much its player buys.
    R"(
    DROP TABLE claims;
    CREATE TABLE orders (
        player INTEGER NOT NULL REFERENCES players (row),
        order_id TEXT NOT NULL,
        PRIMARY KEY (player, order_id)) WITHOUT ROWID;
    INSERT OR IGNORE INTO orders (player, order_id)
        SELECT players.row, ids.value FROM players, json_each(players.record, '$.OrderIds') AS ids;
    UPDATE players SET record = json_remove(record, '$.OrderIds');
    )",
    // The time rankings show the level of the car each best lap was driven in.
    R"(
    ALTER TABLE car_trophies ADD COLUMN level INTEGER NOT NULL DEFAULT 0;
    )",
};

}  // namespace velkor::PlayerSchema
