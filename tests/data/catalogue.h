#pragma once

#include <memory>
#include <string_view>

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "tests/engine/scene/world_test_base.h"

/// The shipped catalogue by the names that its files use, loaded into the current world on first use.
/// An unknown name throws.
namespace velkor::catalogue {

/// "hatch", "rally", "coupe", "muscle", "gt" or "prototype".
std::shared_ptr<CarData> Car(std::string_view name);

/// By scene, such as "seaview".
std::shared_ptr<TrackData> Track(std::string_view sceneName);

std::shared_ptr<TourData> Tour(int index);
std::shared_ptr<AbilityData> Ability(AbilityKind kind);

/// Such as "coins", "gems", "blueprint_hatch" or "kit_track_engine_common".
UniqueId CurrencyId(std::string_view name);

/// Gets a string of a catalogue file with the key that it stands under; a key stands under none.
using StringVisitor = std::function<void(std::string_view key, const std::string& text)>;
/// Visits every string of the assets and of the configuration files.
void WalkStrings(const StringVisitor& visit);

/// A plain car with a full tank.
std::shared_ptr<CarItem> MakeCarItem(std::string_view name, const PartLevels& levels = {});

/// The shipped configuration file that decodes to a type, such as `CarConfig::TypeName`.
std::string ConfigFile(std::string_view typeName);
/// Loads the shipped catalogue into the current world with that file's content in place of its own.
void LoadWithConfigFile(std::string_view typeName, std::string content);

/// Loads the shipped catalogue into the current world with these piggy-bank tiers in place of its own, for
/// what the shipped ones never are (such as a tier claimed free, without a product).
void LoadWithPiggyBankTiers(const PiggyBankConfig& tiers);

}  // namespace velkor::catalogue

namespace velkor {

/// A fresh world with the built-in catalogue loaded.
class CatalogueTest : public WorldTest {
public:
    std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
};

}  // namespace velkor
