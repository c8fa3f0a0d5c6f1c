#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "backend/player/player_record.h"
#include "backend/storage/stored_fields.h"
#include "engine/core/date_time.h"
#include "engine/io/json.h"
#include "foundation/unique_id.h"
#include "metagame/economy/action_outcome.h"
#include "metagame/economy/player_ledger.h"

namespace velkor {

class ConfigDatabase;
class MetagameBackend;
class PlayerBoards;
class PlayerStore;
struct LivePlayer;

/// Why the backend refuses a request: the code and words of the error frame. The words never quote the body.
struct Refusal : std::runtime_error {
    static constexpr std::string_view BadRequest = "400";
    static constexpr std::string_view NotAuthenticated = "401";
    static constexpr std::string_view Forbidden = "403";
    static constexpr std::string_view UnknownRoute = "404";
    static constexpr std::string_view NotAllowed = "409";
    static constexpr std::string_view TooMany = "429";

    Refusal(std::string_view code, const std::string& message) : std::runtime_error(message), code(code) {}

    std::string code;
};

/// What an action of the economy did; refuses, with the code that says why, one that the economy refused.
ActionOutcome Require(ActionOutcome outcome);

/// The reply of a route whose caller wants only to know that it succeeded. Most routes answer with it: it is
/// made in the room of one given back to `KeepDoneRoom` once written, when there is one.
Json Done();
/// Keeps a reply's room for the next `Done`, when it is one that `Done` gave and nothing has changed.
void KeepDoneRoom(Json&& reply);
/// Appends the text of a route's reply to `text`, and keeps its room as `KeepDoneRoom` does. The plain reply
/// of `Done` is copied from its text, written once: most requests are answered with it.
void WriteReply(Json&& reply, std::string& text);

/// Reads a request's body within bounds. Each getter refuses with "400", naming the key, for a value that is
/// absent, of the wrong kind or out of bounds.
class BodyReader {
public:
    static constexpr size_t MaxTextBytes = 256;

    explicit BodyReader(const Json& body) : _body(body) {}

    const Json& Whole() const { return _body; }
    bool Has(std::string_view key) const;
    UniqueId Id(std::string_view key) const;
    std::string Text(std::string_view key, size_t maxBytes = MaxTextBytes) const;
    int64_t Integer(std::string_view key, int64_t lowest, int64_t highest) const;
    double Number(std::string_view key, double lowest, double highest) const;
    const Json& Object(std::string_view key) const;
    const Json& Array(std::string_view key, size_t maxItems) const;

    [[noreturn]] static void Refuse(std::string_view key, std::string_view why);

private:
    const Json& Member(std::string_view key) const;

    const Json& _body;
};

/// What a route's handler works with. The player is the one that the connection authenticated as.
class RouteContext {
public:
    RouteContext(MetagameBackend& backend, uint64_t session, const Json& body);
    ~RouteContext();
    RouteContext(const RouteContext&) = delete;
    RouteContext& operator=(const RouteContext&) = delete;

    MetagameBackend& Backend() const { return _backend; }
    uint64_t Session() const { return _session; }
    const BodyReader& Body() const { return _body; }
    const ConfigDatabase& Catalogue() const;
    PlayerStore& Store() const;
    DateTime Now() const;

    /// The session's player, to read. Refuses with "401" before authenticate.
    LivePlayer& Player() const;
    /// The session's player's profile, to read alone: that stores nothing.
    const ProfileRecord& ReadProfile() const;
    /// The session's player, to change: its record, or its profile there for the economy's rules. Either is
    /// stored with this poll's commit, and taken back if the handler goes on to refuse.
    PlayerLedger Profile();
    PlayerRecord& Record();
    /// The same, for a handler that writes these fields of the record alone, and no other: the commit then
    /// compares and writes only those.
    PlayerLedger Profile(const FieldSet& named);
    PlayerRecord& Record(const FieldSet& named);
    /// For a player that the handler has made or found itself.
    void WillChange(const std::shared_ptr<LivePlayer>& player);

    /// Has the reply be what `read` gives, read from the leaderboards once this poll's changes are stored, on
    /// a thread of their own: it holds only what it was given. The reply keeps its place among the session's.
    /// Refuses with "401" before signing in, and "429" beyond the account's share of reads.
    void ReadBoards(std::function<std::string(PlayerBoards&)> read);
    /// Has the reply be this text rather than what the handler returns: for a large reply, written straight
    /// from its record without a `Json` on the way.
    void ReplyWithText(std::string text) { _replyText = std::move(text); }
    std::optional<std::string> TakeReplyText() { return std::exchange(_replyText, std::nullopt); }

    /// The handler's read of the boards, if it asked for one.
    std::function<std::string(PlayerBoards&)> TakeBoardRead() { return std::move(_boardRead); }

    /// Brings the records of the players changed up to date, once the handler has succeeded.
    void Finish();
    /// Puts back every player that the handler said it would change.
    void Undo();

private:
    MetagameBackend& _backend;
    uint64_t _session;
    BodyReader _body;
    std::function<std::string(PlayerBoards&)> _boardRead;
    std::optional<std::string> _replyText;
    std::shared_ptr<LivePlayer> ChangingPlayer(const FieldSet* named);
    void Join(const std::shared_ptr<LivePlayer>& player, const FieldSet* named);
    PlayerRecord& Record(const FieldSet* named);

    struct Changing {
        std::shared_ptr<LivePlayer> player;
        /// Whether the record was what its copy of the stored fields holds when the handler began (what the
        /// store holds, with the changes of this poll staged): a handler that writes in the record is then
        /// taken back from that copy.
        bool asStored = false;
        bool recordWritten = false;
        /// Else, once the handler writes in the record; apart, since a record is large and a handler that
        /// reads alone needs none.
        std::unique_ptr<PlayerRecord> before;
    };
    /// Kept from one request to the next for its room, in `SpareChanging` between them.
    std::vector<Changing> _before;
    static std::vector<Changing>& SpareChanging();
};

}  // namespace velkor
