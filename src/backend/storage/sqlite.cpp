/*
 * Wraps one SQLite connection and the prepared statements made on it, and turns the failures it
 * checks into `StorageError` with SQLite's own message. A statement is prepared once, then bound,
 * stepped and reset, as often as it is needed; columns may be read only while `Step` has just
 * returned true. The connection also watches its log's length after each commit, and copies the
 * log into the database only when `Checkpoint` is called.
 */
#include "backend/storage/sqlite.h"

#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

namespace velkor {
namespace {

/// How long a statement waits for a lock that another process holds, in ms. An operator's `-list` is the
/// only other user of the file.
constexpr int BusyTimeout = 5000;

// The message is that of the connection's latest call, so nothing else may use the connection
// between the failure and this.
[[noreturn]] void Throw(sqlite3* database, std::string_view doing) {
    throw StorageError(fmt::format("{}: {}", doing, sqlite3_errmsg(database)));
}

void Check(sqlite3* database, int result, std::string_view doing) {
    if (result != SQLITE_OK) Throw(database, doing);
}

}  // namespace

// The length is passed, so `sql` needs no terminating zero. Only the first statement in it is
// compiled. On failure SQLite leaves the handle null, so there is nothing to finalize.
SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : _database(database) {
    Check(database,
          sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr),
          "Cannot prepare a statement");
}

// The source keeps a null handle, which its destructor may finalize without effect.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(other._database), _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    Check(_database, sqlite3_bind_int64(_statement, index, value), "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    Check(_database, sqlite3_bind_double(_statement, index, value), "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // A null pointer would bind NULL rather than the empty text.
    const char* bytes = text.data() ? text.data() : "";
    Check(_database,
          sqlite3_bind_text64(_statement, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, UniqueId id) {
    const UniqueId::Text text = id.ToText();
    // `text` ends with this call, which is fine because that `Bind` has SQLite copy the bytes.
    return Bind(index, std::string_view(text.data(), text.size()));
}

// Copies nothing: the bytes must stay alive and unchanged until the parameter is bound again, or
// `Reset` or the destructor lets go of them.
SqliteStatement& SqliteStatement::BindStatic(int index, std::string_view text) {
    const char* bytes = text.data() ? text.data() : "";
    Check(_database, sqlite3_bind_text64(_statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8),
          "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
    Check(_database, sqlite3_bind_blob64(_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT),
          "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    Check(_database, sqlite3_bind_null(_statement, index), "Cannot bind a value");
    return *this;
}

int SqliteStatement::ParameterIndex(const char* name) const {
    return sqlite3_bind_parameter_index(_statement, name);
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // Copied before the reset, since the text belongs to the connection and later calls may
    // overwrite it.
    const std::string message = sqlite3_errmsg(_database);
    sqlite3_reset(_statement);
    throw StorageError("A statement failed: " + message);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

// `sqlite3_reset` alone keeps the bound values. Clearing them makes a parameter that is not bound
// again NULL, rather than what the last use left there.
void SqliteStatement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::Real(int column) const {
    return sqlite3_column_double(_statement, column);
}

std::string SqliteStatement::Text(int column) const {
    return std::string(TextView(column));
}

// The view lasts until the next step, reset or conversion of the column. NULL reads as empty text,
// so only `IsNull` tells them apart. The text is fetched before its size, as fetching may convert
// the value.
std::string_view SqliteStatement::TextView(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column)))
                : std::string_view();
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path) {
    const std::string name = path.empty() ? ":memory:" : path.string();
    // Without SQLite's mutex, callers must keep two threads from using the connection at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &_database, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and must be closed
        // here, as the destructor will not run.
        const std::string message = _database ? sqlite3_errmsg(_database) : "out of memory";
        sqlite3_close(_database);
        throw StorageError(fmt::format("Cannot open the database {}: {}", name, message));
    }
    sqlite3_busy_timeout(_database, BusyTimeout);
    sqlite3_extended_result_codes(_database, 1);
    // In place of the checkpoint that each commit would otherwise run once the log is long, before its caller
    // could answer anyone.
    sqlite3_wal_hook(
        _database,
        [](void* opened, sqlite3*, const char*, int pages) {
            auto* self = static_cast<SqliteDatabase*>(opened);
            // A log shorter than after the last commit has begun again: 900 pages and then 12
            // count one restart, and 40 after that none.
            self->_logRestarts += pages < self->_logPages;
            self->_logPages = pages;
            return SQLITE_OK;
        },
        this);
}

SqliteDatabase::~SqliteDatabase() {
    // Statements that outlive this object keep the connection open until the last is finalized.
    sqlite3_close_v2(_database);
}

void SqliteDatabase::Execute(std::string_view sql) {
    // `sqlite3_exec` needs a terminated string, which a view does not promise. It runs all the
    // statements in it.
    const std::string statements(sql);
    char* message = nullptr;
    if (sqlite3_exec(_database, statements.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown failure";
        sqlite3_free(message);
        throw StorageError("A statement failed: " + text);
    }
}

// Empty only when there is no row; a NULL in the first column gives 0.
std::optional<int64_t> SqliteDatabase::QueryInteger(std::string_view sql) {
    SqliteStatement statement = Prepare(sql);
    if (!statement.Step()) return std::nullopt;
    return statement.Integer(0);
}

int64_t SqliteDatabase::LastInsertedRow() const {
    return sqlite3_last_insert_rowid(_database);
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(_database);
}

bool SqliteDatabase::InTransaction() const {
    return sqlite3_get_autocommit(_database) == 0;
}

// Passive, so it waits for no reader or writer and may copy only part: 500 pages in the log with
// 420 copied leave 80 for a later call.
SqliteDatabase::CheckpointResult SqliteDatabase::Checkpoint() {
    CheckpointResult result;
    Check(_database,
          sqlite3_wal_checkpoint_v2(_database, nullptr, SQLITE_CHECKPOINT_PASSIVE, &result.logPages,
                                    &result.copied),
          "Cannot checkpoint the log");
    return result;
}

}  // namespace velkor
