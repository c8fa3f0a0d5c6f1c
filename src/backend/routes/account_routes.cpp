#include <exception>

#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/player/new_player.h"
#include "backend/player/secrets.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "metagame/economy/profile_rules.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/economy/store_schedule.h"
#include "metagame/replies/profile_response.h"

namespace velkor {
namespace {

/// At most as many files as the game has, and then some.
constexpr size_t MaxHashFiles = 64;
constexpr size_t MaxFileNameBytes = 64;

/// The races under way that the player's row keeps, and whether their fees are taken yet.
std::vector<RaceUnderWay> RacesUnderWay(const PlayerRecord& record) {
    std::vector<RaceUnderWay> races;
    for (const auto& [match, carId] : record.matchCars) {
        if (const std::optional<UniqueId> matchId = UniqueId::TryParse(match))
            races.push_back({*matchId, carId, !record.matchFees.contains(match)});
    }
    return races;
}

/// The player's record with the token that they signed in with, written straight from the record: a copy of
/// the record, and a `Json` of it on the way, would cost more than the rest of signing in. The token is the
/// sign-in's: the store keeps only its hash, with the player's row; so are the races under way.
std::string ProfileReply(LivePlayer& player, UniqueId token) {
    ProfileResponse reply{"200", "", {std::move(player.record.profile), token, RacesUnderWay(player.record)}};
    std::string text;
    std::exception_ptr failure;
    try {
        text = ToJsonText(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    player.record.profile = std::move(static_cast<ProfileRecord&>(reply.profile));
    if (failure) std::rethrow_exception(failure);
    return text;
}

std::shared_ptr<LivePlayer> NewPlayer(RouteContext& context, UniqueId token) {
    MetagameBackend& backend = context.Backend();
    PlayerRecord record =
        NewPlayerRecord(context.Catalogue(), UniqueId::Generate(), context.Now(), Service<Random>());
    auto player = std::make_shared<LivePlayer>(0, std::move(record));
    PlayerSummary summary = backend.Summarize(*player);
    player->row = context.Store().Insert(Secrets::HashToken(token), summary, player->record, &player->fields);
    player->stored = std::move(summary);
    return backend.Adopt(std::move(player));
}

Json Authenticate(RouteContext& context) {
    UniqueId token = context.Body().Id("PlayerID");
    std::shared_ptr<LivePlayer> player;
    if (token.IsEmpty()) {
        if (!context.Backend().MayMakePlayer(context.Session()))
            throw Refusal(Refusal::TooMany, "This address has made too many players of late");
        token = Secrets::NewToken();
        player = NewPlayer(context, token);
    } else if (context.Backend().TokenGuessesSpent(context.Session())) {
        throw Refusal(Refusal::TooMany, "This address has tried too many unknown tokens of late");
    } else if (auto stored = context.Store().FindByToken(Secrets::HashToken(token))) {
        player = context.Backend().Live(std::move(*stored));
    } else {
        context.Backend().GuessedWrongToken(context.Session());
        throw Refusal(Refusal::NotAuthenticated, "There is no player with that token");
    }

    DailyDeals& current = player->record.profile.dailyDeals;
    if (auto deals = StoreSchedule::RenewedDailyDeals(current, context.Catalogue(), context.Now(),
                                                      Service<Random>())) {
        context.WillChange(player);
        current = std::move(*deals);
    }
    context.Backend().BindSession(context.Session(), player);
    context.ReplyWithText(ProfileReply(*player, token));
    return Json();
}

/// The built-in files' hashes: the game has them already, so it downloads nothing.
Json MetagameHashes(RouteContext& context) {
    context.Player();
    const ConfigHashes builtIn = ConfigDatabase::BuiltInHashes();
    Json hashes = Json::Object();
    for (const Json& name : context.Body().Array("Files", MaxHashFiles).Items()) {
        if (!name.IsString() || name.AsString().size() > MaxFileNameBytes)
            BodyReader::Refuse("Files", "holds no names");
        if (const auto found = builtIn.find(name.AsString()); found != builtIn.end())
            hashes[found->first] = found->second;
    }
    return Json::Object({{"Hashes", std::move(hashes)}});
}

constexpr size_t MaxRecoveryCodeBytes = 64;

Json ChangeName(RouteContext& context) {
    std::string name = context.Body().Text("Name", ProfileRules::MaxLetters * 4);
    const UniqueId flag = context.Body().Id("FlagID");
    const UniqueId image = context.Body().Id("ProfileImageId");
    static const FieldSet written = FieldSet::Of(&ProfileRecord::name, &ProfileRecord::nameChosen,
                                                 &ProfileRecord::flagId, &ProfileRecord::profileImageId);
    const ActionOutcome renamed =
        ProfileRules::ChangeName(context.Profile(written), std::move(name), flag, image);
    if (!renamed.Done()) throw Refusal(Refusal::BadRequest, renamed.refusal->why);
    return Done();
}

Json PublicProfile(RouteContext& context) {
    const UniqueId publicId = context.Body().Id("publicId");
    if (!context.Backend().MayReadProfile(context.Player().row))
        throw Refusal(Refusal::TooMany, "Too many players' profiles looked up; try again later");
    const auto player = context.Backend().FindPlayer(publicId);
    if (!player) throw Refusal(Refusal::NotAllowed, "There is no such player");
    return ToJson(PublicProfileResponse::Of(player->record.profile));
}

/// A recovery code is good once: it moves the account to a new token, which the game then signs in with.
/// It is asked from a signed-in game, so a connection that has not signed in gets no guesses at codes, and
/// each account only a few. The sessions of the old token end at once: whoever held it holds nothing now.
Json RecoverAccount(RouteContext& context) {
    const LivePlayer& caller = context.Player();
    const std::string code = context.Body().Text("RecoverID", MaxRecoveryCodeBytes);
    if (!context.Backend().MayGuessRecoveryCode(context.Session(), caller))
        throw Refusal(Refusal::TooMany, "Too many recovery codes have been tried; try again later");
    const auto stored = context.Store().FindByRecovery(Secrets::HashRecoveryCode(code));
    if (!stored) throw Refusal(Refusal::NotAllowed, "That code recovers no account");
    const UniqueId token = Secrets::NewToken();
    context.Store().ReplaceToken(stored->row, Secrets::HashToken(token));
    context.Backend().EndSessions(stored->row, context.Session());
    return Json::Object({{"AccessToken", token.ToString()}});
}

Json EquipCar(RouteContext& context) {
    static const FieldSet written = FieldSet::Of(&ProfileRecord::activeCarId);
    Require(PurchaseRules::EquipCar(context.Profile(written), context.Body().Id("carId")));
    return Done();
}

}  // namespace

void AddAccountRoutes(RouteTable& routes) {
    routes.Add("metagame.playerHandler.authenticate", Authenticate);
    routes.Add("metagame.metagameHandler.metagameHashes", MetagameHashes);
    routes.Add("metagame.playerHandler.changeName", ChangeName);
    routes.Add("metagame.playerHandler.equipCar", EquipCar);
    routes.Add("metagame.playerHandler.publicProfile", PublicProfile);
    routes.Add("metagame.playerHandler.recoverAccount", RecoverAccount);
}

}  // namespace velkor
