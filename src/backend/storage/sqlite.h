#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/unique_id.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velkor {

/// What SQLite reported, with its own words; they never quote a bound value.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement. Values are bound by position, from 1, and columns are read from 0.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    ~SqliteStatement();

    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, double value);
    /// The text is copied, so it need not outlive the call.
    SqliteStatement& Bind(int index, std::string_view text);
    /// As its text.
    SqliteStatement& Bind(int index, UniqueId id);
    /// The text is not copied: it must stay as it is until the statement is reset.
    SqliteStatement& BindStatic(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, std::string_view bytes);
    SqliteStatement& BindNull(int index);
    /// The index of the parameter of that name, such as ":key", or 0 when the statement has none.
    int ParameterIndex(const char* name) const;

    /// True while a row is there to read. Throws `StorageError` on a failure, a broken constraint included.
    bool Step();
    /// Steps through to the end and makes the statement ready for new values.
    void Run();
    void Reset();

    int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    /// Valid until the next step or reset.
    std::string_view TextView(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

/// A database file, or one in memory, for one thread at a time.
class SqliteDatabase {
public:
    /// An empty path opens a private database in memory. Throws `StorageError`.
    explicit SqliteDatabase(const std::filesystem::path& path);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    /// Runs statements that bind nothing.
    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql) { return {_database, sql}; }

    /// The single integer that a query gives, if it gives a row.
    std::optional<int64_t> QueryInteger(std::string_view sql);

    int64_t LastInsertedRow() const;
    /// Rows that the last statement inserted, changed or deleted.
    int Changes() const;
    bool InTransaction() const;

    /// Pages in the write-ahead log since it last began again, as of this connection's last commit. Nothing
    /// checkpoints the log by itself: `Checkpoint` does, when its caller has the time.
    int LogPages() const { return _logPages; }
    /// How often this connection's commits have found the log begun again, which a commit does once a
    /// checkpoint has copied all of it.
    int64_t LogRestarts() const { return _logRestarts; }

    /// What a checkpoint found, in pages.
    struct CheckpointResult {
        int logPages = 0;  ///< in the log
        int copied = 0;    ///< of those, now in the database too
    };
    /// Copies what it can of the log into the database without waiting for anyone; throws `StorageError`.
    CheckpointResult Checkpoint();

private:
    sqlite3* _database = nullptr;
    int _logPages = 0;
    int64_t _logRestarts = 0;
};

}  // namespace velkor
