/*
 * Kills the backend program with SIGKILL again and again while clients keep requests in flight,
 * and checks after each new start that the profiles it serves fit the answers the clients had
 * received. ChangingPlayer makes the requests and keeps each one's outcome; from that list it
 * replays which profiles may be found. Shop supplies the ids and prices to both the requests and
 * the replay, and Shown cuts a profile down to the values compared. The replay follows the order
 * of sending, so a request must be entered in the list before its answer can arrive.
 */
#include <csignal>

#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "engine/core/ordered_map.h"
#include "engine/core/random.h"
#include "engine/io/json_mapping.h"
#include "metagame/replies/profile_response.h"
#include "tests/backend/backend_process.h"

namespace velkor {
namespace {

/// What a player's stream of changes shows in the profile it signs in with.
struct Shown {
    std::string name;
    int hard = 0;
    int chests = 0;  ///< pending
    int master = 0;  ///< the starter car's level, of its master part

    static Shown Of(const Json& reply, UniqueId hardCurrency) {
        const PlayerRecord record{.profile = FromJson<ProfileRecord>(reply.At("Profile"))};
        const auto& profile = record.profile;
        const auto car =
            std::ranges::find(profile.cars, profile.activeCarId, &ProfileResponse::CarResponse::carId);
        // An active car that is not in the list, or one without a master part, reads as level 0
        // instead of failing here; the comparison with the allowed profiles then shows the
        // difference.
        const int* master =
            car == profile.cars.end() ? nullptr : FindValue(car->parts, CarPartIdentifier::master);
        return {profile.name.value_or(""), UserWallet::AmountIn(profile.wallet.currencies, hardCurrency),
                static_cast<int>(profile.pendingChests.size()), master ? *master : 0};
    }
    bool operator==(const Shown&) const = default;
};

/// The prices and products that the stream of changes uses, from the catalogue that the server sells by.
struct Shop {
    // One pass over the catalogue, in which the first fitting chest pack and the first fitting
    // coin pack win.
    explicit Shop(const ConfigDatabase& catalogue) : hard(catalogue.HardCurrencyData()->id) {
        for (const auto& pack : catalogue.Packs()) {
            const auto& config = *pack->config;
            // Read before the filter below, which lets through only packs with a price in hard
            // currency.
            if (config.buyInfo.productSku == Gems) gems = config.rewards.at(0).amount;
            // One reward and a hard currency price make the effect of a purchase fully known,
            // which the replay in Allowed depends on.
            if (config.rewards.size() != 1 || !config.buyInfo.currencyCost.contains(hard)) continue;
            if (!chestPack && config.rewards[0].type == RewardType::Gacha) {
                chestPack = pack->id;
                chest = config.rewards[0].id;
                chestPrice = config.buyInfo.currencyCost.at(hard);
            }
            if (!coinPack && config.rewards[0].type == RewardType::Soft) {
                coinPack = pack->id;
                coinPrice = config.buyInfo.currencyCost.at(hard);
            }
        }
    }

    static constexpr std::string_view Gems = "velkor.gems_1";
    UniqueId hard;
    int gems = 0;  ///< what the billing product gives
    // Request dereferences both packs unchecked, so the test asserts that they were found before
    // it sends anything.
    std::optional<UniqueId> chestPack;
    UniqueId chest;
    int chestPrice = 0;
    std::optional<UniqueId> coinPack;  ///< for the upgrades
    int coinPrice = 0;
};

/// A player that keeps changing itself in turn by every kind of request below, and what the server answered.
/// A refused request changes nothing, and one unanswered when the server died may or may not have been
/// stored.
struct ChangingPlayer {
    // The order is the order of sending: gems come in before the two purchases that spend them,
    // and a chest is bought before one is opened.
    enum class Kind { Rename, SetContext, BillingPurchase, BuyChest, OpenChest, BuyCoins, Upgrade };
    // Must equal the number of kinds, because Next casts a remainder of it straight to Kind.
    static constexpr int Kinds = 7;
    struct Sent {
        Kind kind;
        // False for a refused request. Allowed treats the three states differently, so none must
        // not be read as false.
        std::optional<bool> stored;  ///< none while unanswered
    };

    UniqueId token;
    UniqueId publicId;
    UniqueId car;  ///< the starter car, which rises level by level
    Shown first;
    // In order of sending. A request's index here also gives its kind, its new name and its order
    // id.
    std::vector<Sent> sent;

    // A different name for each request, so that the name found tells which rename was stored
    // last: request 14 asks for "Lap 000014".
    static std::string NameOf(size_t at) { return fmt::format("Lap {:06}", at); }

    // With nine sent, 9 % 7 is 2, so the tenth request is a BillingPurchase.
    Kind Next() const { return static_cast<Kind>(sent.size() % Kinds); }
    // Builds the next request without recording it; the caller adds it to the list afterwards. The
    // orders prefix keeps order ids apart between players, whose indices all start at 0.
    std::pair<std::string, Json> Request(const Shop& shop, std::string_view orders) const {
        const size_t at = sent.size();
        switch (Next()) {
            case Kind::Rename:
                return {"playerHandler.changeName",
                        Json::Object({{"Name", NameOf(at)},
                                      {"FlagID", "b7dc3108-d58e-5448-8bf4-2a021f43049b"},
                                      {"ProfileImageId", "132f6dfb-0fc4-e40a-7a4a-e54102f2201d"}})};
            case Kind::SetContext:
                return {"shopHandler.setPurchaseContext",
                        Json::Object({{"purchaseContext", "Default"}, {"productSku", Shop::Gems}})};
            case Kind::BillingPurchase:
                return {"shopHandler.reportBillingPurchase",
                        Json::Object({{"PlayerId", publicId.ToString()},
                                      {"ProductSku", Shop::Gems},
                                      {"OrderId", fmt::format("{}-{}", orders, at)}})};
            case Kind::BuyChest:
                return {"shopHandler.purchaseNonIAP", Json::Object({{"PackId", shop.chestPack->ToString()}})};
            case Kind::OpenChest:
                return {"chestHandler.openChest", Json::Object({{"chestID", shop.chest.ToString()}})};
            case Kind::BuyCoins:
                return {"shopHandler.purchaseNonIAP", Json::Object({{"PackId", shop.coinPack->ToString()}})};
            case Kind::Upgrade: break;
        }
        return {"carHandler.upgradeCarPart",
                Json::Object({{"carID", car.ToString()}, {"carPart", "master"}})};
    }

    /// Every profile that the answers allow: each unanswered request stored or not.
    std::vector<Shown> Allowed(const Shop& shop) const {
        // Starts from the profile at sign-up and carries a set of candidates through the requests.
        // A stored request moves each candidate on, a refused one leaves it, and an unanswered one
        // keeps both, doubling the set: four unanswered requests give 16 entries, some perhaps
        // equal.
        std::vector<Shown> allowed{first};
        for (size_t at = 0; at < sent.size(); ++at) {
            std::vector<Shown> next;
            for (const Shown& before : allowed) {
                // The unchanged candidate goes in first, so the front of the result is the profile
                // with acknowledged changes alone. The test's failure message relies on that.
                if (sent[at].stored != true) next.push_back(before);
                // True only for a recorded refusal; an empty optional does not equal false, so an
                // unanswered request goes on to be applied as well.
                if (sent[at].stored == false) continue;
                Shown after = before;
                switch (sent[at].kind) {
                    case Kind::Rename: after.name = NameOf(at); break;
                    case Kind::SetContext: break;
                    case Kind::BillingPurchase: after.hard += shop.gems; break;
                    case Kind::BuyChest:
                        after.hard -= shop.chestPrice;
                        ++after.chests;
                        break;
                    case Kind::OpenChest: --after.chests; break;
                    // The coins themselves are not part of Shown, so only the price is followed.
                    case Kind::BuyCoins: after.hard -= shop.coinPrice; break;
                    case Kind::Upgrade: ++after.master; break;
                }
                next.push_back(after);
            }
            allowed = std::move(next);
        }
        return allowed;
    }

    int Stored(Kind kind) const {
        return static_cast<int>(std::ranges::count_if(
            sent, [&](const Sent& request) { return request.kind == kind && request.stored == true; }));
    }
};

std::string Describe(const Shown& shown) {
    return fmt::format("{}, {} hard, {} chests, level {}", shown.name, shown.hard, shown.chests,
                       shown.master);
}

TEST_F(BackendProgramTest, KilledAtRandomMomentsItLosesNoAcknowledgedWriteAndAlwaysOpensAgain) {
    constexpr int Kills = 20;
    constexpr int Links = 3;
    constexpr int InFlight = 4;
    const Shop shop(*ConfigDatabase::BuiltIn());
    ASSERT_TRUE(shop.chestPack && shop.coinPack);
    // Each round of seven requests then earns more gems than it spends.
    ASSERT_GT(shop.gems, shop.chestPrice + shop.coinPrice)
        << "so that no purchase is refused for want of gems";
    // A fixed seed repeats the same series of frame counts in each run, though the moment within
    // the server's work still varies with real time.
    Random random(20261229);
    // Grows by three players with each kill, so the start after the fifth checks 15 of them.
    std::vector<ChangingPlayer> everyone;

    for (int kill = 0; kill < Kills; ++kill) {
        auto backend = Start();
        // Every player made before is there, with all it was told was stored, and perhaps some of what was
        // still unanswered.
        for (const ChangingPlayer& player : everyone) {
            LinkCaller check(*this, backend->Port());
            const Shown shown = Shown::Of(check.Authenticate(player.token), shop.hard);
            const auto allowed = player.Allowed(shop);
            ASSERT_TRUE(std::ranges::count(allowed, shown) > 0)
                << Describe(shown) << " after kill " << kill << "; the last acknowledged profile was "
                << Describe(allowed.front());
        }

        // New players, then a stream of changes on each link.
        std::vector<std::unique_ptr<LinkCaller>> links;
        std::vector<ChangingPlayer> players;
        for (int link = 0; link < Links; ++link) {
            links.push_back(std::make_unique<LinkCaller>(*this, backend->Port()));
            const Json profile = links.back()->Authenticate();
            const Json& fields = profile.At("Profile");
            players.push_back({UniqueId::Parse(fields.At("AccessToken").AsString()),
                               UniqueId::Parse(fields.At("PublicId").AsString()),
                               UniqueId::Parse(fields.At("ActiveCarId").AsString()),
                               Shown::Of(profile, shop.hard),
                               {}});
        }

        bool killed = false;
        // A std::function, since the answer to a request calls it again for the next one.
        std::function<void(size_t)> sendNext = [&](size_t at) {
            ChangingPlayer& player = players[at];
            // Before the push below: both the body and the index come from the list's present
            // size. With three sent, this builds the BuyChest request and index is 3.
            auto [route, body] = player.Request(shop, fmt::format("order-{}-{}", kill, at));
            const size_t index = player.sent.size();
            player.sent.push_back({player.Next(), std::nullopt});
            // What arrives after the kill tells nothing of what was stored.
            const auto answered = [&, at, index](bool stored) {
                // A link that breaks also answers with an error, which would otherwise be noted as
                // a refusal although the write may have been stored.
                if (killed) return;
                // Looked up by index, since the list may have moved in memory as later requests
                // were added.
                players[at].sent[index].stored = stored;
                sendNext(at);
            };
            links[at]->client->Request(
                "metagame." + route, body.Dump(), 30, [answered](const std::string&) { answered(true); },
                [answered](const mirabo::MiraboError&) { answered(false); });
        };
        // Starts four chains on each of three links, twelve requests in flight; each answer sends
        // one more, so a player has at most four unanswered.
        for (size_t at = 0; at < players.size(); ++at) {
            for (int request = 0; request < InFlight; ++request) sendNext(at);
        }
        const int frames = random.Range(5, 150);
        // The condition is never met, so each call runs for its full time while answers come in
        // and send further requests.
        for (int frame = 0; frame < frames; ++frame) RunUntilInRealTime([] { return false; }, 0.002);
        // Set before the signal. Passing over an answer that was already on its way only widens
        // what Allowed accepts.
        killed = true;
        backend->process.Signal(SIGKILL);
        // The shell's convention for a process ended by a signal: 128 + 9 is 137.
        EXPECT_EQ(AwaitExit(*backend), 128 + SIGKILL);
        Run(0.1);
        // Dropped here while players, killed and sendNext still exist, since the callbacks refer
        // to them; at the end of the scope the links would go last.
        links.clear();
        everyone.insert(everyone.end(), players.begin(), players.end());
    }
    // The server stored each kind of change at least once; an upgrade waits for chests to give the blueprints
    // it costs.
    using Kind = ChangingPlayer::Kind;
    // Without this the test would pass even if each request had been refused. SetContext is left
    // out, as it changes nothing in Shown.
    for (const Kind kind : {Kind::Rename, Kind::BillingPurchase, Kind::BuyChest, Kind::OpenChest,
                            Kind::BuyCoins, Kind::Upgrade}) {
        int stored = 0;
        for (const ChangingPlayer& player : everyone) stored += player.Stored(kind);
        EXPECT_GT(stored, 0) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace velkor
