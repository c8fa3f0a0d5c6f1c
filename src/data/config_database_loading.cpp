#include "data/asset_file.h"
#include "data/config_database.h"
#include "data/injection/injector.h"
#include "engine/scene/world.h"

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

std::shared_ptr<ConfigDatabase> ConfigDatabase::Instance() {
    return Service<ConfigDatabase>().shared_from_this();
}

std::shared_ptr<ConfigDatabase> ConfigDatabase::BuiltIn() {
    auto database = Instance();
    if (!database->IsLoaded()) database->LoadLocal().Result();
    return database;
}

Task<> ConfigDatabase::Load(ConfigHashes serverHashes) {
    return InjectMetagame(
        std::make_shared<MostRecentConfigLoader>(MetagameConfig::Instance(), std::move(serverHashes)));
}

Task<> ConfigDatabase::LoadLocal() {
    return InjectMetagame(std::make_shared<BuiltInOnlyConfigLoader>(MetagameConfig::Instance()));
}

Task<> ConfigDatabase::InjectMetagame(std::shared_ptr<IConfigLoader> loader) {
    const auto self = shared_from_this();  // downloads may outlast the caller's interest

    Injector injector(*loader);
    injector.Add<GameData::GameConfig>(_gameData);
    injector.Add<FTUEConfigData>(_ftueConfig);
    injector.Add<InputConfig::File>(_inputConfig);
    injector.Add<AssistConfigData>(_assistConfig);
    injector.AddSet<CarConfig>(_cars);
    injector.AddSet<TourConfig>(_tours);
    injector.AddSet<PackConfig>(_packs);
    injector.AddSet<AbilityData::AbilityConfig>(_abilities);
    injector.AddSet<CurrencyConfig>(_currencies);
    injector.AddSet<LeagueConfig>(_leagues);
    injector.AddSet<TrophyRoadRewardConfig>(_trophyRoadRewards);
    injector.Add<GachaRewards>(_gachaRewards);
    injector.Add<CarPartsConfig>(_tables.carPartsData);
    injector.AddSet<OfferConfig>(_offers);
    injector.AddSet<DecalConfig>(_decals);
    injector.AddSet<PatternConfig>(_patterns);
    injector.AddSet<PaintConfig>(_paints);
    injector.Add<PiggyBankConfig>(_piggyBankData);
    _configVersion = co_await injector.WaitForCompletion();

    RequireConfiguredCars();
    ProcessTourRelations();
    _loaded = true;
}

std::vector<std::string> ConfigDatabase::ConfigFilesNames() {
    std::vector<std::string> names;
    for (const ConfigLoadInfo& file : MetagameConfig::Instance().builtInCalibrations)
        names.push_back(file.name);
    return names;
}

ConfigHashes ConfigDatabase::BuiltInHashes() {
    ConfigHashes hashes;
    for (const ConfigLoadInfo& file : MetagameConfig::Instance().builtInCalibrations) {
        hashes[file.name] = file.configHash;
    }
    return hashes;
}

std::string ConfigDatabase::ConfigHashesJson() {
    return ToJsonText(BuiltInHashes());
}

void ConfigDatabase::RequireConfiguredCars() const {
    for (const auto& car : _cars) {
        if (!car->config) throw ConfigError(fmt::format("Car {} has no configuration", car->id));
    }
}

void ConfigDatabase::ProcessTourRelations() {
    // An empty slot at each end stands for the first tour's previous and the last tour's next.
    std::vector<std::shared_ptr<TourData>> slots(_tours.Count() + 2);
    for (const auto& tour : _tours) {
        const auto index = static_cast<size_t>(tour->config->tour);
        if (!tour->IsConfigured() || index >= _tours.Count() || slots[index + 1]) {
            throw ConfigError(
                fmt::format("Tour {} needs an index of its own below {}", tour->id, _tours.Count()));
        }
        slots[index + 1] = tour;
    }
    for (size_t slot = 1; slot <= _tours.Count(); ++slot) slots[slot]->Link(slots[slot - 1], slots[slot + 1]);
}

}  // namespace velkor
