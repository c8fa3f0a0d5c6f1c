/*
 * Answers questions about the loaded catalogue: by id, by trophies, by currency or at random. The
 * public methods are thin, and three templates do most of the work: the first match in list order,
 * a random pick, and the highest threshold reached. Answers that read an asset's `config`, such as
 * those by tour or by trophies, need a load to have come first. The methods are const and hand out
 * shared pointers to the catalogue's own assets, so a caller sees later changes to them.
 */
#include "data/config_database.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "foundation/info/device_info.h"

namespace velkor {

namespace {

template <typename Asset>
std::shared_ptr<Asset> FirstWhere(const AssetList<Asset>& assets, const auto& matches) {
    // The list holds pointers, but the predicate gets the asset itself, so no null may be in the
    // list.
    const auto found = std::ranges::find_if(assets, [&](const auto& asset) { return matches(*asset); });
    return found == assets.end() ? nullptr : *found;
}

template <typename Asset>
std::shared_ptr<Asset> PickRandom(const AssetList<Asset>& assets) {
    return assets[static_cast<size_t>(Service<Random>().Range(0, static_cast<int>(assets.Count())))];
}

template <typename Asset>
std::shared_ptr<Asset> HighestReached(const AssetList<Asset>& assets, int trophies, const auto& thresholdOf) {
    // Sorts a copy, so the catalogue keeps its order and the assets need not be listed by
    // threshold.
    std::vector ladder(assets.begin(), assets.end());
    std::ranges::stable_sort(ladder, {}, thresholdOf);
    // Finds the first threshold above the trophies. With thresholds 0, 100 and 300, 150 trophies
    // give 2, and so the entry of 100; exactly 100 trophies give the same, as an equal threshold
    // counts as reached.
    const auto reached = std::ranges::upper_bound(ladder, trophies, {}, thresholdOf) - ladder.begin();
    // Below the lowest threshold the lowest entry still answers. With no assets at all, `at`
    // throws.
    return ladder.at(reached == 0 ? 0 : reached - 1);
}

}  // namespace

std::string ConfigDatabase::ChestTitle(UniqueId chestId) const {
    for (const auto& pack : _packs) {
        for (const RewardData& reward : pack->config->rewards) {
            // The type is compared too, so a reward of another type with the same id doesn't lend
            // its pack's title.
            if (reward.type == RewardType::Gacha && reward.id == chestId) return pack->Title();
        }
    }
    const auto* config = FindValue(GetGachaRewards(), chestId);
    // A chest that is configured with a type that has no gacha asset makes `at` throw.
    return config ? _gachas.at(config->type)->Title() : std::string();
}

std::shared_ptr<FlagData> ConfigDatabase::GetFlag(UniqueId id) const {
    if (auto flag = _flags.Get(id)) return flag;
    return FirstWhere(_flags, [](const FlagData& flag) { return flag.isDefault; });
}

std::shared_ptr<FlagData> ConfigDatabase::GetCountryFlag() const {
    const auto flag = FlagData::Get(_flags, Region::Id());
    return flag ? flag : GetFlag(UniqueId::Empty);
}

std::shared_ptr<ProfileImageData> ConfigDatabase::GetProfileImage(UniqueId id) const {
    // The fallback is drawn anew on each call, so a caller that needs a steady picture must keep
    // the result.
    return _profileImages.Contains(id) ? _profileImages[id] : RandomProfileImage();
}

std::shared_ptr<CarData> ConfigDatabase::RandomCar() const {
    return PickRandom(_cars);
}

std::shared_ptr<CarData> ConfigDatabase::RandomCar(int tour) const {
    AssetList<CarData> available;
    for (const auto& car : _cars) {
        // Tour 2 admits cars unlocked in tours 0, 1 and 2.
        if (car->config->unlockedTour <= tour) available.Add(car);
    }
    return PickRandom(available);
}

std::shared_ptr<FlagData> ConfigDatabase::RandomFlag() const {
    return PickRandom(_flags);
}

std::shared_ptr<ProfileImageData> ConfigDatabase::RandomProfileImage() const {
    return PickRandom(_profileImages);
}

std::shared_ptr<PatternData> ConfigDatabase::RandomPattern() const {
    return PickRandom(_patterns);
}

std::shared_ptr<DecalData> ConfigDatabase::RandomDecal() const {
    return PickRandom(_decals);
}

std::shared_ptr<PaintData> ConfigDatabase::RandomPaint() const {
    return PickRandom(_paints);
}

std::shared_ptr<TourData> ConfigDatabase::GetFirstTour() const {
    return FirstWhere(_tours, [](const TourData& tour) { return tour.config->tour == 0; });
}

std::shared_ptr<TourData> ConfigDatabase::GetTourDataForTrophies(int trophies) const {
    return HighestReached(_tours, trophies,
                          [](const auto& tour) { return tour->config->minTrophiesToEnter; });
}

std::shared_ptr<LeagueData> ConfigDatabase::GetLeagueDataForTrophies(int trophies) const {
    return HighestReached(_leagues, trophies, [](const auto& league) { return league->config->trophies; });
}

int ConfigDatabase::GetNextRewardDataIndexForTrophies(int trophies) const {
    // The count serves as an index only while the rewards are listed by rising trophies. With
    // rewards at 10, 20 and 30, 20 trophies count two, and index 2 is the reward at 30.
    const auto reached = std::ranges::count_if(
        _trophyRoadRewards, [trophies](const auto& reward) { return reward->config->trophies <= trophies; });
    // At 50 trophies all three are reached, and the index stays at 2.
    return std::min(static_cast<int>(reached), static_cast<int>(_trophyRoadRewards.Count()) - 1);
}

std::shared_ptr<CurrencyData> ConfigDatabase::SoftCurrencyData() const {
    return FirstWhere(_currencies,
                      [](const CurrencyData& currency) { return currency.type == CurrencyType::Soft; });
}

std::shared_ptr<CurrencyData> ConfigDatabase::HardCurrencyData() const {
    return FirstWhere(_currencies,
                      [](const CurrencyData& currency) { return currency.type == CurrencyType::Hard; });
}

std::shared_ptr<CarData> ConfigDatabase::GetCarFromBlueprintID(UniqueId currencyId) const {
    return FirstWhere(_cars, [currencyId](const CarData& car) {
        const CarPart* master = car.config->FindPart(CarPartIdentifier::master);
        // The master part's first entry holds the unlock price. BuyInfo drops amounts that aren't
        // above zero, so a currency listed at 0 doesn't match.
        return master && master->levels.front().BuyInfo().currencyCost.contains(currencyId);
    });
}

CarUpgradeKitViewModel ConfigDatabase::GetUpgradeKitConfig(const UpgradeKitData& kit) const {
    CarUpgradeKitViewModel sprites = _tables.upgradeKitConfig.GetAssets(kit);
    // The category icon comes from another table, which the kit configuration can't see.
    sprites.carCategoryIcon = _tables.carCategory.GetCategoryIcon(kit.category);
    return sprites;
}

const std::string& ConfigDatabase::GetRaritySprite(Rarity rarity) const {
    return _tables.upgradeKitConfig.GetRaritySprite(rarity);
}

Color ConfigDatabase::GetRarityColor(Rarity rarity) const {
    return _tables.upgradeKitConfig.GetRarityColor(rarity);
}

}  // namespace velkor
