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
    // Each board gets the keys it ranks by in a narrow table of its own, its country beside them, so that a
    // player's place is a count through one covering index and a board's size is a counter: no join to the
    // players' wide rows, no temporary tree. Triggers keep the countries and the counters in the transaction
    // that changes a player, whoever writes it.
    R"(
    ALTER TABLE car_trophies ADD COLUMN flag TEXT NOT NULL DEFAULT '';
    UPDATE car_trophies SET flag = (SELECT flag FROM players WHERE players.row = car_trophies.player);
    CREATE INDEX car_trophies_by_region ON car_trophies (car, flag, trophies DESC, power DESC, player);

    -- A player's best lap on a track in any car, and the car of the first lap that set it.
    CREATE TABLE track_bests (
        player INTEGER NOT NULL REFERENCES players (row),
        track TEXT NOT NULL,
        flag TEXT NOT NULL,
        seconds REAL NOT NULL,
        car TEXT NOT NULL,
        PRIMARY KEY (player, track)) WITHOUT ROWID;
    INSERT INTO track_bests (player, track, flag, seconds, car)
        SELECT laps.player, laps.track, players.flag, min(laps.seconds),
               (SELECT first.car FROM best_laps AS first
                WHERE first.player = laps.player AND first.track = laps.track
                ORDER BY first.seconds, first.rowid LIMIT 1)
        FROM best_laps AS laps JOIN players ON players.row = laps.player
        GROUP BY laps.player, laps.track;
    CREATE INDEX track_bests_by_time ON track_bests (track, seconds, player);
    CREATE INDEX track_bests_by_region ON track_bests (track, flag, seconds, player);
    DROP INDEX IF EXISTS best_laps_by_time;
    DROP INDEX IF EXISTS best_laps_by_track;

    -- How many entries each board has: board "trophies" (key ''), "cars" or "laps" (key a car or a track), in
    -- a country, or in the world for flag '*'.
    CREATE TABLE board_sizes (
        board TEXT NOT NULL,
        key TEXT NOT NULL,
        flag TEXT NOT NULL,
        entries INTEGER NOT NULL,
        PRIMARY KEY (board, key, flag)) WITHOUT ROWID;
    INSERT INTO board_sizes SELECT 'trophies', '', '*', count(*) FROM players;
    INSERT INTO board_sizes SELECT 'trophies', '', flag, count(*) FROM players GROUP BY flag;
    INSERT INTO board_sizes SELECT 'cars', car, '*', count(*) FROM car_trophies GROUP BY car;
    INSERT INTO board_sizes SELECT 'cars', car, flag, count(*) FROM car_trophies GROUP BY car, flag;
    INSERT INTO board_sizes SELECT 'laps', track, '*', count(*) FROM track_bests GROUP BY track;
    INSERT INTO board_sizes SELECT 'laps', track, flag, count(*) FROM track_bests GROUP BY track, flag;

    CREATE TRIGGER players_counted AFTER INSERT ON players BEGIN
        INSERT INTO board_sizes VALUES ('trophies', '', '*', 1), ('trophies', '', NEW.flag, 1)
            ON CONFLICT DO UPDATE SET entries = entries + 1;
    END;
    CREATE TRIGGER players_moved AFTER UPDATE OF flag ON players WHEN OLD.flag != NEW.flag BEGIN
        UPDATE board_sizes SET entries = entries - 1
            WHERE board = 'trophies' AND key = '' AND flag = OLD.flag;
        INSERT INTO board_sizes VALUES ('trophies', '', NEW.flag, 1)
            ON CONFLICT DO UPDATE SET entries = entries + 1;
        UPDATE car_trophies SET flag = NEW.flag WHERE player = NEW.row;
        UPDATE track_bests SET flag = NEW.flag WHERE player = NEW.row;
    END;
    CREATE TRIGGER car_trophies_counted AFTER INSERT ON car_trophies BEGIN
        INSERT INTO board_sizes VALUES ('cars', NEW.car, '*', 1), ('cars', NEW.car, NEW.flag, 1)
            ON CONFLICT DO UPDATE SET entries = entries + 1;
    END;
    CREATE TRIGGER car_trophies_moved AFTER UPDATE OF flag ON car_trophies WHEN OLD.flag != NEW.flag BEGIN
        UPDATE board_sizes SET entries = entries - 1 WHERE board = 'cars' AND key = OLD.car AND flag = OLD.flag;
        INSERT INTO board_sizes VALUES ('cars', NEW.car, NEW.flag, 1)
            ON CONFLICT DO UPDATE SET entries = entries + 1;
    END;
    CREATE TRIGGER track_bests_counted AFTER INSERT ON track_bests BEGIN
        INSERT INTO board_sizes VALUES ('laps', NEW.track, '*', 1), ('laps', NEW.track, NEW.flag, 1)
            ON CONFLICT DO UPDATE SET entries = entries + 1;
    END;
    CREATE TRIGGER track_bests_moved AFTER UPDATE OF flag ON track_bests WHEN OLD.flag != NEW.flag BEGIN
        UPDATE board_sizes SET entries = entries - 1
            WHERE board = 'laps' AND key = OLD.track AND flag = OLD.flag;
        INSERT INTO board_sizes VALUES ('laps', NEW.track, NEW.flag, 1)
            ON CONFLICT DO UPDATE SET entries = entries + 1;
    END;
    )",
    // Each race under way, with the race server that runs it and its players, so that a race whose server
    // has gone is settled even when the backend was not running to see it go.
    R"(
    CREATE TABLE races (
        match TEXT PRIMARY KEY,
        server TEXT NOT NULL,
        tour TEXT NOT NULL,
        players TEXT NOT NULL) WITHOUT ROWID;
    )",
    // A player's record leaves its column for a row for each of its fields, and one for each field of its
    // profile, so that a change rewrites the few that it touched, not the whole record.
    R"(
    CREATE TABLE player_fields (
        player INTEGER NOT NULL REFERENCES players (row),
        field TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY (player, field)) WITHOUT ROWID;
    INSERT INTO player_fields (player, field, value)
        SELECT players.row, fields.key, players.record -> fields.fullkey
        FROM players, json_each(players.record) AS fields WHERE fields.key != 'Profile';
    INSERT INTO player_fields (player, field, value)
        SELECT players.row, 'Profile.' || fields.key, players.record -> fields.fullkey
        FROM players, json_each(players.record, '$.Profile') AS fields;
    ALTER TABLE players DROP COLUMN record;
    )",
    // A new player's record is written whole in its row again, in the one statement that makes the player,
    // and the rows of its fields hold only those that changed since, which read over it.
    R"(
    ALTER TABLE players ADD COLUMN record TEXT;
    )",
    // The whole records move to a table of their own, so that the players' rows stay narrow for the changes
    // that rewrite them and the boards that read them.
    R"(
    CREATE TABLE player_records (
        player INTEGER PRIMARY KEY REFERENCES players (row),
        record TEXT NOT NULL);
    INSERT INTO player_records (player, record) SELECT row, record FROM players WHERE record IS NOT NULL;
    ALTER TABLE players DROP COLUMN record;
    )",
};

}  // namespace velkor::PlayerSchema
