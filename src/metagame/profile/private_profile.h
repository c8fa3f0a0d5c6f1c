#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "data/cars/car_item.h"
#include "data/economy/user_wallet.h"
#include "data/items/player_inventory.h"
#include "data/match/player_deck.h"
#include "data/progression/trophy_road_reward_data.h"
#include "engine/core/change_event.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/piggy_bank.h"
#include "metagame/profile/player_trophies.h"

namespace velkor {

/// The signed-in player: their record, the one copy of their progress, with its events and what the
/// catalogue makes of it (the wallet, the cars, the trophies, the piggy bank and the trophy road, as views
/// of the record). The game holds a copy of what the server holds, and keeps it in step by applying the same
/// rules (`Change`); each connection replaces it.
class PrivateProfile final {
    std::shared_ptr<const ConfigDatabase> _catalogue;
    ProfileRecord _record;
    /// Made from the record, and brought up to it after each change.
    PlayerInventory _inventory;
    OrderedMap<UniqueId, TrophyRoadRewardData::Item> _trophyRoadRewardItems;
    /// Views of the record, which the profile alone raises the events of.
    UserWallet _wallet;
    PlayerTrophies _trophies;
    PiggyBank _piggyBank;
    FTUEProfile _ftue;

public:
    /// Throws when the record has no usable active car, or owns a customization that the catalogue lacks.
    PrivateProfile(ProfileRecord record, std::shared_ptr<const ConfigDatabase> database);
    /// Its views refer to its own record.
    PrivateProfile(const PrivateProfile&) = delete;
    PrivateProfile& operator=(const PrivateProfile&) = delete;

    /// What the backend stores of the player, as this copy holds it.
    const ProfileRecord& Record() const { return _record; }

    /// Applies a rule of the economy to the record, and then brings the views up to it, raising the events of
    /// what changed. Returns what the rule returns.
    template <class Rule>
    auto Change(Rule&& rule) {
        const Before before = Snapshot();
        if constexpr (std::is_void_v<std::invoke_result_t<Rule, PlayerLedger>>) {
            rule(PlayerLedger{_record, *_catalogue});
            Refresh(before);
        } else {
            auto result = rule(PlayerLedger{_record, *_catalogue});
            Refresh(before);
            return result;
        }
    }

    /// The piggy bank has been bought or missed, as the player's actions tell: its view raises `OnReset`.
    void PiggyBankEmptied() { _piggyBank.OnReset(); }

    /// "Player" until one is chosen. The name, flag and picture change by their rule
    /// (`ProfileRules::ChangeName`), each raising its event once stored.
    const std::string& Name() const;

    /// The races that the record counts by their places: a versus race as it is settled, and the tutorial's
    /// as its step pays, here as on the backend. `OnRaceCountChanged` tells the change that stored one.
    int RaceCount() const;
    /// Ids that the catalogue lacks read as its fallbacks, so that the profile always shows a flag and a
    /// picture.
    UniqueId FlagId() const;
    UniqueId ProfileImageId() const;

    /// Null for an id that is no car of the inventory.
    std::shared_ptr<const CarItem> FindCar(UniqueId carId) const;
    std::shared_ptr<const CarItem> ActiveCar() const { return FindCar(activeCarId); }
    /// The active car's, which follows the record's active car.
    const PlayerDeck& Deck() const { return _deck; }

    int SoftCurrency() const { return userWallet.GetSoftCurrency(); }
    int HardCurrency() const { return userWallet.GetHardCurrency(); }

    int TotalPlayerTrophies() const { return playerTrophies.GetPlayerTotalTrophies(); }
    int GetActiveCarTrophies() const { return playerTrophies.GetCarCurrentTrophies(activeCarId); }
    std::shared_ptr<const TourData> GetCarTour(UniqueId carId) const {
        return playerTrophies.GetCarCurrentTour(carId);
    }
    std::shared_ptr<const TourData> GetActiveCarTour() const { return GetCarTour(activeCarId); }
    std::shared_ptr<const TourData> GetActiveCarNextTour() const { return GetActiveCarTour()->NextTour(); }
    /// A reward of the trophy road to collect: within the record's reach (`ProgressRules::TrophyRoadReach`),
    /// or within `reach`, as a screen shows the road before a gain that it has still to count up.
    bool AnyRewardAvailableOnTrophyRoad(std::optional<int> reach = {}) const;

    /// In seconds; 0 for a track without a time.
    float GetBestTime(UniqueId trackId) const;
    const OrderedMap<UniqueId, float>& BestTimes() const { return _record.bestTimes; }

    const std::vector<PlayerOffer>& Offers() const { return _record.offers; }

    const UniqueId& publicId = _record.publicId;
    const UniqueId& activeCarId = _record.activeCarId;
    /// The views of the record are to read: only the economy's rules change it, through `Change`.
    const UserWallet& userWallet = _wallet;
    /// Every car of the catalogue, owned or not, to read: the record changes them.
    const PlayerInventory& inventory = _inventory;
    const PlayerTrophies& playerTrophies = _trophies;
    const PiggyBank& piggyBank = _piggyBank;
    /// The tutorial's steps done, which the rule that pays a step marks.
    const FTUEProfile& ftueProfile = _ftue;
    const DailyDeals& dailyDeals = _record.dailyDeals;
    /// Every reward of the trophy road, and whether the record has it collected.
    const OrderedMap<UniqueId, TrophyRoadRewardData::Item>& trophyRoadRewardItems = _trophyRoadRewardItems;
    const std::vector<UniqueId>& pendingChests = _record.pendingChests;  ///< won, and not yet opened
    const int& numberOfReceivedChests = _record.metadata.receivedChests;
    /// The latest first.
    const std::vector<ProfileRecord::RaceHistoryEntry>& recentMatches = _record.recentMatches;
    const OrderedMap<UniqueId, ProfileRecord::CarStat>& carsStats = _record.stats.carsStats;
    const ProfileRecord::WinStreak& winStreak = _record.stats.winStreak;
    /// None for a player who has never paid.
    const std::optional<DateTime>& lastOrderCreatedAt = _record.lastOrderCreatedAt;

    /// Raised by a change of the record alone (`Change`): a reader of the profile listens to them.
    ChangeEvent<const std::string&> OnNameChanged;
    ChangeEvent<int> OnRaceCountChanged;
    ChangeEvent<UniqueId> OnFlagIdChanged;
    ChangeEvent<UniqueId> OnProfileImageIdChanged;
    /// Raised by a change that equips another car, with it.
    ChangeEvent<std::shared_ptr<const CarItem>> OnCurrentCarChanged;
    ChangeEvent<> OnModuleUpgraded;
    ChangeEvent<> OnCarUpgraded;
    /// Raised as renewed deals arrive, before they are stored, so that a listener still reads the deals that
    /// they replace, and can tell whether those had run out.
    ChangeEvent<> OnDailyDealsRefresh;

private:
    /// What the views cannot tell after a change, to raise the events of what it changed, and to bring up to
    /// it only the views of what it changed.
    struct Before {
        CurrencyAmounts currencies;
        OrderedMap<UniqueId, PlayerTrophies::TrophiesPerCar> trophies;
        std::vector<ProfileRecord::CarResponse> cars;
        std::vector<ProfileRecord::CustomizationResponse> customizations;
        std::vector<UniqueId> collected;
        UniqueId activeCarId;
        int races = 0;
        std::string name;
        UniqueId flagId;
        UniqueId profileImageId;
    };

    Before Snapshot() const {
        return {_record.wallet.currencies,
                _record.playerTrophies.trophiesPerCar,
                _record.cars,
                _record.customizations,
                _record.collectedTrophyRoadRewards,
                _record.activeCarId,
                RaceCount(),
                Name(),
                FlagId(),
                ProfileImageId()};
    }
    void Refresh(const Before& before);
    /// Whether a change has touched what the record holds of the car: its entry, or the looks bought for it.
    bool CarChanged(UniqueId carId, const Before& before) const;

    /// Every car of the catalogue, owned or not, and the deck of the active one. Throws when the record lists
    /// one twice, or the active car is none of them.
    PlayerDeck FillGarage();
    void RefreshTrophyRoad();

    PlayerDeck _deck;
};

/// The races that a record counts by their places, of every car: what `PrivateProfile::RaceCount` reads, for
/// a record that no profile wraps.
int RaceCount(const ProfileRecord& record);

}  // namespace velkor
