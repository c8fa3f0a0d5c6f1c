#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/cars/car_item.h"
#include "data/economy/user_wallet.h"
#include "data/items/player_inventory.h"
#include "data/match/player_deck.h"
#include "data/progression/trophy_road_reward_data.h"
#include "metagame/profile/piggy_bank.h"
#include "metagame/profile/player_match_rewards.h"
#include "metagame/profile/player_trophies.h"

namespace velkor {

class ProfileProvider;

/// The signed-in player: their record, with its events and what the catalogue makes of it. The game holds a
/// copy of what the server holds, and keeps it in step by making the same changes; each connection replaces
/// it. The backend makes one of the stored record to apply the same rules.
class PrivateProfile final {
    /// Holds every field of the player's that the profile has no richer form of: the members that refer to
    /// it name its parts.
    ProfileRecord _record;

public:
    /// Throws when the record has no usable active car, or owns a customization that the catalogue lacks.
    PrivateProfile(ProfileRecord record, std::shared_ptr<const ConfigDatabase> database);
    /// Its members refer to its own record.
    PrivateProfile(const PrivateProfile&) = delete;
    PrivateProfile& operator=(const PrivateProfile&) = delete;

    /// Puts what this copy holds back into a stored record, as the record that made it would have said it.
    /// What it does not change stays: the access token, the tutorial's steps and the last order.
    void WriteTo(ProfileRecord& record) const;

    /// Raises its event once the name is stored.
    const std::string& Name() const { return *_record.name; }
    void SetName(std::string name);

    /// These four raise their event before the new value is stored.
    int RaceCount() const { return _raceCount; }
    void SetRaceCount(int count) { Announce(_raceCount, count, OnRaceCountChanged); }
    int Wins() const { return _wins; }
    void SetWins(int wins) { Announce(_wins, wins, OnWinsChanged); }
    UniqueId FlagId() const { return _record.flagId; }
    void SetFlagId(UniqueId id) { Announce(_record.flagId, id, OnFlagIdChanged); }
    UniqueId ProfileImageId() const { return _record.profileImageId; }
    void SetProfileImageId(UniqueId id) { Announce(_record.profileImageId, id, OnProfileImageIdChanged); }

    /// Null for an id that is no car of the inventory. A reader of the profile gets the car to read, and the
    /// economy's rules, which hold the profile to change it, get the car to change.
    std::shared_ptr<const CarItem> FindCar(UniqueId carId) const;
    std::shared_ptr<CarItem> FindCar(UniqueId carId);
    std::shared_ptr<const CarItem> ActiveCar() const { return FindCar(activeCarId); }
    std::shared_ptr<CarItem> ActiveCar() { return FindCar(activeCarId); }
    PlayerDeck& Deck() { return _deck; }
    const PlayerDeck& Deck() const { return _deck; }
    /// Takes effect here at once, whatever the server answers.
    void EquipCar(std::shared_ptr<CarItem> car, ProfileProvider& provider);

    int SoftCurrency() const { return userWallet.GetSoftCurrency(); }
    int HardCurrency() const { return userWallet.GetHardCurrency(); }

    int TotalPlayerTrophies() const { return playerTrophies.GetPlayerTotalTrophies(); }
    int GetActiveCarTrophies() const { return playerTrophies.GetCarCurrentTrophies(activeCarId); }
    std::shared_ptr<const TourData> GetCarTour(UniqueId carId) const {
        return playerTrophies.GetCarCurrentTour(carId);
    }
    std::shared_ptr<const TourData> GetActiveCarTour() const { return GetCarTour(activeCarId); }
    std::shared_ptr<const TourData> GetActiveCarNextTour() const { return GetActiveCarTour()->NextTour(); }
    bool AnyRewardAvailableOnTrophyRoad() const;

    /// In seconds; 0 for a track without a time.
    float GetBestTime(UniqueId trackId) const;
    void SetBestTime(UniqueId trackId, float seconds) { _record.bestTimes[trackId] = seconds; }
    const OrderedMap<UniqueId, float>& BestTimes() const { return _record.bestTimes; }

    void ApplyReward(const Reward& reward);
    void ApplyRewards(std::span<const Reward> rewards);

    const std::vector<PlayerOffer>& Offers() const { return _record.offers; }
    void SetOffers(std::vector<PlayerOffer> offers) { _record.offers = std::move(offers); }
    void RemoveOffer(UniqueId offerId);
    void RefreshDailyDeals(DailyDeals deals) { dailyDeals = std::move(deals); }

    UniqueId& accessToken = _record.accessToken;  ///< a secret: never log it
    UniqueId& publicId = _record.publicId;
    UniqueId& activeCarId = _record.activeCarId;
    UserWallet userWallet;
    PlayerInventory inventory;  ///< every car of the catalogue, owned or not
    PlayerTrophies playerTrophies;
    PiggyBank piggyBank;
    PlayerMatchRewards matchRewards;
    DailyDeals& dailyDeals = _record.dailyDeals;
    OrderedMap<UniqueId, TrophyRoadRewardData::Item> trophyRoadRewardItems;
    std::vector<UniqueId>& pendingChests = _record.pendingChests;  ///< won, and not yet opened
    int& numberOfReceivedChests = _record.metadata.receivedChests;
    /// The latest first.
    std::vector<ProfileRecord::RaceHistoryEntry>& recentMatches = _record.recentMatches;
    OrderedMap<UniqueId, ProfileRecord::CarStat>& carsStats = _record.stats.carsStats;
    ProfileRecord::WinStreak& winStreak = _record.stats.winStreak;
    /// None for a player who has never paid.
    const std::optional<DateTime>& lastOrderCreatedAt = _record.lastOrderCreatedAt;

    Event<const std::string&> OnNameChanged;
    Event<int> OnWinsChanged;
    Event<int> OnRaceCountChanged;
    Event<UniqueId> OnFlagIdChanged;
    Event<UniqueId> OnProfileImageIdChanged;
    Event<std::shared_ptr<const CarItem>> OnCurrentCarChanged;
    Event<> OnModuleUpgraded;
    Event<> OnCarUpgraded;
    Event<> OnDailyDealsRefresh;

private:
    template <class T>
    static void Announce(T& stored, T value, const Event<T>& changed) {
        if (value != stored) changed(value);
        stored = value;
    }

    /// The inventory first, as the deck holds the active car.
    PlayerDeck FillGarage(const ConfigDatabase& database);
    /// Every car of the catalogue, owned or not. Throws when the record lists one twice, or the active car is
    /// none of them.
    void DeserializeInventory(const ConfigDatabase& database);
    /// The active car with the catalogue's first three abilities.
    PlayerDeck CreatePlayerDeck(const ConfigDatabase& database);
    void DeserializeTrophyRoadRewards(const ConfigDatabase& database);

    int _raceCount;
    int _wins = 0;
    PlayerDeck _deck;
};

}  // namespace velkor
