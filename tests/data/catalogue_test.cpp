/*
 * Checks the shipped catalogue as a whole: that ids resolve and are unique, texts exist in both
 * languages, prices and rewards point at real things, and progression is playable from the starter
 * car to the top. The fixture loads the built-in database and adds helpers that gather defined ids
 * and judge whether a reward or product is real. Some tests walk the raw JSON, so they also see
 * values that decoding would drop; others play the data through car items and wallets. The last
 * test builds its own flag list and needs no catalogue.
 */
#include "tests/data/catalogue.h"

#include <set>
#include <tuple>

#include "data/economy/gacha_data.h"
#include "data/economy/user_wallet.h"
#include "data/input/controls_description_data.h"
#include "data/input/input_calibration_data.h"
#include "data/progression/profile_badges.h"
#include "data/progression/tutorial_constants.h"
#include "data/remote/remote_records.h"
#include "engine/core/wall_clock.h"
#include "engine/io/content.h"
#include "engine/io/crypto.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

using enum CarPartIdentifier;
using testing::IsEmpty;
using testing::SizeIs;

// Tour rewards and both ability charge lists must have exactly this length.
constexpr size_t MaxRacers = 8;

class ShippedCatalogue : public CatalogueTest {
protected:
    // Collects the ids that the catalogue defines, of whatever kind, in one set. A duplicate
    // therefore fails even between different kinds, such as a car and a pack, though the set is
    // still returned for the caller's lookups.
    std::set<UniqueId> DefinedIds() const {
        std::set<UniqueId> ids;
        const auto define = [&](UniqueId id) {
            EXPECT_TRUE(ids.insert(id).second) << id.ToString() << " twice";
        };
        // The fold runs the loop once for each list passed, so lists of different asset types can
        // share one call.
        const auto defineAll = [&](const auto&... lists) {
            (std::ranges::for_each(lists, [&](const auto& asset) { define(asset->id); }), ...);
        };
        const ConfigDatabase& d = *database;
        defineAll(d.Cars(), d.Tracks(), d.Tours(), d.Flags(), d.ProfileImages(), d.Packs(), d.Abilities(),
                  d.Currencies(), d.Leagues(), d.TrophyRoadRewards(), d.Offers(), d.AllCustomizations());
        define(d.PiggybankPack()->id);
        for (const auto& surface : d.Surfaces()) define(surface.id);
        for (const auto& [type, gacha] : d.Gachas()) define(gacha->id);
        for (const auto& [id, chest] : d.GetGachaRewards()) define(id);
        for (const auto& deal : d.GetBackendConfig().dailyDeals.pool) define(deal.id);
        for (const auto& car : d.Cars()) {
            // Upgrade steps have ids as well, because a level is set by the id of its step.
            for (const auto& [part, upgrades] : car->config->partUpgrades) {
                for (const UpgradeLevel& entry : upgrades.levels) define(entry.id);
            }
        }
        return ids;
    }

    // Chests and gachas must have a reward table whose type has a gacha. Other rewards must be a
    // currency of the same kind; the two enums are separate types, so they are compared by name. A
    // blueprint must also lead to a car.
    void ExpectPayable(UniqueId id, RewardType type) const {
        SCOPED_TRACE(id.ToString());
        if (type == RewardType::Gacha || type == RewardType::Chest) {
            EXPECT_TRUE(database->Gachas().contains(database->GetGachaRewards().at(id).type));
        } else {
            EXPECT_EQ(EnumName(database->Currencies()[id]->type), EnumName(type));
        }
        if (type == RewardType::Blueprint) EXPECT_TRUE(database->GetCarFromBlueprintID(id));
    }

    void ExpectPayable(const std::vector<RewardData>& rewards) const {
        EXPECT_THAT(rewards, testing::Not(IsEmpty()));
        for (const RewardData& reward : rewards) ExpectPayable(reward.id, reward.type);
    }

    // Counting exactly one rejects a product listed twice as well as one that is absent.
    bool Sells(const std::string& sku) const {
        return std::ranges::count(database->Iaps(), sku, &IapId::Product) == 1;
    }
};

TEST_F(ShippedCatalogue, LoadsNineteenFilesUnderTheirOwnHashes) {
    EXPECT_THAT(log.Errors(), IsEmpty());
    const Json hashes = Json::Parse(ConfigDatabase::ConfigHashesJson());
    EXPECT_THAT(ConfigDatabase::ConfigFilesNames(), SizeIs(19));
    // Listing the folder without an extension filter means that a stray file fails here even if
    // the database never loads it.
    EXPECT_THAT(Content::List("config"), SizeIs(19));
    for (const std::string& name : ConfigDatabase::ConfigFilesNames()) {
        // The hash is taken over the raw text, so a change of formatting alone makes the recorded
        // hash stale.
        EXPECT_EQ(hashes.At(name).AsString(), Crypto::Sha1Hex(Content::Read("config/" + name + ".json")));
    }
}

TEST_F(ShippedCatalogue, EveryIdNamesSomething) {
    const std::set<UniqueId> defined = DefinedIds();
    catalogue::WalkStrings([&](std::string_view key, const std::string& text) {
        // Strings of 36 characters with a dash at index 8 are taken for ids. The length is tested
        // first, which keeps the index within the string.
        if (text.size() != 36 || text[8] != '-') return;
        EXPECT_TRUE(defined.contains(UniqueId::Parse(text))) << key << ": " << text;
    });
}

TEST_F(ShippedCatalogue, EveryTextKeyIsTranslated) {
    for (const std::string language : {"en", "es"}) {
        const Json texts = Json::Parse(Content::Read("languages/" + language + "/catalogue.json"));
        catalogue::WalkStrings([&](std::string_view key, const std::string& text) {
            std::vector<std::string> needed;
            // This key is a stem: the text shown is found under one of two suffixed keys, and the
            // bare key isn't required. It also ends in "Key", so it must be handled before the
            // general rule.
            if (key == "textGuaranteedKey") {
                needed = {text + "_chestblueprint", text + "_chestupgradekit"};
            } else if ((key.ends_with("Key") && key != "fontSpritesKey") || key == "textGachaName") {
                needed = {text};
            }
            for (const std::string& textKey : needed)
                EXPECT_TRUE(texts.Contains(textKey)) << language << ": " << textKey;
        });
    }
}

/// The texts of one shipped language's catalogue file.
struct ShippedTexts : ILocalizer {
    explicit ShippedTexts(const std::string& language)
        : texts(Json::Parse(Content::Read("languages/" + language + "/catalogue.json"))) {}
    // A missing text comes back as its key, so a lookup never throws. Tests that need to know
    // whether a text exists ask the texts member directly.
    std::string GetText(std::string_view key) override {
        return texts.Contains(key) ? texts.At(key).AsString() : std::string(key);
    }
    Json texts;
};

TEST_F(ShippedCatalogue, AnAmountOfBlueprintsOtherThanOneIsNamedInThePlural) {
    const auto hatch = database->Currencies()[catalogue::CurrencyId("blueprint_hatch")];
    const auto kit = database->Currencies()[catalogue::CurrencyId("kit_track_engine_common")];
    for (const auto& [language, one, many] : {std::tuple{"en", "Pika RS blueprint", "Pika RS blueprints"},
                                              std::tuple{"es", "Plano del Pika RS", "Planos del Pika RS"}}) {
        // Titles are looked up through the world's localizer, so replacing it switches the
        // language for the same currency objects.
        world.Provide<ILocalizer>(std::make_shared<ShippedTexts>(language));
        EXPECT_EQ(hatch->Title(1), one);
        EXPECT_EQ(hatch->Title(10), many);
        // Only an amount of exactly 1 takes the singular; 0 is plural like 10.
        EXPECT_EQ(hatch->Title(0), many);
        EXPECT_EQ(kit->Title(10), kit->Title()) << "a kit is named by its kind, whatever the amount";
    }
    for (const auto& currency : database->Currencies()) {
        // The plural of each blueprint has a key of its own, so a blueprint added without one is
        // caught here in either language.
        if (currency->type != CurrencyType::Blueprint) continue;
        for (const std::string language : {"en", "es"}) {
            const ShippedTexts texts(language);
            EXPECT_TRUE(texts.texts.Contains(currency->titleKey + std::string(CurrencyData::PluralSuffix)))
                << language << ": " << currency->titleKey;
        }
    }
}

TEST_F(ShippedCatalogue, EveryPackOfTheStoreHasANameOfItsOwn) {
    // A confirmation names the pack alone: "Buy Bronze Chest?" must not stand for two chests.
    for (const std::string language : {"en", "es"}) {
        ShippedTexts texts(language);
        std::set<std::string> names;
        for (const auto& pack : database->Packs()) {
            // Names are compared after translation, because two different keys can still read the
            // same in one language.
            const std::string name = texts.GetText(pack->titleKey);
            EXPECT_TRUE(names.insert(name).second) << language << ": " << name << " twice";
        }
    }
}

TEST_F(ShippedCatalogue, EverythingOnSaleOrToBeWonIsOfTheKindItClaims) {
    // Pack and offer configurations are different types with the same fields, hence the generic
    // parameter. Something for sale needs either a product that the store sells once or a currency
    // price that isn't empty.
    const auto expectSellable = [this](const auto& config) {
        ExpectPayable(config.rewards);
        EXPECT_TRUE(config.buyInfo.IsIap() ? Sells(config.buyInfo.productSku)
                                           : !config.buyInfo.currencyCost.empty());
    };
    for (const auto& pack : database->Packs()) expectSellable(*pack->config);
    for (const auto& offer : database->Offers()) expectSellable(*offer->config);
    // Tiers have no price to check, only the product that claims them.
    for (const auto& tier : database->GetPiggyBankData().piggyBankConfigs.data) EXPECT_TRUE(Sells(tier.sku));
    for (const auto& tour : database->Tours()) ExpectPayable(tour->config->rewards);
    for (const auto& stop : database->TrophyRoadRewards()) ExpectPayable(stop->config->rewards);
    for (const auto& chest : database->Chests()) ExpectPayable(chest->id, RewardType::Gacha);
    for (const auto& [id, chest] : database->GetGachaRewards()) {
        for (const auto& group : chest.rewards) {
            for (const auto& [seed, weight] : group) {
                ExpectPayable(seed.id, seed.type);
                // Each outcome needs a positive weight to be drawn at all, and a range that starts
                // above zero and isn't reversed.
                EXPECT_TRUE(weight > 0 && seed.minAmount > 0 && seed.minAmount <= seed.maxAmount);
            }
        }
    }
}

TEST_F(ShippedCatalogue, EveryCarCanBeUpgradedToTheTopAndEachStepAddsPower) {
    const CarPartsData& partsData = database->GetCarPartsData();
    for (const auto& data : database->Cars()) {
        SCOPED_TRACE(data->config->name);
        const auto car = catalogue::MakeCarItem(data->config->name);
        // The parts must be complete and in the order of GetAllCarParts; the loop below relies on
        // each of them being upgradable.
        ASSERT_THAT(data->GetSupportedParts(), testing::ElementsAreArray(GetAllCarParts()));
        // Repeats passes over the parts until one changes nothing. A single pass isn't enough,
        // because modules stop at the end of a stage until the master part has risen. Each step
        // moves a level up a finite list, so the loop ends.
        for (bool upgraded = true; upgraded;) {
            upgraded = false;
            for (CarPartIdentifier part : GetAllCarParts()) {
                if (!car->CanUpgrade(part)) continue;
                // Power is taken from the whole car before and after the step, so an upgrade that
                // improves nothing the rating counts would fail.
                const int power = partsData.GetPower(car->CurrentAttributes());
                const auto next = car->GetNextPartUpgrade(part);
                car->SetCurrentUpgrade(next->id, part);
                EXPECT_GT(partsData.GetPower(car->CurrentAttributes()), power);
                EXPECT_THAT(next->BuyInfo().currencyCost, SizeIs(2));
                // The master part has no sublevels, so its level and its absolute level stay
                // equal.
                EXPECT_EQ(car->GetCurrentLevel(master), car->GetCurrentAbsoluteLevel(master));
                upgraded = true;
            }
        }
        EXPECT_TRUE(car->IsTotallyMaxed());
        // GenerateBuyable throws for a tier without a price, so this proves that each look can be
        // sold for this car.
        for (const auto& look : database->AllCustomizations()) {
            EXPECT_NO_THROW(look->GenerateBuyable(data->id, data->config->tier));
        }
    }
}

TEST_F(ShippedCatalogue, TheTutorialPaysForTheUpgradesThatItAsksFor) {
    // The wallet starts empty and gets only what the entry steps pay, so the test can't lean on
    // other income.
    UserWallet wallet(database, {});
    for (const FTUEStepListing& step : database->GetFTUEConfig().ParseData().entry) {
        for (const Reward& reward : step.rewards) {
            if (const auto* coins = std::get_if<CurrencyReward>(&reward)) wallet.GiveCurrencyReward(*coins);
            if (const auto* kits = std::get_if<UpgradeKitReward>(&reward)) wallet.GiveCurrencyReward(*kits);
            // A chest counts for what it surely holds: its draws of one outcome.
            if (const auto* chest = std::get_if<ChestReward>(&reward)) {
                for (const auto& draw : database->GetGachaRewards().at(chest->chestId).rewards) {
                    // A draw with one outcome is certain whatever its weight, and the minimum is
                    // the least it can pay. Draws with several outcomes are ignored, since a
                    // player could be unlucky.
                    const GachaRewards::RewardSeed& sure = draw.front().reward;
                    const bool currency =
                        sure.type == RewardType::Soft || sure.type == RewardType::UpgradeKit;
                    if (draw.size() == 1 && currency) wallet.GiveCurrencyReward(sure.id, sure.minAmount);
                }
            }
        }
    }
    const auto starter = catalogue::MakeCarItem("hatch");
    ASSERT_TRUE(starter->Data()->config->isStarter);
    // Asks for each step from the starting sublevel to the last of the stage, one by one, and then
    // puts them to the wallet together. Checking them singly would let the same coins pay for
    // several steps.
    std::vector<std::shared_ptr<const IBuyable>> stageUp;
    for (int ahead = 1; ahead < CarItem::PartSublevels; ++ahead)
        stageUp.push_back(starter->GetNextPartUpgrade(engine, ahead));
    EXPECT_TRUE(wallet.HasEnoughCurrency(stageUp));
}

TEST_F(ShippedCatalogue, TheOutOfFuelStepPaysForAFullRefillOfTheStarterCar) {
    UserWallet wallet(database, {});
    const FTUEStepListings listings = database->GetFTUEConfig().ParseData();
    const auto step = std::ranges::find(listings.popUp, "OutOfFuelStep", &FTUEStepListing::key);
    // An assertion and not an expectation, because the iterator is dereferenced right after it.
    ASSERT_NE(step, listings.popUp.end());
    for (const Reward& reward : step->rewards)
        if (const auto* gems = std::get_if<CurrencyReward>(&reward)) wallet.GiveCurrencyReward(*gems);
    const auto starter = catalogue::MakeCarItem("hatch");
    // Spending the full tank leaves it empty, so the price below is the highest that a refill of
    // this car can reach.
    starter->DecrementService(starter->MaxService());
    ASSERT_TRUE(starter->NeedsRefuelling());
    const int refill = starter->CostToFulfillService();
    // If the refill cost nothing, the comparison with the wallet would hold without proving
    // anything.
    EXPECT_GT(refill, 0);
    EXPECT_GE(wallet.GetHardCurrency(), refill) << "the refill is paid in hard currency";
}

TEST_F(ShippedCatalogue, RacingBackToBackRunsEveryCarDryWithinASession) {
    // The clock starts at a fixed moment and moves only between races, so recovery is the same on
    // each run.
    DateTime now = DateTime::FromUnixSeconds(1'800'000'000);
    Service<WallClock>().SetSource([&now] { return now; });
    // Checks the two ends of the tour list. The last tour is found by number, which works because
    // tours are numbered from 0.
    for (const auto& tour :
         {database->GetFirstTour(), catalogue::Tour(static_cast<int>(database->Tours().Count()) - 1)}) {
        for (const auto& data : database->Cars()) {
            SCOPED_TRACE(data->config->name + " in tour " + std::to_string(tour->config->tour));
            const auto car = catalogue::MakeCarItem(data->config->name);
            int races = 0;
            // A race with its search and its podium takes about two and a half minutes.
            for (; !car->NeedsRefuelling() && races < 50; ++races) {
                car->DecrementService(static_cast<float>(tour->config->serviceFee));
                now += TimeSpan::FromSeconds(150);
            }
            EXPECT_LE(races, 12) << "a refill, or its wait, is met in play";
            EXPECT_GE(races, 3);
        }
    }
}

TEST_F(ShippedCatalogue, LeaguesComeInGroupsOfThreeThatShareATitleAndRiseInTrophies) {
    const auto& leagues = database->Leagues();
    ASSERT_GE(leagues.Count(), 3u);
    EXPECT_EQ(leagues.Count() % 3, 0u);
    std::set<std::string> titles;
    for (size_t index = 0; index < leagues.Count(); ++index) {
        const LeagueData& league = *leagues[index];
        SCOPED_TRACE(league.titleKey);
        // A league's number must equal its place in the list, since tests and lookups treat the
        // two as one.
        EXPECT_EQ(league.config->league, static_cast<int>(index));
        // The place within the group follows from the index: 4 % 3 = 1, so league 4 is "II".
        EXPECT_EQ(league.SubLeague(), (std::array{"I", "II", "III"}[index % 3]));
        if (index % 3 == 0) {
            EXPECT_TRUE(titles.insert(league.titleKey).second) << "each group has a title of its own";
        } else {
            // Comparing with the league before is enough, because the first of the group was
            // checked to be new.
            EXPECT_EQ(league.titleKey, leagues[index - 1]->titleKey);
            EXPECT_EQ(league.icon, leagues[index - 1]->icon);
        }
        // Thresholds must rise strictly; with two equal ones a trophy count would not point at one
        // league.
        if (index > 0) EXPECT_GT(league.config->trophies, leagues[index - 1]->config->trophies);
    }
}

TEST_F(ShippedCatalogue, HoldsWhatRacesAndTheTutorialRelyOn) {
    for (const auto& track : database->Tracks())
        EXPECT_TRUE(Content::Exists("tracks/" + track->sceneName + ".json"));
    for (const auto& tour : database->Tours()) EXPECT_THAT(tour->config->rewards, SizeIs(MaxRacers));
    for (GameMode mode : EnumValues<GameMode>) {
        EXPECT_THAT(database->GetGameData().Mode(mode).ability->chargePerSecond, SizeIs(MaxRacers));
        EXPECT_THAT(database->GetGameData().Mode(mode).ability->chargePerOvertake, SizeIs(MaxRacers));
    }
    // Abilities are listed in the order of the enum, so a kind can serve as an index.
    for (size_t slot = 0; slot < database->Abilities().Count(); ++slot) {
        EXPECT_EQ(database->Abilities()[slot]->kind, EnumValues<AbilityKind>.at(slot));
    }

    // These cars are named by constants and defaults in code, which no walk over the catalogue's
    // files would check.
    for (UniqueId car : {TutorialConstants::CoachCarId, UniqueId(FTUECarRemoteConfig().introStepCarId),
                         UniqueId("1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18")}) {
        EXPECT_TRUE(database->Cars().Contains(car));
    }
    // The server's default tracks take their laps from the first tour.
    for (const char* track :
         {"f8157087-824d-d462-f902-03a89433d2fd", "884d2660-5c4d-4524-99e0-66cc30f4f0f1",
          "cd36acb7-cdfb-72d4-9b53-f6a0e62d7d92", "8f461abb-ba2f-5374-f978-e6d3b7bbd054"}) {
        // Counts instead of searching, so a track listed twice in the first tour, perhaps with
        // different laps, fails too.
        EXPECT_EQ(std::ranges::count(database->GetFirstTour()->config->tracks, UniqueId(track),
                                     &TrackTour::trackId),
                  1);
    }
    EXPECT_TRUE(database->Flags().Contains(UniqueId("b7dc3108-d58e-5448-8bf4-2a021f43049b")));
    EXPECT_TRUE(database->ProfileImages().Contains(UniqueId("132f6dfb-0fc4-e40a-7a4a-e54102f2201d")));

    const auto descriptions = ControlsDescriptionData::Load();
    for (ControlType control : database->GetInputConfig().ActiveControls())
        EXPECT_TRUE(descriptions.Lookup().contains(control));
    // Full left on the controls has to stay full left after the curve, or the player could not
    // reach the lock.
    EXPECT_FLOAT_EQ(InputCalibrationData::Load().leftRightData.GetCurve().Evaluate(-1.0f), -1.0f);
    const AssistConfig& assists = database->GetAssistConfig();
    // Every level of the steering assist must supply settings both for straights and for curves,
    // including the lowest.
    for (int level = 0; level < std::ssize(assists[Assist::Steering].levels); ++level) {
        const SteeringAssistCalibration steering = assists.GetSteeringAssistCalibration(level);
        EXPECT_TRUE(steering.straight && steering.curve);
    }
}

TEST_F(ShippedCatalogue, TrophiesFindTheirTourLeagueAndNextReward) {
    const auto second = catalogue::Tour(1);
    const int entry = second->config->minTrophiesToEnter;
    // A negative count falls back to the first tour, so the lookup has a result below the lowest
    // threshold.
    EXPECT_EQ(database->GetTourDataForTrophies(-5), database->GetFirstTour());
    // The threshold is inclusive: one trophy short is still the previous tour, and the exact count
    // enters the second.
    EXPECT_EQ(database->GetTourDataForTrophies(entry - 1), second->PreviousTour());
    EXPECT_EQ(database->GetTourDataForTrophies(entry), second);
    EXPECT_EQ(second->NextTour(), catalogue::Tour(2));
    EXPECT_FALSE(database->GetFirstTour()->PreviousTour());
    EXPECT_FALSE(database->GetTourDataForTrophies(1'000'000)->NextTour());

    const auto league = database->Leagues()[4];
    EXPECT_EQ(database->GetLeagueDataForTrophies(league->config->trophies), league);
    EXPECT_EQ(league->SubLeague(), "II");

    const auto& road = database->TrophyRoadRewards();
    // The next reward is the first whose threshold is above the count. One trophy short of reward
    // 2 gives 2, and reaching it exactly gives 3.
    EXPECT_EQ(database->GetNextRewardDataIndexForTrophies(road[2]->config->trophies - 1), 2);
    EXPECT_EQ(database->GetNextRewardDataIndexForTrophies(road[2]->config->trophies), 3);
    // Beyond the last threshold the index stays on the last reward, so it can still be used to
    // index the road.
    EXPECT_EQ(database->GetNextRewardDataIndexForTrophies(1'000'000), static_cast<int>(road.Count()) - 1);
}

TEST_F(ShippedCatalogue, LookupsFallBack) {
    // A freshly generated id matches no flag, so this takes the fallback path.
    EXPECT_TRUE(database->GetFlag(UniqueId::Generate())->isDefault);
    EXPECT_EQ(FlagData::Get(database->Flags(), "fr")->name, "France");
    EXPECT_TRUE(database->GetProfileImage(UniqueId::Generate()));
    EXPECT_EQ(database->GetCarFromBlueprintID(catalogue::CurrencyId("blueprint_gt")), catalogue::Car("gt"));
    // A currency that isn't a blueprint gives no car instead of throwing.
    EXPECT_FALSE(database->GetCarFromBlueprintID(database->HardCurrencyData()->id));

    std::set<std::string> drawn;
    // The draw is random, so 100 tries make it very unlikely that one of two evenly drawn cars is
    // missed. The set sorts the names, which makes the expected order fixed.
    for (int i = 0; i < 100; ++i) drawn.insert(database->RandomCar(0)->config->name);
    EXPECT_THAT(drawn, testing::ElementsAre("hatch", "rally"));
}

TEST(FlagData, AContinentListsItsFlagsByCountryName) {
    AssetList<FlagData> flags;
    // Spain is added before France to show that the result is sorted by name and not by insertion,
    // and Brazil shows that other continents are left out.
    for (const auto& [name, continent] : {std::pair{"Spain", Continent::Europe},
                                          {"Brazil", Continent::LatinAmericaAndTheCaribbean},
                                          {"France", Continent::Europe}}) {
        flags.Add(std::make_shared<FlagData>(
            FlagData{.id = UniqueId::Generate(), .name = name, .continent = continent}));
    }
    std::vector<std::string> names;
    for (const auto& flag : FlagData::OfContinent(flags, Continent::Europe)) names.push_back(flag->name);
    EXPECT_THAT(names, testing::ElementsAre("France", "Spain"));
}

}  // namespace
}  // namespace velkor
