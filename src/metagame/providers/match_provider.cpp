/*
 * Runs the search for a match, whose result arrives as a push and not as the reply. FindMatch
 * stores a listener, and the subscriptions made in the constructor pass pushes to it until one
 * ends the search. Pushes about races already found go to events instead, which HeldRacePushes can
 * collect until someone takes them.
 */
#include "metagame/providers/match_provider.h"

#include "data/config_database.h"

namespace velkor {
namespace {

/// The server sends only the cars and their levels.
void CompleteDecks(MatchResponse& match, const ConfigDatabase& database) {
    for (MatchProfile& racer : match.matchProfiles) {
        MatchProfile::Deck& deck = racer.selectedDeck;
        // Checked before the power is worked out from the car. An unknown car turns the whole
        // match into a failure, which then ends the search like any other.
        if (!database.Cars().Get(deck.car.id)) {
            match.code = MatchResponse::Failed;
            match.msg = "Unknown car " + deck.car.id.ToString();
            return;
        }
        deck.abilities = MatchProfile::GetAbilities(database);
        deck.power = MatchProfile::GetPower(database, deck.car);
    }
}

}  // namespace

MatchProvider::MatchProvider(std::shared_ptr<IMetagameRequestHandler> handler,
                             std::shared_ptr<const ConfigDatabase> database)
    : AProvider(std::move(handler)) {
    // Holds the listener and event weakly, so that the subscription neither keeps them alive nor
    // touches them once the provider is gone.
    const auto onPush = [weak = std::weak_ptr(_listener), calledOff = std::weak_ptr(_calledOff),
                         database](MatchResponse match) {
        const auto stored = weak.lock();
        if (!stored) return;
        // A failure that names a match is about a race found earlier, so the current search keeps
        // its listener. This must come before CompleteDecks, which can mark a match that has an id
        // as failed; that one has to reach the listener.
        if (match.code == MatchResponse::Failed && !match.matchId.empty()) {
            const std::optional<UniqueId> race = UniqueId::TryParse(match.matchId);
            if (const auto event = calledOff.lock(); event && race)
                (*event)({*race, match.feeGivenBack, match.tourId});
            return;
        }
        if (match.code == MatchResponse::Found) CompleteDecks(match, *database);

        // Forgotten before the call, in which it may start a new search.
        const Listener listener =
            match.code == MatchResponse::StillSearching ? *stored : std::exchange(*stored, nullptr);
        if (listener) listener(match);
    };
    // A race found on ids that are not ids ends the search as one on ids that no catalogue knows does;
    // any other push that cannot be read leaves it going.
    const auto onUnreadable = [onPush](const std::string& json) {
        const std::optional<Json> push = Json::TryParse(json);
        const Json* code = push && push->IsObject() ? push->Find("Code") : nullptr;
        if (!code || !code->IsString() || code->AsString() != MatchResponse::Found) return;
        // Carries no match id, so onPush takes it as the end of the search and not as a race
        // called off.
        onPush(MatchResponse{.code = std::string(MatchResponse::Failed), .msg = "Unreadable match"});
    };
    Handler().Subscribe<MatchResponse>(MatchFoundPushRoute, onPush, onUnreadable);
    Handler().Subscribe<RaceFeeResponse>(RaceFeePushRoute,
                                         [raceFee = std::weak_ptr(_raceFee)](const RaceFeeResponse& race) {
                                             if (const auto event = raceFee.lock()) (*event)(race);
                                         });
}

// The listener is stored before the request goes out, so a push that outruns the reply is still
// heard. It replaces any earlier one.
Task<RequestError> MatchProvider::FindMatch(GameMode mode, Listener onReceive) const {
    *_listener = std::move(onReceive);
    return Handler().Request(FindMatchRoute, Json::Object({{"Mode", ToJson(mode)}}));
}

Task<RequestError> MatchProvider::CancelFindMatch() const {
    // A copy of the pointer, so that the provider may be destroyed while the reply is awaited.
    const auto listener = _listener;
    const RequestError error = co_await Handler().Request(CancelMatchmakingRoute, Json::Object());
    // A refused cancel leaves the search running, so its listener stays.
    if (!error) *listener = nullptr;
    co_return error;
}

HeldRacePushes::HeldRacePushes(const MatchProvider& match) {
    // Both handlers share the list and not this object, and append to it in the order told.
    _hearing += match.OnCalledOff().Subscribe(
        [told = _told](const MatchProvider::CalledOff& race) { told->emplace_back(race); });
    _hearing += match.OnRaceFee().Subscribe(
        [told = _told](const RaceFeeResponse& race) { told->emplace_back(race); });
}

std::vector<MatchProvider::RacePush> HeldRacePushes::Take() {
    // Stops listening first, so nothing lands in the emptied list. A second call returns an empty
    // one.
    _hearing.Clear();
    return std::exchange(*_told, {});
}

}  // namespace velkor
