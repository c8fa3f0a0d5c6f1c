/*
 * Gives tests short ways to reach the shipped catalogue. The lookups search the built-in database
 * by a readable name or number, WalkStrings goes through the raw JSON files, and the Load
 * functions inject the catalogue again with one file's text swapped by a loader that passes other
 * requests on. Calls that return tasks are waited for here, so callers see finished data.
 */
#include "tests/data/catalogue.h"

#include "data/injection/config_loader.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"

namespace velkor::catalogue {

namespace {

// Returns the first match in list order. A miss throws instead of returning null, so a misspelt
// name fails at the lookup and not later at a dereference.
template <typename Asset>
std::shared_ptr<Asset> Find(const AssetList<Asset>& assets, const auto& matches) {
    for (const auto& asset : assets) {
        if (matches(*asset)) return asset;
    }
    throw std::out_of_range("The catalogue has no such asset");
}

// Array items keep the key of their array, while member names are visited under an empty key. So
// {"tags": ["a"]} yields ("", "tags") and then ("tags", "a").
void Walk(const Json& json, std::string_view key, const StringVisitor& visit) {
    if (json.IsString()) visit(key, json.AsString());
    if (json.IsArray()) {
        for (const Json& item : json.Items()) Walk(item, key, visit);
    }
    if (json.IsObject()) {
        for (const auto& member : json.Members()) {
            visit("", member.key);
            Walk(member.value, member.key, visit);
        }
    }
}

/// The built-in files, but for one.
class OneFileReplacedLoader final : public IConfigLoader {
public:
    OneFileReplacedLoader(std::string_view typeName, std::string content)
        : _typeName(typeName), _content(std::move(content)) {}

    // The name is taken by value so that the coroutine owns it while it is suspended.
    Task<LoadedConfig> Load(std::string typeName) override {
        if (typeName == _typeName) co_return LoadedConfig{_content, "replaced-" + _typeName};
        co_return co_await _builtIn.Load(std::move(typeName));
    }

private:
    BuiltInOnlyConfigLoader _builtIn{MetagameConfig::Instance()};
    std::string _typeName;
    std::string _content;
};

}  // namespace

std::string ConfigFile(std::string_view typeName) {
    return BuiltInOnlyConfigLoader(MetagameConfig::Instance()).Load(std::string(typeName)).Result().content;
}

// The loader is shared with the database, and waiting on the result means that the replaced
// catalogue is in place on return.
void LoadWithConfigFile(std::string_view typeName, std::string content) {
    ConfigDatabase::Instance()
        ->InjectMetagame(std::make_shared<OneFileReplacedLoader>(typeName, std::move(content)))
        .Result();
}

void LoadWithPiggyBankTiers(const PiggyBankConfig& tiers) {
    LoadWithConfigFile(PiggyBankConfig::TypeName, ToJsonText(tiers));
}

std::shared_ptr<CarData> Car(std::string_view name) {
    return Find(ConfigDatabase::BuiltIn()->Cars(),
                [&](const CarData& car) { return car.config->name == name; });
}

std::shared_ptr<TrackData> Track(std::string_view sceneName) {
    return Find(ConfigDatabase::BuiltIn()->Tracks(),
                [&](const TrackData& track) { return track.sceneName == sceneName; });
}

// Compares the tour number in the configuration, not the position in the list.
std::shared_ptr<TourData> Tour(int index) {
    return Find(ConfigDatabase::BuiltIn()->Tours(),
                [&](const TourData& tour) { return tour.config->tour == index; });
}

std::shared_ptr<AbilityData> Ability(AbilityKind kind) {
    return Find(ConfigDatabase::BuiltIn()->Abilities(),
                [&](const AbilityData& ability) { return ability.kind == kind; });
}

UniqueId CurrencyId(std::string_view name) {
    return Find(ConfigDatabase::BuiltIn()->Currencies(),
                [&](const CurrencyData& currency) { return currency.name == name; })
        ->id;
}

void WalkStrings(const StringVisitor& visit) {
    for (const char* folder : {"assets", "config"}) {
        for (const std::string& file : Content::List(folder, ".json")) {
            // Failures raised inside the visitor then name the file being walked.
            SCOPED_TRACE(file);
            Walk(Json::Parse(Content::Read(file)), "", visit);
        }
    }
}

// The game configuration comes from the current database, so the car's service range matches what
// the rest of the world uses.
std::shared_ptr<CarItem> MakeCarItem(std::string_view name, const PartLevels& levels) {
    return std::make_shared<CarItem>(Car(name), nullptr, nullptr, nullptr, levels,
                                     *ConfigDatabase::BuiltIn()->GetGameData().config);
}

}  // namespace velkor::catalogue
