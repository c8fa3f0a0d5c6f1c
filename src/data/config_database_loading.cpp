/*
 * Fills the catalogue's assets with configuration, from the built-in files or from those a
 * server's hashes select. Load and LoadLocal differ just in the loader they hand to
 * InjectMetagame, which registers the targets, waits for the files, checks the cars and links the
 * tours. The loaded flag is set after all of that, and BuiltIn relies on it to decide whether to
 * load.
 */
#include "data/config_database.h"
#include "data/injection/injector.h"
#include "engine/scene/world.h"

namespace velkor {

std::shared_ptr<ConfigDatabase> ConfigDatabase::Instance() {
    // Works only while a shared pointer owns the database; otherwise shared_from_this throws.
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

    // The injector gets a plain reference; the `loader` parameter lives in the coroutine's frame
    // and keeps the loader alive across the wait.
    Injector injector(*loader);
    injector.Add<GameData::GameConfig>(_gameData);
    injector.Add<FTUEConfigData>(_ftueConfig);
    injector.Add<InputConfig::File>(_inputConfig);
    injector.Add<AssistConfigData>(_assistConfig);
    injector.Add<CarConfig>(_cars);
    injector.Add<TourConfig>(_tours);
    injector.Add<PackConfig>(_packs);
    injector.Add<AbilityData::AbilityConfig>(_abilities);
    injector.Add<CurrencyConfig>(_currencies);
    injector.Add<LeagueConfig>(_leagues);
    injector.Add<TrophyRoadRewardConfig>(_trophyRoadRewards);
    injector.Add<GachaRewards>(_gachaRewards);
    injector.Add<CarPartsConfig>(_tables.carPartsData);
    injector.Add<OfferConfig>(_offers);
    injector.Add<DecalConfig>(_decals);
    injector.Add<PatternConfig>(_patterns);
    injector.Add<PaintConfig>(_paints);
    injector.Add<PiggyBankConfig>(_piggyBankData);
    injector.Add<BackendConfig>(_backendData);
    // Every target must be added before this wait. If it throws, the version keeps its former
    // value.
    _configVersion = co_await injector.WaitForCompletion();

    RequireConfiguredCars();
    ProcessTourRelations();
    // Set last, so a first load that fails a check leaves the flag false, and BuiltIn will load
    // again.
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
        // A negative index turns into a huge unsigned number, which the range test below refuses.
        const auto index = static_cast<size_t>(tour->config->tour);
        if (!tour->IsConfigured() || index >= _tours.Count() || slots[index + 1]) {
            throw ConfigError(
                fmt::format("Tour {} needs an index of its own below {}", tour->id, _tours.Count()));
        }
        // Shifted by one for the empty slot in front: of three tours, tour 0 goes to slot 1 and
        // tour 2 to slot 3, while slots 0 and 4 stay empty.
        slots[index + 1] = tour;
    }
    // Each tour took a different slot in range, so none of the slots from 1 to Count is empty
    // here. Linking waits until all are placed, because a tour's next may come later in the list.
    for (size_t slot = 1; slot <= _tours.Count(); ++slot) slots[slot]->Link(slots[slot - 1], slots[slot + 1]);
}

}  // namespace velkor
