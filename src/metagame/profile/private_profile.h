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

/// The signed-in player: a copy of what the server holds, which the client keeps in step by making the same
/// changes. Each connection replaces it.
class PrivateProfile final {
public:
    /// Throws when the reply has no usable active car, or owns a customization that the catalogue lacks.
    PrivateProfile(const ProfileResponse& reply, std::shared_ptr<const ConfigDatabase> database);

    /// Puts what this copy holds back into a stored record, as the reply that made it would have said it.
    /// What it does not hold stays: the access token, the tutorial's steps and the last order.
    void WriteTo(ProfileResponse::PrivateProfile& record) const;

    /// Raises its event once the name is stored.
    const std::string& Name() const { return _name; }
    void SetName(std::string name);

    /// These four raise their event before the new value is stored.
    int RaceCount() const { return _raceCount; }
    void SetRaceCount(int count) { Announce(_raceCount, count, OnRaceCountChanged); }
    int Wins() const { return _wins; }
    void SetWins(int wins) { Announce(_wins, wins, OnWinsChanged); }
    UniqueId FlagId() const { return _flagId; }
    void SetFlagId(UniqueId id) { Announce(_flagId, id, OnFlagIdChanged); }
    UniqueId ProfileImageId() const { return _profileImageId; }
    void SetProfileImageId(UniqueId id) { Announce(_profileImageId, id, OnProfileImageIdChanged); }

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
    void SetBestTime(UniqueId trackId, float seconds) { _bestTimes[trackId] = seconds; }
    const OrderedMap<UniqueId, float>& BestTimes() const { return _bestTimes; }

    void ApplyReward(const Reward& reward);
    void ApplyRewards(std::span<const Reward> rewards);

    const std::vector<PlayerOffer>& Offers() const { return _offers; }
    void SetOffers(std::vector<PlayerOffer> offers) { _offers = std::move(offers); }
    void RemoveOffer(UniqueId offerId);
    void RefreshDailyDeals(DailyDeals deals) { dailyDeals = std::move(deals); }

    UniqueId accessToken;  ///< a secret: never log it
    UniqueId publicId;
    UniqueId activeCarId;
    UserWallet userWallet;
    PlayerInventory inventory;  ///< every car of the catalogue, owned or not
    PlayerTrophies playerTrophies;
    PiggyBank piggyBank;
    PlayerMatchRewards matchRewards;
    DailyDeals dailyDeals;
    OrderedMap<UniqueId, TrophyRoadRewardData::Item> trophyRoadRewardItems;
    std::vector<UniqueId> pendingChests;  ///< won, and not yet opened
    int numberOfReceivedChests;
    std::vector<ProfileResponse::RaceHistoryEntry> recentMatches;  ///< the latest first
    OrderedMap<UniqueId, ProfileResponse::CarStat> carsStats;
    ProfileResponse::WinStreak winStreak;
    const std::optional<DateTime> lastOrderCreatedAt;  ///< none for a player who has never paid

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
    PlayerDeck FillGarage(const ProfileResponse::PrivateProfile& reply, const ConfigDatabase& database);
    /// Every car of the catalogue, owned or not. Throws when the reply lists one twice, or the active car is
    /// none of them.
    void DeserializeInventory(const ProfileResponse::PrivateProfile& reply, const ConfigDatabase& database);
    /// The active car with the catalogue's first three abilities.
    PlayerDeck CreatePlayerDeck(const ConfigDatabase& database);
    void DeserializeTrophyRoadRewards(const ProfileResponse::PrivateProfile& reply,
                                      const ConfigDatabase& database);

    std::string _name;
    int _raceCount;
    int _wins = 0;
    UniqueId _flagId;
    UniqueId _profileImageId;
    OrderedMap<UniqueId, float> _bestTimes;
    std::vector<PlayerOffer> _offers;
    PlayerDeck _deck;
};

}  // namespace velkor
