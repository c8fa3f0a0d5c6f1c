#include "data/asset_file.h"
#include "data/config_database.h"

namespace velkor {

namespace {

template <typename Asset>
std::vector<std::shared_ptr<Asset>> ReadAssets(std::string_view name) {
    auto assets = ReadAssetFile<std::vector<std::shared_ptr<Asset>>>(name);
    if (std::ranges::count(assets, nullptr) > 0)
        throw ConfigError(fmt::format("A null is among the {}", name));
    return assets;
}

template <typename Asset>
void Append(AssetList<Asset>& list, const auto& assets) {
    for (const auto& asset : assets) list.Add(asset);
}

void ReplaceZeroFactors(auto& surface) {
    surface.slowdownStatsFactor.ReplaceZerosWithOne();
    surface.gripStatsFactor.ReplaceZerosWithOne();
}

}  // namespace

void ConfigDatabase::Tables::Fields(auto& field) {
    field("tutorialTrack", tutorialTrack);
    field("playgroundTrack", playgroundTrack);
    field("piggybankPack", piggybankPack);
    field("rubberBand", rubberBand);
    field("carCategory", carCategory);
    field("upgradeKitConfig", upgradeKitConfig);
    field("colorPerTierDataTable", colorPerTier);
    field("carPartsData", carPartsData);
}

ConfigDatabase::ConfigDatabase()
    : _cars(ReadAssets<CarData>("cars")),
      _tracks(ReadAssets<TrackData>("tracks")),
      _tours(ReadAssets<TourData>("tours")),
      _flags(ReadAssets<FlagData>("flags")),
      _profileImages(ReadAssets<ProfileImageData>("profile_images")),
      _chests(ReadAssets<ChestData>("chests")),
      _packs(ReadAssets<StorePackData>("packs")),
      _currencies(ReadAssets<CurrencyData>("currencies")),
      _abilities(ReadAssets<AbilityData>("abilities")),
      _leagues(ReadAssets<LeagueData>("leagues")),
      _trophyRoadRewards(ReadAssets<TrophyRoadRewardData>("trophy_road_rewards")),
      _offers(ReadAssets<OfferData>("offers")),
      _decals(ReadAssets<DecalData>("decals")),
      _patterns(ReadAssets<PatternData>("patterns")),
      _paints(ReadAssets<PaintData>("paints")),
      _iaps(ReadAssets<IapId>("iaps")),
      _surfaces(ReadAssetFile<std::vector<PhysicsModifierData>>("surfaces")),
      _tables(ReadAssetFile<Tables>("tables")) {
    Append(_currencies, ReadAssets<UpgradeKitData>("upgrade_kits"));
    Append(_offers, ReadAssets<CarOfferData>("car_offers"));
    Append(_allCustomizations, _decals);
    Append(_allCustomizations, _patterns);
    Append(_allCustomizations, _paints);

    for (const auto& gacha : ReadAssets<GachaData>("gachas")) {
        if (!_gachas.emplace(gacha->type, gacha).second) {
            throw ConfigError(fmt::format("Two gachas are of the type {}", EnumName(gacha->type)));
        }
    }

    for (PhysicsModifierData& surface : _surfaces) ReplaceZeroFactors(surface);
    for (const auto& car : _cars) {
        for (SurfaceMultiplier& surface : car->surfaceMultipliers) ReplaceZeroFactors(surface);
    }
}

}  // namespace velkor
