#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/player/new_player.h"
#include "backend/player/secrets.h"
#include "backend/routes/route_context.h"
#include "backend/routes/routes.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

/// At most as many files as the game has, and then some.
constexpr size_t MaxHashFiles = 64;
constexpr size_t MaxFileNameBytes = 64;

Json ProfileReply(const LivePlayer& player, UniqueId token) {
    ProfileResponse reply{"200", "", player.record.profile};
    reply.profile.accessToken = token;
    return ToJson(reply);
}

std::shared_ptr<LivePlayer> NewPlayer(RouteContext& context, UniqueId token) {
    MetagameBackend& backend = context.Backend();
    PlayerRecord record =
        NewPlayerRecord(context.Catalogue(), UniqueId::Generate(), context.Now(), Service<Random>());
    LivePlayer draft{0, std::move(record)};
    const int64_t row =
        context.Store().Insert(Secrets::HashToken(token), backend.Summarize(draft), draft.record);
    return backend.Live({row, std::move(draft.record)});
}

Json Authenticate(RouteContext& context) {
    UniqueId token = context.Body().Id("PlayerID");
    std::shared_ptr<LivePlayer> player;
    if (token.IsEmpty()) {
        token = Secrets::NewToken();
        player = NewPlayer(context, token);
    } else if (auto stored = context.Store().FindByToken(Secrets::HashToken(token))) {
        player = context.Backend().Live(std::move(*stored));
    } else {
        throw Refusal(Refusal::NotAuthenticated, "There is no player with that token");
    }

    if (RenewDailyDeals(player->record.profile, context.Catalogue(), context.Now(), Service<Random>()))
        context.WillChange(player);
    context.Backend().BindSession(context.Session(), player);
    return ProfileReply(*player, token);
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

Json EquipCar(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carId");
    auto& profile = context.Player().record.profile;
    if (std::ranges::find(profile.cars, carId, &ProfileResponse::CarResponse::carId) == profile.cars.end())
        throw Refusal(Refusal::NotAllowed, "The player has no such car");
    context.ChangingPlayer().record.profile.activeCarId = carId;
    return Done();
}

}  // namespace

void AddAccountRoutes(RouteTable& routes) {
    routes.Add("metagame.playerHandler.authenticate", Authenticate);
    routes.Add("metagame.metagameHandler.metagameHashes", MetagameHashes);
    routes.Add("metagame.playerHandler.equipCar", EquipCar);
}

}  // namespace velkor
