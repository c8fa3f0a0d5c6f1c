/*
 * Checks how a player's record changes and how the profile that reads it follows. The fixture
 * holds a canned sign-in reply; a test edits `record` inside that reply first and builds a profile
 * from `reply` afterwards, or calls `MakeProfile()` for a profile of a fresh, unedited reply. Some
 * tests then change the record through `Change` and a `PlayerLedger`, and look at the views and at
 * what the signals announced. Others skip the profile and run `PurchaseRules` or `ProgressRules`
 * straight on a `ProfileRecord`, comparing it with a copy taken before. The `static_assert` lines
 * settle at compile time what a holder of the profile has no means to do.
 */
#include <fmt/format.h>

#include "data/economy/offer_data.h"
#include "engine/core/wall_clock.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/metagame/offline_player.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

using testing::ElementsAre;

// An id that the tests use as unknown to the built-in database: they expect no car and no offer
// under it. It stands in for a car, a paint, a currency, a chest, an offer and a deal, so adding
// it to the catalogue would break tests far apart.
constexpr UniqueId Stranger("aaaaaaaa-0000-4000-8000-000000000001");

// The order of the members matters, since they are initialised as declared: `record` refers into
// `reply`, and `car` is read through `record`. `car` is a copy, so it goes on naming the canned
// active car after a test has edited the record.
struct Profile : WorldTest {
    // Takes the first car of the catalogue that is not the canned active one, without looking at
    // whether it is owned. It is a locked car only while the canned garage owns just the active
    // one, or at least not that first other one.
    std::shared_ptr<const CarItem> LockedCar(const PrivateProfile& profile) const {
        for (const auto& model : database->Cars()) {
            if (model->id != car) return profile.FindCar(model->id);
        }
        // Reached only with no car but the active one in the catalogue. The tests dereference the
        // result at once, so they need a catalogue of two cars or more.
        return nullptr;
    }

    FakeDevice& device = FakeDevice::Install(world);
    std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    ProfileResponse reply = OfflineProfileReply();
    // A reference, so that an edit here is what `MakeProfile(reply)` sees. A profile made earlier,
    // or made without an argument, is built without the edit.
    ProfileRecord& record = reply.profile;
    const UniqueId car = record.activeCarId;
};

// Pins what the other tests take for granted about the canned reply: an active car with fuel, some
// of both currencies, and a second car that is locked but has looks to give.
TEST_F(Profile, TheCannedPlayerCanRaceAndTheRestOfTheGarageIsLocked) {
    const auto profile = MakeProfile();
    // The smaller of the two being above zero says that both are.
    EXPECT_GT(std::min(profile->SoftCurrency(), profile->HardCurrency()), 0);
    EXPECT_TRUE(FTUEProfile(record.ftue).HasCompletedSteps({"IntroStep", "FirstRaceStep"}));
    EXPECT_FALSE(profile->dailyDeals.NeedsRefreshing());
    EXPECT_TRUE(profile->dailyDeals.ShouldShowAlertOnBottomBar());

    const auto active = profile->ActiveCar();
    EXPECT_TRUE(active->Owned());
    EXPECT_FALSE(active->NeedsRefuelling());
    EXPECT_TRUE(active->IsCustomizationOwned(active->activePaint->id));
    const auto locked = LockedCar(*profile);
    EXPECT_FALSE(locked->Owned());
    EXPECT_FALSE(locked->customizations.empty());
    // Counts the looks whose `owned` is true, by projection; a locked car comes with its looks
    // listed but none of them owned.
    EXPECT_EQ(std::ranges::count(locked->customizations, true, &CarCustomization::owned), 0);
}

// Draws the line between unknown ids that a profile puts up with and those that it throws on. An
// unknown paint, flag, image or extra car is tolerated; an unknown active car or an unknown look
// in the list of customizations is not.
TEST_F(Profile, ASparseReplyGetsFallbacksAndAnImpossibleOneIsRefused) {
    ProfileResponse sparse;
    sparse.profile.activeCarId = car;
    sparse.profile.flagId = sparse.profile.profileImageId = Stranger;
    sparse.profile.cars = {{.carId = car, .activePaint = Stranger}, {.carId = Stranger}};
    // Races are summed over places and over cars, the unknown car included: 3 + 1 for the active
    // car and 2 for the stranger make the 6 expected below.
    sparse.profile.stats.carsStats = {{car, {{3, 1}}}, {Stranger, {{2}}}};
    const auto profile = MakeProfile(sparse);
    EXPECT_EQ(profile->Name(), "Player");
    EXPECT_EQ(profile->RaceCount(), 6);
    // The reply named a flag and an image that the catalogue lacks, so finding the profile's ids
    // there shows that they were replaced.
    EXPECT_TRUE(database->Flags().Get(profile->FlagId()));
    EXPECT_TRUE(database->ProfileImages().Get(profile->ProfileImageId()));
    EXPECT_FALSE(profile->FindCar(Stranger));
    EXPECT_TRUE(profile->dailyDeals.NeedsRefreshing());
    EXPECT_FALSE(profile->piggyBank.HasPiggybank());
    // The reply above lists no trophies for any car. The reward of 25 must not throw, and the best
    // total stays at 0.
    profile->Change([&](PlayerLedger player) { player.ApplyReward(EloReward{25, car}); });
    EXPECT_EQ(profile->playerTrophies.MaxPlayerTrophies(), 0);

    // The same reply that was accepted above, with only the active car made unknown, so the throw
    // can come from nothing else.
    sparse.profile.activeCarId = Stranger;
    EXPECT_ANY_THROW(MakeProfile(sparse));
    record.customizations.push_back({Stranger, car});
    EXPECT_ANY_THROW(MakeProfile(reply));
}

// Each handler reads the profile while it is being told, which shows that the new value is already
// in place when the signal is raised.
TEST_F(Profile, TheRaceCountIsTheRecordsAndIsAnnouncedOnceStoredAsIsAName) {
    // Clears the canned statistics so that the count starts from 0 and the first race makes it 1.
    record.stats = {};
    const auto profile = MakeProfile(reply);
    std::vector<std::string> seen;
    // Notes the count announced beside the count that the profile itself gives; had the signal
    // come before the record was stored, the entry would read "1 0".
    profile->OnRaceCountChanged.Connect(
        [&](int count) { seen.push_back(fmt::format("{} {}", count, profile->RaceCount())); });
    profile->OnNameChanged.Connect([&](auto&) { seen.push_back(profile->Name()); });
    // The second round runs the same edits with no effect: `1 - twice` adds 0 and the name is
    // "Mira" already.
    for (int twice = 0; twice < 2; ++twice) {
        // A place counted in the record is a race, on whichever car; a change that counts none tells nothing.
        profile->Change([&](PlayerLedger player) {
            // The car has no statistics after the clearing above, so indexing creates its entry,
            // and the list has to grow to three places before the third can be counted.
            auto& places = player.record.stats.carsStats[car].racePosCount;
            if (places.size() < 3) places.resize(3);
            places[2] += 1 - twice;
        });
        profile->Change([](PlayerLedger player) { player.record.name = "Mira"; });
    }
    // Two rounds of two changes leave two entries, so a change that alters neither count nor name
    // is silent.
    EXPECT_THAT(seen, ElementsAre("1 1", "Mira"));
}

// Equipping takes effect at once: no `Step` runs between the call and the checks, so the profile
// does not wait for an answer from the link. Whether the car is owned is decided on this side.
TEST_F(Profile, AnOwnedCarStaysEquippedWhenTheServerRefusesAndALockedOneIsNeverEquipped) {
    // A throwaway profile is made just to learn the id of a locked car. Adding that id to the
    // record makes the car owned, and it has to be there before the profile under test is built.
    const UniqueId second = LockedCar(*MakeProfile(reply))->GetUniqueId();
    record.cars.push_back({.carId = second});
    const auto profile = MakeProfile(reply);
    const auto cars = profile->inventory.GetAllCars();
    // With the second car now owned, another one that is still locked is needed for the refusal,
    // hence a catalogue of at least three cars.
    const auto locked = std::ranges::find_if(cars, [](const auto& listed) { return !listed->Owned(); });
    ASSERT_NE(locked, cars.end());
    ASSERT_TRUE(profile->FindCar(second)->Owned());
    const auto actions = std::make_shared<PlayerActions>(
        profile, std::make_shared<Providers>(std::make_shared<NullMetagameClient>(), database), database);
    std::vector<std::shared_ptr<const CarItem>> announced;
    profile->OnCurrentCarChanged.Connect([&](auto changed) { announced.push_back(changed); });

    // A refused change must leave the active car as it was and announce nothing.
    EXPECT_FALSE(actions->EquipCar((*locked)->GetUniqueId()).Done());
    EXPECT_EQ(profile->activeCarId, car);
    EXPECT_TRUE(announced.empty());

    EXPECT_TRUE(actions->EquipCar(second).Done());
    // Shared pointers compare by identity, so the car announced is the very view that `FindCar`,
    // `ActiveCar` and the deck hand out, not an equal copy.
    EXPECT_THAT(announced, ElementsAre(profile->FindCar(second)));
    EXPECT_EQ(profile->ActiveCar(), announced.back());
    EXPECT_EQ(profile->Deck().Car(), announced.back());
}

// Walks one car up to the third tour's entry, down through the second tour's lower bound, and then
// to nothing, while the player's best stays put.
TEST_F(Profile, ACarMovesOneTourAtATimeAndKeepsItsRecords) {
    const auto profile = MakeProfile();
    const PlayerTrophies& trophies = profile->playerTrophies;
    const auto first = database->GetFirstTour();
    const auto second = first->NextTour();
    const auto third = second->NextTour();
    std::vector<UniqueId> tours;
    std::pair<int, int> change;
    trophies.OnTourChanged.Connect([&](const auto& moved) {
        // The profile must already give the new tour when the move is announced.
        EXPECT_EQ(profile->GetActiveCarTour()->id, moved.currentTour);
        tours.push_back(moved.currentTour);
    });
    trophies.OnTrophiesChanged.Connect([&](int total, int asked) { change = {total, asked}; });
    const auto add = [&](int trophies) {
        profile->Change([&](PlayerLedger player) { player.ApplyReward(EloReward{trophies, car}); });
    };
    // Rewards add to what is held, so the target is turned into a difference from the car's
    // present trophies.
    const auto moveTo = [&](int count) { add(count - profile->GetActiveCarTrophies()); };

    // Enough for the third tour at one stroke, yet a single reward moves the car by one tour, so
    // only the second is announced.
    const int peak = third->config->minTrophiesToEnter;
    moveTo(peak);
    EXPECT_THAT(tours, ElementsAre(second->id));
    // The lower bound still counts as staying, and one trophy below it sends the car back. The
    // list checked afterwards would hold a further entry if the first of these moves had changed
    // the tour.
    moveTo(second->config->minTrophiesToStay);
    moveTo(second->config->minTrophiesToStay - 1);
    EXPECT_THAT(tours, ElementsAre(second->id, first->id));

    // More is taken than the car holds, and the count stops at 0. If the bound to stay were 40,
    // the car would hold 39 here and the signal would give a total of 0 and a change of -39, not
    // the whole of `-peak`.
    add(-peak);
    EXPECT_EQ(change, std::pair(0, 1 - second->config->minTrophiesToStay)) << "the change of the total";
    EXPECT_EQ(trophies.MaxPlayerTrophies(), peak);
    // The car never raced in the third tour, as the list of tours shows; it counts as unlocked
    // because the player's best reached its entry.
    EXPECT_EQ(trophies.GetHighestUnlockedTour(), third->config->tour);

    // The trophy road goes by the record, not by what is left.
    EXPECT_TRUE(profile->AnyRewardAvailableOnTrophyRoad());
    // Marks as collected what the best has reached, by writing to the record directly, so nothing
    // should be left to collect although the car now holds no trophies.
    profile->Change([&](PlayerLedger player) {
        for (const auto& reward : database->TrophyRoadRewards()) {
            if (reward->config->trophies <= peak)
                player.record.collectedTrophyRoadRewards.push_back(reward->id);
        }
    });
    EXPECT_FALSE(profile->AnyRewardAvailableOnTrophyRoad());
}

/// A prize of the trophy road is reached by the player's best, or by a reach that a screen gives, as home
/// gives the one before a race that it has still to count up; a prize collected is reached still, and no more
/// to collect.
TEST_F(Profile, APrizeOfTheTrophyRoadIsReachedByTheBestOrByTheReachGiven) {
    const auto& prize = *database->TrophyRoadRewards()[size_t{0}];
    const int at = prize.config->trophies;
    // Keeps `at - 1` above zero, so that the row just short of the prize is still a player with
    // trophies.
    ASSERT_GT(at, 1);
    struct Row {
        std::string_view name;
        int best, held;
        bool collected, reached;
    };
    const Row rows[] = {
        {"short of it", at - 1, at - 1, false, false},
        {"the best reached it, and the trophies fell back", at, at - 1, false, true},
        {"collected", at, at, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh canned record, so a prize collected in one row does not
        // carry over to another.
        ProfileRecord stored = MakeProfile()->Record();
        stored.playerTrophies.maxTrophies = row.best;
        stored.playerTrophies.trophiesPerCar = {
            {car, {.maxTrophies = row.best, .currentTrophies = row.held}}};
        if (row.collected) stored.collectedTrophyRoadRewards = {prize.id};
        // Reached looks at the best alone: in the second row the car holds one trophy too few and
        // the prize still counts. Collecting it changes only the answer of the next check.
        EXPECT_EQ(ProgressRules::TrophyRoadRewardReached(stored, *database, prize), row.reached);
        EXPECT_EQ(ProgressRules::TrophyRoadRewardCollectable(stored, *database, prize),
                  row.reached && !row.collected);
        // A reach that is given replaces the stored best both ways. The first row's best is `at -
        // 1`, yet a reach of `at` makes the prize collectable; the second row's best is `at`, yet
        // a reach of `at - 1` does not.
        for (const int reach : {at - 1, at}) {
            EXPECT_EQ(ProgressRules::TrophyRoadRewardCollectable(stored, prize, reach),
                      reach >= at && !row.collected)
                << reach;
        }
    }
}

/// What the garage's "ready" badges and the buy both ask of a part's next level: the car owned, the part free
/// to rise, and the wallet holding the price's currencies of the types counted.
TEST_F(Profile, APartsNextLevelIsReadyByTheRuleThatBuysIt) {
    const auto profile = MakeProfile();
    const CarItem& owned = *profile->ActiveCar();
    const CarPartIdentifier part = CarPartIdentifier::engine;
    ASSERT_TRUE(owned.CanUpgrade(part));
    // The poor and the rich record differ from the canned one in the wallet alone, so a different
    // answer can only come from the currencies.
    ProfileRecord poor = profile->Record();
    for (const auto& currency : database->Currencies()) poor.wallet.currencies[currency->id] = 0;
    ProfileRecord rich = profile->Record();
    for (const auto& currency : database->Currencies()) rich.wallet.currencies[currency->id] = 1000000;
    // Rows refer to the cars, records and lists of currencies and own none of them, so these have
    // to outlive the table.
    struct Row {
        std::string_view name;
        const CarItem& car;
        const ProfileRecord& record;
        std::span<const CurrencyType> counted;
        std::optional<ActionRefusal::Kind> refused;
    };
    // Kept in a named vector because `counted` is a span: a list written inside a row would be
    // gone by the time the loop reads it.
    const std::vector<CurrencyType> every = {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::Blueprint,
                                             CurrencyType::UpgradeKit};
    // An empty list of counted types leaves the price out of the question, so the empty wallet
    // passes. Ownership is asked whatever is counted, and a full wallet does not make up for it.
    const Row rows[] = {
        {"an empty wallet", owned, poor, every, ActionRefusal::Kind::CannotPay},
        {"an empty wallet, counting none", owned, poor, {}, std::nullopt},
        {"a full wallet", owned, rich, every, std::nullopt},
        {"a car not owned", *LockedCar(*profile), rich, every, ActionRefusal::Kind::NotAllowed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ActionOutcome ready =
            PurchaseRules::CanUpgradeCarPart(row.car, part, row.record, *database, row.counted);
        EXPECT_EQ(ready.refusal ? std::optional(ready.refusal->kind) : std::nullopt, row.refused);
    }
    // The buy refuses as the rule does, and buys what it finds ready.
    for (ProfileRecord record : {poor, rich}) {
        // The question is asked before the buy, because the ledger below refers to `record` and
        // the buy changes it. The loop's variable is a copy, so `poor` and `rich` stay whole.
        const bool ready = PurchaseRules::CanUpgradeCarPart(owned, part, record, *database).Done();
        EXPECT_EQ(PurchaseRules::UpgradeCarPart({record, *database}, car, part).Done(), ready);
    }
}

// The same agreement between the question and the deed as for parts, with ownership turned round:
// here owning the car is the reason to refuse.
TEST_F(Profile, ACarsUnlockIsReadyByTheRuleThatBuysIt) {
    const auto profile = MakeProfile();
    const CarItem& locked = *LockedCar(*profile);
    ProfileRecord poor = profile->Record();
    for (const auto& currency : database->Currencies()) poor.wallet.currencies[currency->id] = 0;
    ProfileRecord rich = profile->Record();
    for (const auto& currency : database->Currencies()) rich.wallet.currencies[currency->id] = 1000000;
    const std::vector<CurrencyType> blueprints = {CurrencyType::Blueprint};
    struct Row {
        std::string_view name;
        const CarItem& car;
        const ProfileRecord& record;
        std::span<const CurrencyType> counted;
        std::optional<ActionRefusal::Kind> refused;
    };
    // The poor wallet passes when nothing is counted and fails when blueprints are, which lets a
    // caller tell a car that may be unlocked from one that can be paid for. The last row counts
    // nothing, so its refusal comes from ownership.
    const Row rows[] = {
        {"no blueprints", locked, poor, blueprints, ActionRefusal::Kind::CannotPay},
        {"no blueprints, counting none", locked, poor, {}, std::nullopt},
        {"the blueprints held", locked, rich, blueprints, std::nullopt},
        {"a car owned already", *profile->ActiveCar(), rich, {}, ActionRefusal::Kind::NotAllowed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ActionOutcome ready = PurchaseRules::CanUnlockCar(row.car, row.record, *database, row.counted);
        EXPECT_EQ(ready.refusal ? std::optional(ready.refusal->kind) : std::nullopt, row.refused);
    }
    for (ProfileRecord record : {poor, rich}) {
        // Blueprints are named explicitly here, and counting them alone must foretell whether the
        // unlocking succeeds.
        const bool ready = PurchaseRules::CanUnlockCar(locked, record, *database, blueprints).Done();
        EXPECT_EQ(PurchaseRules::UnlockCar({record, *database}, locked.GetUniqueId()).Done(), ready);
    }
}

// A const record's trophies are read through a view that has no way to change them.
template <class View>
concept ChangesTrophies = requires(View& view) { view.AddTourTrophies(UniqueId(), 1); };
// The positive case guards the negative one: a concept is false for an expression that does not
// compile for whatever reason, so a renamed method would otherwise satisfy the next assertion
// unnoticed.
static_assert(ChangesTrophies<PlayerTrophies>);
static_assert(
    !ChangesTrophies<decltype(PlayerTrophies::Reading(std::declval<const ProfileRecord::TrophiesResponse&>(),
                                                      std::declval<const ConfigDatabase&>()))>);

// A reader of the profile, as every screen is, holds it `const`: it can neither change the record nor tell
// of a change that was never made, and no view of the record changes it, even on the changing face.
template <class P>
concept ChangesRecord = requires(P& profile) { profile.Change([](PlayerLedger) {}); };
template <class P>
concept TellsOfAName = requires(P& profile) { profile.OnNameChanged(std::string()); };
template <class P>
concept TellsOfACar = requires(P& profile) { profile.OnCurrentCarChanged(nullptr); };
template <class P>
concept TellsOfAnUpgrade = requires(P& profile) { profile.OnModuleUpgraded(); };
template <class P>
concept TellsOfDeals = requires(P& profile) { profile.OnDailyDealsRefresh(); };
template <class P>
concept TellsOfAnEmptyBank = requires(P& profile) { profile.piggyBank.OnReset(); };
template <class P>
concept TellsOfTrophies = requires(P& profile) { profile.playerTrophies.OnTrophiesChanged(1, 1); };
template <class P>
concept PaysThroughTheWallet = requires(P& profile) { profile.userWallet.GiveCurrencyReward(UniqueId(), 1); };
template <class P>
concept RefuelsThroughACar = requires(P& profile) { profile.ActiveCar()->FulfillService(); };
// In each of these pairs the first half proves that the expression compiles on a changing profile,
// which leaves `const` as the reason that the second half fails.
static_assert(ChangesRecord<PrivateProfile> && !ChangesRecord<const PrivateProfile>);
static_assert(TellsOfAName<PrivateProfile> && !TellsOfAName<const PrivateProfile>);
static_assert(TellsOfACar<PrivateProfile> && !TellsOfACar<const PrivateProfile>);
static_assert(TellsOfAnUpgrade<PrivateProfile> && !TellsOfAnUpgrade<const PrivateProfile>);
static_assert(TellsOfDeals<PrivateProfile> && !TellsOfDeals<const PrivateProfile>);
// These are denied on the changing profile too. The bank, the trophies, the wallet and the cars
// are there to be read, and a change to them goes through `Change` and its ledger.
static_assert(!TellsOfAnEmptyBank<PrivateProfile> && !TellsOfTrophies<PrivateProfile>);
static_assert(!PaysThroughTheWallet<PrivateProfile> && !RefuelsThroughACar<PrivateProfile>);

// Applies one list with rewards of many kinds in a single change, unknown ids among them. A car or
// an upgrade for an unknown car must not stop the rewards that follow it.
TEST_F(Profile, EachRewardReachesItsPlaceOnce) {
    const auto profile = MakeProfile();
    const auto locked = LockedCar(*profile);
    const UniqueId look = locked->customizations.front().data->id;
    // The car comes before its look in the list. The blueprints go into the wallet under their own
    // id, even one that the catalogue does not have, and the chest's id waits among the pending
    // ones.
    const std::vector<Reward> rewards = {CurrencyReward{database->SoftCurrencyData()->id, 100},
                                         BlueprintReward{{Stranger, 3}},
                                         EloReward{5, car},
                                         ChestReward{Stranger},
                                         CarReward{locked->GetUniqueId()},
                                         CarReward{Stranger},
                                         CarUpgradeReward{Stranger},
                                         CarCustomizationReward{look, {}, locked->GetUniqueId()}};
    profile->Change([&](PlayerLedger player) { player.ApplyRewards(rewards); });

    // A fresh canned profile gives the amount before the reward, so the test does not depend on
    // the figures in the canned reply.
    EXPECT_EQ(profile->SoftCurrency(), MakeProfile()->SoftCurrency() + 100);
    EXPECT_EQ(profile->userWallet.GetCurrencyAmount(Stranger), 3);
    EXPECT_EQ(profile->TotalPlayerTrophies(), MakeProfile()->TotalPlayerTrophies() + 5);
    EXPECT_THAT(profile->pendingChests, ElementsAre(Stranger));
    // `locked` was fetched before the change, so a view already in someone's hands must follow the
    // record.
    EXPECT_TRUE(locked->Owned());
    EXPECT_TRUE(locked->IsCustomizationOwned(look));
}

TEST_F(Profile, OnlyANewCarLevelRefuels) {
    const auto profile = MakeProfile();
    const auto active = profile->ActiveCar();
    std::string raised;
    profile->OnModuleUpgraded.Connect([&] { raised += "module "; });
    profile->OnCarUpgraded.Connect([&] { raised += "car"; });
    // `Car` gives a working view of the record's car, and the drained tank reaches the record only
    // with `Store`.
    profile->Change([&](PlayerLedger player) {
        const auto drained = player.Car(car);
        drained->DecrementService(drained->MaxService());
        player.Store(*drained);
    });
    // Gives the next level as the rewards that an upgrade consists of, without a price, so what is
    // seen here comes from the rewards and not from the buying.
    const auto give = [&](CarPartIdentifier part) {
        const auto rewards = active->GetNextPartUpgrade(part)->Rewards();
        profile->Change([&](PlayerLedger player) { player.ApplyRewards(rewards); });
    };

    give(CarPartIdentifier::engine);
    EXPECT_TRUE(active->NeedsRefuelling());
    give(CarPartIdentifier::master);
    EXPECT_FALSE(active->NeedsRefuelling());
    // One entry for each gift: a part raises only the module's signal, and the car's own level
    // only the car's.
    EXPECT_EQ(raised, "module car");
}

// An empty tank brings the tutorial step's reward, which may go towards the price of the refill
// itself. The step is paid when the refill succeeds, and a refill refused must not leave it marked
// as done.
TEST_F(Profile, TheOutOfFuelStepPaysTheRefillOfTheEmptyTankOnceAndNothingOfARefusedOne) {
    const DateTime now = SystemUtcNow();
    // Stops the clock at `now`, the same moment that the price and the refill are given below.
    Service<WallClock>().SetSource([now] { return now; });
    const UniqueId hard = database->HardCurrencyData()->id;
    const std::string step(ProgressRules::OutOfFuelStep);
    const auto rewards = ProgressRules::TutorialStepRewards(database->GetFTUEConfig().ParseData(), step);
    // The sums below need the step to pay exactly one reward, and it has to be a currency.
    ASSERT_TRUE(rewards && rewards->size() == 1);
    const int pays = std::get<CurrencyReward>(rewards->at(0)).amount;
    struct Case {
        std::string what;
        float fuelLeft;  ///< of the whole tank
        bool stepPaid;
        int gems;
        bool refilled;
    };
    // The empty wallet can refill only because the step pays first. With the step done already, or
    // with a debt of 100 that its reward does not cover, the same tank is refused. Half a tank
    // brings no step, so that player needs gems of their own.
    for (const Case& c : {
             Case{"empty, the step unpaid", 0.0f, false, 0, true},
             Case{"empty, the step paid", 0.0f, true, 0, false},
             Case{"empty, the step too little for the price", 0.0f, false, -100, false},
             Case{"half full, the step unpaid", 0.5f, false, 100, true},
         }) {
        SCOPED_TRACE(c.what);
        ProfileRecord held = record;
        held.wallet.currencies[hard] = c.gems;
        if (c.stepPaid) held.ftue.completedSteps.push_back(step);
        // The ledger refers to `held`, so what the rules do through `player` is read back from
        // `held`.
        const PlayerLedger player{held, *database};
        const auto tank = player.Car(car);
        tank->DecrementService(tank->MaxService() * (1.0f - c.fuelLeft));
        player.Store(*tank);
        // Asked after the draining, since the cost depends on how much fuel is missing.
        const int price = tank->CostToFulfillServiceAt(now);
        ASSERT_GT(price, 0);
        const ProfileRecord before = held;

        const ActionOutcome refilled = PurchaseRules::Refuel(player, car, price, now);
        EXPECT_EQ(refilled.Done(), c.refilled);
        if (!c.refilled) {
            // Compares the whole record, so a step marked, a reward paid or fuel added before the
            // refusal would show.
            EXPECT_EQ(held, before);
            continue;
        }
        const bool taught = c.fuelLeft == 0.0f;
        EXPECT_EQ(std::ranges::count(held.ftue.completedSteps, step), taught ? 1 : 0);
        // With a price of 20 and a step paying 25, the empty wallet would end at 0 - 20 + 25 = 5;
        // the half-full tank would end at 100 - 20 = 80.
        EXPECT_EQ(held.wallet.currencies[hard], c.gems - price + (taught ? pays : 0));
        EXPECT_FALSE(player.Car(car)->NeedsRefuelling());
    }
    Service<WallClock>().SetSource(SystemUtcNow);
}

TEST_F(Profile, ThePiggyBankFillsPaysItsShareAndEmptiesAsItRises) {
    const PiggyBankConfig::DataConfig tier{
        .pointsPerTrophies = 10, .maxPoints = 500, .softReward = 1000, .hardReward = 15, .sku = "pig"};
    // Two equal tiers, so that the sums stay the same after a rise and the second round can try a
    // rise from the last one.
    const PiggyBankConfig config{{tier, tier}};
    std::optional<PiggyBank::PiggyBankInfo> stored;
    PiggyBank bank(stored);
    // Ten points a trophy, held between 0 and 500: 48 gives 480; 30 more would make 780 and stops
    // at 500; 60 fewer would make -100 and stops at 0; 25 gives 250.
    for (const auto [trophies, fill] : {std::pair{48, 480}, {30, 500}, {-60, 0}, {25, 250}}) {
        bank.AddPoints(trophies, config);
        EXPECT_EQ(bank.Data()->fillPoints, fill);
    }
    // The bank is half full, 250 of 500, and pays that share of each reward: 500 of 1000 soft, and
    // 7 of 15 hard, the half coin dropped.
    EXPECT_EQ(bank.GetRewards(config).soft, 500);
    EXPECT_EQ(bank.GetRewards(config).hard, 7);
    EXPECT_EQ(bank.GetBuyable(config)->BuyInfo().productSku, "pig");

    // The first round starts at 250 and is cut off at 500, the second starts empty and reaches 500
    // exactly. The first rise leads to tier 1, the last of the two, and the second stays there,
    // but empties the bank all the same.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(bank.Full(tier));
        bank.AddPoints(50, config);
        EXPECT_TRUE(bank.Full(tier));

        // The bank reads and writes `stored` itself, so a date set here is seen by it at once, and
        // the rise has to clear it.
        stored->scheduledResetDate = device.bootTime;
        EXPECT_TRUE(bank.ShowLastChance());
        bank.LevelUp(config);
        EXPECT_FALSE(bank.ShowLastChance());
        EXPECT_EQ(bank.Data()->tier, 1);
    }
}

TEST_F(Profile, ADailyDealIsSoldAtThePriceThePlayerAgreedToAndARefusalChangesNothing) {
    const UniqueId soft = database->SoftCurrencyData()->id;
    const UniqueId hard = database->HardCurrencyData()->id;
    // Priced in two currencies on purpose: the player below holds 10 hard against the 50 asked, so
    // a rule that charged both lines would refuse the sale.
    const DailyDeals::DailyDeal deal{.buyInfoCurrency = {{soft, 900}, {hard, 50}},
                                     .rewards = {.id = hard, .amount = 5, .type = RewardType::Hard},
                                     .availableAmount = 2,
                                     .id = Stranger};
    using Kind = ActionRefusal::Kind;
    struct Case {
        const char* what;
        // Alters the player's record, or the deal agreed to, between the moment of agreement and
        // the buy; null leaves both as they were.
        std::function<void(ProfileRecord&, DailyDeals::DailyDeal& agreed)> meanwhile;
        std::optional<Kind> refused;
    };
    // The amounts sit right at the edge: a price of 901 against the 900 agreed is refused though
    // the wallet holds 1000, and a wallet of 899 falls one short. An agreement without a price
    // does not make the deal free; it fails to match and is refused.
    for (const Case& c : {
             Case{"as shown", nullptr, std::nullopt},
             Case{"gone", [](ProfileRecord& held, auto&) { held.dailyDeals.deals.clear(); },
                  Kind::NotAllowed},
             Case{"sold out",
                  [](ProfileRecord& held, auto&) { held.dailyDeals.deals[0].availableAmount = 0; },
                  Kind::NotAllowed},
             Case{"of nothing",
                  [](ProfileRecord& held, auto&) {
                      held.dailyDeals.deals[0].rewards.type = RewardType::NoPrize;
                  },
                  Kind::NotAllowed},
             Case{
                 "renewed dearer",
                 [](ProfileRecord& held, auto&) { held.dailyDeals.deals[0].buyInfoCurrency[0].amount = 901; },
                 Kind::NotAllowed},
             Case{"wallet spent", [&](ProfileRecord& held, auto&) { held.wallet.currencies[soft] = 899; },
                  Kind::CannotPay},
             Case{"agreed free", [](ProfileRecord&, auto& agreed) { agreed.buyInfoCurrency.clear(); },
                  Kind::NotAllowed},
         }) {
        SCOPED_TRACE(c.what);
        ProfileRecord held = record;
        held.wallet.currencies[soft] = 1000;
        held.wallet.currencies[hard] = 10;
        held.dailyDeals.deals = {deal};
        DailyDeals::DailyDeal agreed = deal;
        if (c.meanwhile) c.meanwhile(held, agreed);
        const ProfileRecord before = held;
        const ActionOutcome bought = PurchaseRules::BuyDailyDeal({held, *database}, agreed);
        // Asked of the copy taken before the buy, since `held` may have changed by now. The
        // question and the buy must agree on whether there is a refusal.
        EXPECT_EQ(PurchaseRules::CanBuyDailyDeal(before, *database, agreed).refusal.has_value(),
                  c.refused.has_value());
        if (c.refused) {
            EXPECT_TRUE(bought.RefusedAs(*c.refused));
            EXPECT_EQ(held, before);
            continue;
        }
        // The first line of the price alone, as the store shows it.
        EXPECT_EQ(held.wallet.currencies[soft], 100);
        // Held 10, and the deal itself gives 5 hard; the soft currency goes from 1000 to 100.
        EXPECT_EQ(held.wallet.currencies[hard], 15);
        EXPECT_EQ(held.dailyDeals.deals[0].availableAmount, 1);
        EXPECT_EQ(bought.granted.size(), 1u);
    }
}

// The views are fetched once, before any change, and have to follow each one. A view refreshed
// only when its own entry in the record changed would miss the first of them.
TEST_F(Profile, EachChangeReachesTheViewsOfWhatItTouched) {
    const auto profile = MakeProfile();
    const auto active = profile->ActiveCar();
    const auto locked = LockedCar(*profile);
    // Finds the first look of the active car that is not owned, by projection on `owned`.
    const auto look = std::ranges::find(active->customizations, false, &CarCustomization::owned);
    ASSERT_NE(look, active->customizations.end());
    const UniqueId lookId = look->data->id;
    const auto& road = profile->trophyRoadRewardItems;
    ASSERT_FALSE(road.empty());
    const UniqueId prize = road.begin()->first;

    // A look bought changes no car's entry, only the list of looks.
    profile->Change([&](PlayerLedger player) {
        player.record.customizations.push_back({lookId, car, look->data->config->type});
    });
    EXPECT_TRUE(active->IsCustomizationOwned(lookId));
    profile->Change([&](PlayerLedger player) {
        std::ranges::find(player.record.cars, car, &ProfileRecord::CarResponse::carId)->isNew = true;
    });
    EXPECT_TRUE(active->IsNew());
    profile->Change([&](PlayerLedger player) { player.ApplyReward(CarReward{locked->GetUniqueId()}); });
    EXPECT_TRUE(locked->Owned());

    profile->Change([&](PlayerLedger player) { player.ApplyReward(EloReward{5, car}); });
    EXPECT_FALSE(road.at(prize).collected) << "trophies alone collect nothing";
    // Writes the collected prize straight into the record, without its reward, to see that the
    // trophy road's view follows that list by itself.
    profile->Change([&](PlayerLedger player) { player.record.collectedTrophyRoadRewards.push_back(prize); });
    EXPECT_TRUE(road.at(prize).collected);
}

// An offer is on show from the moment given up to, but not including, that moment plus its
// duration: with 3600 seconds it is there at 3599 and gone at 3600. The grace for buying is cut
// off in the same manner.
TEST_F(Profile, AnOfferIsShownUntilTheDotSoldAMomentOnAndIsRemovedOneAtATime) {
    std::shared_ptr<const OfferData> sold;
    for (const auto& listed : database->Offers()) {
        // Takes the first offer that has a product code, since the grant below looks an offer up
        // by that code.
        if (!sold && !listed->BuyInfo().productSku.empty()) sold = listed;
    }
    ASSERT_TRUE(sold);
    const DateTime given = device.bootTime;
    const DateTime last = given.AddSeconds(sold->config->duration - 1);
    const DateTime up = given.AddSeconds(sold->config->duration);
    EXPECT_TRUE(PurchaseRules::IsOnSale({sold->id, given}, *database, last));
    EXPECT_FALSE(PurchaseRules::IsOnSale({sold->id, given}, *database, up));
    EXPECT_FALSE(PurchaseRules::IsOnSale({Stranger, given}, *database, given)) << "not in the catalogue";
    EXPECT_EQ(PurchaseRules::OfferEndsAt({sold->id, given}, *database), up) << "the countdown's end";
    EXPECT_FALSE(PurchaseRules::OfferEndsAt({Stranger, given}, *database));

    // Billing's payment and the game's currencies alike buy an offer while it is on sale, and a moment on: a
    // purchase made in its last moment reaches the other side after it.
    const auto profile = MakeProfile();
    const PlayerOffer held{sold->id, given};
    // Two identical entries, to show that a sale removes one and not every match.
    profile->Change([&](PlayerLedger player) { player.record.offers = {held, held}; });
    const std::string sku = sold->BuyInfo().productSku;
    // `Change` passes on what the edit returns, which is how the outcome of the rule gets out to
    // the test.
    const auto grant = [&](DateTime now) {
        return profile->Change(
            [&](PlayerLedger player) { return PurchaseRules::GrantBilledOffer(player, sku, now); });
    };
    const auto buy = [&](DateTime now) {
        return profile->Change(
            [&](PlayerLedger player) { return PurchaseRules::BuyOffer(player, sold->id, now); });
    };
    EXPECT_FALSE(grant(up + PurchaseRules::RequestGrace).Done());
    const ActionOutcome late = buy(up + PurchaseRules::RequestGrace);
    ASSERT_FALSE(late.Done());
    EXPECT_EQ(late.refusal->why, "The offer's time is up");
    // A purchase sent in the offer's last moment reaches the backend after it: the sale holds a while
    // longer, for the price alone (this one is billing's).
    const ActionOutcome onItsWay = buy(up + PurchaseRules::RequestGrace - TimeSpan::FromSeconds(1));
    // Still refused, but for a reason other than time, which is what shows that the grace had not
    // run out.
    ASSERT_FALSE(onItsWay.Done());
    EXPECT_NE(onItsWay.refusal->why, "The offer's time is up");
    // Three attempts have been refused by now, and both offers are still held.
    EXPECT_EQ(profile->Offers().size(), 2u);

    // One bought leaves, and its twin stays; the grant names the offer that it sold.
    const ActionOutcome granted = grant(up + PurchaseRules::RequestGrace - TimeSpan::FromSeconds(1));
    EXPECT_TRUE(granted.Done());
    EXPECT_EQ(granted.offerBought, sold->id);
    EXPECT_EQ(profile->Offers().size(), 1u);
}

// The kind of purchase is worked out from the product code and the record: the code of the bank's
// present tier, that of an offer held, or neither, which gives the default.
TEST_F(Profile, WhatABilledProductGrantsIsReadFromTheRecordAlone) {
    using Kind = StoreProvider::PurchaseContext;
    std::shared_ptr<const OfferData> offer;
    for (const auto& listed : database->Offers()) {
        if (!offer && !listed->BuyInfo().productSku.empty()) offer = listed;
    }
    ASSERT_TRUE(offer);
    const auto& tiers = database->GetPiggyBankData().piggyBankConfigs.data;
    // One row puts the bank at tier 1 and asks for the code of tier 0, so a second tier has to
    // exist.
    ASSERT_GE(tiers.size(), 2u);
    const std::string gems = "velkor.gems_1";
    const struct {
        const char* record;
        int tier;
        bool holdsOffer;
        std::string sku;
        Kind kind;
    } cases[] = {
        {"the bank's tier", 0, false, tiers[0].sku, Kind::PiggyBank},
        {"a tier that the bank has passed", 1, false, tiers[0].sku, Kind::Default},
        // Whether its time is up, which each side reads by its own clock, is the grant's to tell.
        {"an offer held, given long ago", 0, true, offer->BuyInfo().productSku, Kind::Offer},
        {"an offer not held", 0, false, offer->BuyInfo().productSku, Kind::Default},
        {"a pack", 0, true, gems, Kind::Default},
    };
    // `record` is the row's label here and hides the fixture's member of that name; the record
    // under test is `held`, made anew for each row.
    for (const auto& [record, tier, holdsOffer, sku, kind] : cases) {
        ProfileRecord held = MakeProfile()->Record();
        held.piggyBank = ProfileRecord::PiggyBankResponse{.tier = tier};
        held.offers.clear();
        // A date long past, so the row shows that an offer whose time has run out is still
        // recognised as one.
        if (holdsOffer) held.offers.push_back({offer->id, DateTime(2000, 1, 1)});
        EXPECT_EQ(PurchaseRules::BilledProduct(held, *database, sku), kind) << record;
    }
}

}  // namespace
}  // namespace velkor
