/*
 * Gives a route's handler its checked body, its player and the catalogue, and notes what it
 * changes so that a request can be kept or taken back. Write access goes through `Record`,
 * `ChangingPlayer` and `Join`, which put the player in `_before` and tell the backend before the
 * handler writes. `Finish` then drops these notes, or `Undo` restores the records from them. Plain
 * replies and the room of `_before` are reused from one request to the next on the same thread.
 */
#include "backend/routes/route_context.h"

#include <fmt/format.h>

#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "engine/core/log.h"

namespace velkor {
namespace {

// The one pattern that replies are copied from and compared with; it must never be changed.
const Json& DoneReply() {
    static const Json done = Json::Object({{"Code", "200"}, {"Msg", ""}});
    return done;
}

/// A reply of `Done` that has been written, made again in its room, so that serving a request asks for no
/// memory.
thread_local Json spareDone;

}  // namespace

Json Done() {
    // The exchange leaves the spare empty, so a kept reply is given out once; the next call copies
    // the pattern unless another has been kept.
    if (spareDone.IsObject()) return std::exchange(spareDone, Json());
    return DoneReply();
}

void KeepDoneRoom(Json&& reply) {
    // The comparison matters because `Done` gives the spare out unchecked. At most one is kept,
    // and any other reply is left with the caller.
    if (!spareDone.IsObject() && reply.IsObject() && reply == DoneReply()) spareDone = std::move(reply);
}

void WriteReply(Json&& reply, std::string& text) {
    static const std::string doneText = [] {
        std::string written;
        DoneReply().DumpTo(written);
        return written;
    }();
    // A handler may have added to what `Done` gave it, so the whole value is compared before the
    // ready text stands in for it.
    if (!reply.IsObject() || reply != DoneReply()) {
        reply.DumpTo(text);
        return;
    }
    text += doneText;
    if (!spareDone.IsObject()) spareDone = std::move(reply);
}

ActionOutcome Require(ActionOutcome outcome) {
    if (!outcome.refusal) return outcome;
    // An outcome of kind `Unknown` becomes "400", and any other refusal "409".
    const bool unknown = outcome.refusal->kind == ActionRefusal::Kind::Unknown;
    throw Refusal(unknown ? Refusal::BadRequest : Refusal::NotAllowed, outcome.refusal->why);
}

void BodyReader::Refuse(std::string_view key, std::string_view why) {
    // For example, the key Time with "is out of range" reads: "Time" is out of range.
    throw Refusal(Refusal::BadRequest, fmt::format("\"{}\" {}", key, why));
}

// A null counts as absent, as it does in `Member`.
bool BodyReader::Has(std::string_view key) const {
    const Json* value = _body.Find(key);
    return value && !value->IsNull();
}

const Json& BodyReader::Member(std::string_view key) const {
    const Json* value = _body.Find(key);
    if (!value || value->IsNull()) Refuse(key, "is missing");
    return *value;
}

UniqueId BodyReader::Id(std::string_view key) const {
    const Json& value = Member(key);
    if (!value.IsString()) Refuse(key, "is not an id");
    const auto id = UniqueId::TryParse(value.AsString());
    // A text of more than 38 bytes is refused even if it parses.
    if (!id || value.AsString().size() > 38) Refuse(key, "is not an id");
    return *id;
}

std::string BodyReader::Text(std::string_view key, size_t maxBytes) const {
    const Json& value = Member(key);
    if (!value.IsString()) Refuse(key, "is not a text");
    // Counted in bytes, so letters outside ASCII use up more of the limit in UTF-8.
    if (value.AsString().size() > maxBytes) Refuse(key, "is too long");
    return value.AsString();
}

int64_t BodyReader::Integer(std::string_view key, int64_t lowest, int64_t highest) const {
    const Json& value = Member(key);
    if (!value.IsInteger()) Refuse(key, "is not an integer");
    const int64_t number = value.AsInt64();
    if (number < lowest || number > highest) Refuse(key, "is out of range");
    return number;
}

double BodyReader::Number(std::string_view key, double lowest, double highest) const {
    const Json& value = Member(key);
    if (!value.IsNumber()) Refuse(key, "is not a number");
    const double number = value.AsDouble();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. Both
    // ends are allowed.
    if (!(number >= lowest && number <= highest)) Refuse(key, "is out of range");
    return number;
}

const Json& BodyReader::Object(std::string_view key) const {
    const Json& value = Member(key);
    if (!value.IsObject()) Refuse(key, "is not an object");
    return value;
}

const Json& BodyReader::Array(std::string_view key, size_t maxItems) const {
    const Json& value = Member(key);
    if (!value.IsArray()) Refuse(key, "is not a list");
    if (value.Size() > maxItems) Refuse(key, "is too long");
    return value;
}

RouteContext::RouteContext(MetagameBackend& backend, uint64_t session, const Json& body)
    : _backend(backend), _session(session), _body(body) {
    // Takes the thread's spare room and leaves an empty list in its place.
    _before.swap(SpareChanging());
}

RouteContext::~RouteContext() {
    // Cleared first, since the spare outlives the request and would otherwise keep players and
    // record copies alive. The larger of the two rooms is kept.
    _before.clear();
    if (_before.capacity() > SpareChanging().capacity()) _before.swap(SpareChanging());
}

std::vector<RouteContext::Changing>& RouteContext::SpareChanging() {
    // The players changed by the last request, cleared: the next request's context is made in its room.
    thread_local std::vector<Changing> spare;
    return spare;
}

const ConfigDatabase& RouteContext::Catalogue() const {
    return _backend.Catalogue();
}

PlayerStore& RouteContext::Store() const {
    return _backend.Store();
}

DateTime RouteContext::Now() const {
    return _backend.Now();
}

void RouteContext::ReadBoards(std::function<std::string(PlayerBoards&)> read) {
    // Comes before the read is kept, so that a refusal leaves none set.
    _backend.AdmitBoardRead(Player().row);
    _boardRead = std::move(read);
}

LivePlayer& RouteContext::Player() const {
    LivePlayer* player = _backend.SessionPlayer(_session).get();
    // Looking a player up does not join it to `_before`, so a handler that writes must ask for
    // `Record` or `Profile`.
    if (!player) throw Refusal(Refusal::NotAuthenticated, "Authenticate first");
    return *player;
}

std::shared_ptr<LivePlayer> RouteContext::ChangingPlayer(const FieldSet* named) {
    auto player = _backend.SessionPlayer(_session);
    if (!player) throw Refusal(Refusal::NotAuthenticated, "Authenticate first");
    Join(player, named);
    return player;
}

const ProfileRecord& RouteContext::ReadProfile() const {
    return Player().record.profile;
}

PlayerLedger RouteContext::Profile() {
    return {Record().profile, Catalogue()};
}

PlayerLedger RouteContext::Profile(const FieldSet& named) {
    return {Record(named).profile, Catalogue()};
}

PlayerRecord& RouteContext::Record() {
    return Record(nullptr);
}

PlayerRecord& RouteContext::Record(const FieldSet& named) {
    return Record(&named);
}

PlayerRecord& RouteContext::Record(const FieldSet* named) {
    const auto player = ChangingPlayer(named);
    // `ChangingPlayer` has just joined the player, so the search always finds it.
    auto& changing = *std::ranges::find(_before, player, &Changing::player);
    // Copied at most once, before the handler gets the record: a later call must not replace the
    // copy with a half-changed record.
    if (!changing.asStored && !changing.before)
        changing.before = std::make_unique<PlayerRecord>(player->record);
    changing.recordWritten = true;
    return player->record;
}

void RouteContext::WillChange(const std::shared_ptr<LivePlayer>& player) {
    Join(player, nullptr);
}

void RouteContext::Join(const std::shared_ptr<LivePlayer>& player, const FieldSet* named) {
    // Only the first call for a player stages its record; staging again would take in this
    // handler's own writes, and `Undo` would go back to those.
    if (std::ranges::count(_before, player, &Changing::player) == 0) {
        // A player that nothing has changed since the last commit holds what the store holds; one changed
        // since has its changes staged beside it, so that this request is taken back to them without a copy.
        if (player->changed) player->fields.Stage(player->record);
        // `Known` is asked after the staging above, so that it speaks of the record as this
        // handler found it.
        _before.push_back({player, player->fields.Known(), false, nullptr});
    }
    // Told at each call, so that a handler that goes on to write the record unnamed has it compared whole.
    _backend.Changed(*player, named);
}

void RouteContext::Finish() {
    if (_backend.ChecksNamedFields()) {
        for (const Changing& changing : _before) {
            // Gives the name of a field written without being named, or an empty text. Throwing
            // here leaves `_before` filled, so that `Undo` can still restore the records.
            const std::string_view field = changing.player->fields.UnnamedWritten(changing.player->record);
            if (field.empty()) continue;
            Log::Error("A route wrote the field {} of the record, which it did not name", field);
            throw std::logic_error("A route wrote a field that it did not name");
        }
    }
    _before.clear();
}

void RouteContext::Undo() {
    for (Changing& changing : _before) {
        if (changing.before) {
            changing.player->record = std::move(*changing.before);
        } else if (changing.recordWritten) {
            // Written without a copy in `before`, so `asStored` was true and the stored fields
            // hold the record as the handler found it.
            changing.player->record = changing.player->fields.Record();
        }
    }
    // Cleared rather than taken, to keep its room.
    _before.clear();
}

}  // namespace velkor
