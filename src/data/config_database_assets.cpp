/*
 * Builds the catalogue from the asset files, before any configuration is injected. The constructor
 * reads each file into its own list, then merges the lists that are also used together, indexes
 * the gachas by type and adjusts the surface factors. Bad data found here throws, so no half-built
 * database comes into being.
 */
#include "data/asset_file.h"
#include "data/config_database.h"

namespace velkor {

namespace {

template <typename Asset>
std::vector<std::shared_ptr<Asset>> ReadAssets(std::string_view name) {
    auto assets = ReadAssetFile<std::vector<std::shared_ptr<Asset>>>(name);
    // A null in the file is refused here, since later code dereferences the entries without a
    // check.
    if (std::ranges::count(assets, nullptr) > 0)
        throw ConfigError(fmt::format("A null is among the {}", name));
    return assets;
}

template <typename Asset>
AssetList<Asset> ReadAssetList(std::string_view name) {
    return UniquelyIdentifiedExtensions::ToUniquelyIdentifiedList(ReadAssets<Asset>(name));
}

template <typename Asset>
void Append(AssetList<Asset>& list, const auto& assets) {
    // Copies the pointers, not the assets, so both lists share each asset.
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
    // The key in the file differs from the member's name here.
    field("colorPerTierDataTable", colorPerTier);
    field("carPartsData", carPartsData);
}

ConfigDatabase::ConfigDatabase()
    : _cars(ReadAssetList<CarData>("cars")),
      _tracks(ReadAssetList<TrackData>("tracks")),
      _tours(ReadAssetList<TourData>("tours")),
      _flags(ReadAssetList<FlagData>("flags")),
      _profileImages(ReadAssetList<ProfileImageData>("profile_images")),
      _chests(ReadAssetList<ChestData>("chests")),
      _packs(ReadAssetList<StorePackData>("packs")),
      _currencies(ReadAssetList<CurrencyData>("currencies")),
      _abilities(ReadAssetList<AbilityData>("abilities")),
      _leagues(ReadAssetList<LeagueData>("leagues")),
      _trophyRoadRewards(ReadAssetList<TrophyRoadRewardData>("trophy_road_rewards")),
      _offers(ReadAssetList<OfferData>("offers")),
      _decals(ReadAssetList<DecalData>("decals")),
      _patterns(ReadAssetList<PatternData>("patterns")),
      _paints(ReadAssetList<PaintData>("paints")),
      _iaps(ReadAssets<IapId>("iaps")),
      _surfaces(ReadAssetFile<std::vector<PhysicsModifierData>>("surfaces")),
      _tables(ReadAssetFile<Tables>("tables")) {
    // Upgrade kits join the currencies, so the currency configuration is injected into them as
    // well.
    Append(_currencies, ReadAssets<UpgradeKitData>("upgrade_kits"));
    Append(_offers, ReadAssets<CarOfferData>("car_offers"));
    // A configuration injected through the decals, patterns or paints shows here too, as the
    // assets are shared.
    Append(_allCustomizations, _decals);
    Append(_allCustomizations, _patterns);
    Append(_allCustomizations, _paints);

    for (const auto& gacha : ReadAssets<GachaData>("gachas")) {
        // `emplace` leaves the earlier entry in place and reports false when the type is taken.
        if (!_gachas.emplace(gacha->type, gacha).second) {
            throw ConfigError(fmt::format("Two gachas are of the type {}", EnumName(gacha->type)));
        }
    }

    // A factor of 0 becomes 1, while 0.8 stays. The loops take references so that the change
    // reaches the stored surfaces.
    for (PhysicsModifierData& surface : _surfaces) ReplaceZeroFactors(surface);
    for (const auto& car : _cars) {
        for (SurfaceMultiplier& surface : car->surfaceMultipliers) ReplaceZeroFactors(surface);
    }
}

}  // namespace velkor
