#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/asset_list.h"
#include "data/backend/backend_data.h"
#include "data/cars/car_category.h"
#include "data/cars/car_data.h"
#include "data/cars/car_parts_data.h"
#include "data/cars/car_upgrade_kit_config.h"
#include "data/cars/color_per_tier_data_table.h"
#include "data/cars/customization_data.h"
#include "data/economy/currency_data.h"
#include "data/economy/gacha_data.h"
#include "data/economy/offer_data.h"
#include "data/economy/piggy_bank_data.h"
#include "data/economy/store_pack_data.h"
#include "data/game_data.h"
#include "data/injection/config_loader.h"
#include "data/input/assist_config.h"
#include "data/input/input_config.h"
#include "data/items/chest_data.h"
#include "data/progression/ftue_config.h"
#include "data/progression/league_data.h"
#include "data/progression/profile_badges.h"
#include "data/progression/trophy_road_reward_data.h"
#include "data/race/ability_data.h"
#include "data/race/physics_modifier_data.h"
#include "data/race/rubber_band.h"
#include "data/race/tour_data.h"
#include "data/race/track_data.h"
#include "data/store/iap_id.h"

namespace velkor {

/// The catalogue of the game's static data: the assets of content/assets, and the numbers that each load
/// injects into them. A load replaces every asset's `config`; the assets themselves stay.
class ConfigDatabase : public std::enable_shared_from_this<ConfigDatabase> {
public:
    /// Reads the assets, which have no configuration until the first load. Make it with `std::make_shared`.
    ConfigDatabase();

    /// The current world's database.
    static std::shared_ptr<ConfigDatabase> Instance();

    /// The current world's database, loaded from the built-in files unless it has been loaded already.
    static std::shared_ptr<ConfigDatabase> BuiltIn();

    /// Injects the files that have these hashes. After a failure, the files that did arrive stay in force.
    Task<> Load(ConfigHashes serverHashes);

    /// Injects the built-in files. The task has ended by the time it is returned.
    Task<> LoadLocal();

    Task<> InjectMetagame(std::shared_ptr<IConfigLoader> loader);

    /// The files that a server is asked for the hashes of.
    static std::vector<std::string> ConfigFilesNames();
    static ConfigHashes BuiltInHashes();
    static std::string ConfigHashesJson();

    bool IsLoaded() const { return _loaded; }
    int32_t ConfigVersion() const { return _configVersion; }

    const AssetList<CarData>& Cars() const { return _cars; }
    const AssetList<TrackData>& Tracks() const { return _tracks; }
    const AssetList<TourData>& Tours() const { return _tours; }
    const AssetList<FlagData>& Flags() const { return _flags; }
    const AssetList<ProfileImageData>& ProfileImages() const { return _profileImages; }
    const AssetList<ChestData>& Chests() const { return _chests; }
    const AssetList<StorePackData>& Packs() const { return _packs; }
    const AssetList<AbilityData>& Abilities() const { return _abilities; }
    const AssetList<CurrencyData>& Currencies() const { return _currencies; }
    const AssetList<LeagueData>& Leagues() const { return _leagues; }
    const AssetList<TrophyRoadRewardData>& TrophyRoadRewards() const { return _trophyRoadRewards; }
    const AssetList<OfferData>& Offers() const { return _offers; }
    const AssetList<DecalData>& Decals() const { return _decals; }
    const AssetList<PatternData>& Patterns() const { return _patterns; }
    const AssetList<PaintData>& Paints() const { return _paints; }
    const AssetList<CustomizationData>& AllCustomizations() const { return _allCustomizations; }
    const OrderedMap<GachaType, std::shared_ptr<GachaData>>& Gachas() const { return _gachas; }
    const std::vector<std::shared_ptr<IapId>>& Iaps() const { return _iaps; }

    /// By the index that the tracks' surface grids hold.
    const std::vector<PhysicsModifierData>& Surfaces() const { return _surfaces; }

    const std::shared_ptr<TrackData>& TutorialTrack() const { return _tracks[_tables.tutorialTrack]; }
    const std::shared_ptr<TrackData>& PlaygroundTrack() const { return _tracks[_tables.playgroundTrack]; }
    const std::shared_ptr<StorePackData>& PiggybankPack() const { return _tables.piggybankPack; }
    const RubberBand& GetRubberBand() const { return _tables.rubberBand; }
    const CarCategory& GetCarCategory() const { return _tables.carCategory; }
    const ColorPerTierDataTable& ColorPerTier() const { return _tables.colorPerTier; }
    const CarPartsData& GetCarPartsData() const { return _tables.carPartsData; }

    const GameData& GetGameData() const { return _gameData; }
    const FTUEConfig& GetFTUEConfig() const { return _ftueConfig; }
    const PiggyBankData& GetPiggyBankData() const { return _piggyBankData; }
    const BackendConfig& GetBackendConfig() const { return _backendData.config; }
    const OrderedMap<UniqueId, GachaRewards::GachaConfig>& GetGachaRewards() const {
        return _gachaRewards.gachas;
    }
    /// A chest's name wherever it shows: the store pack's that holds it, as a kit chest and a blueprint chest
    /// of one rarity share their kind; a chest that no pack holds takes its kind's. Empty for no known chest.
    std::string ChestTitle(UniqueId chestId) const;
    const InputConfig& GetInputConfig() const { return _inputConfig; }
    InputConfig& GetInputConfig() { return _inputConfig; }
    const AssistConfig& GetAssistConfig() const { return _assistConfig; }
    AssistConfig& GetAssistConfig() { return _assistConfig; }

    /// These two fall back to the default flag.
    std::shared_ptr<FlagData> GetFlag(UniqueId id) const;
    std::shared_ptr<FlagData> GetCountryFlag() const;

    /// Falls back to a random picture.
    std::shared_ptr<ProfileImageData> GetProfileImage(UniqueId id) const;

    std::shared_ptr<CarData> RandomCar() const;

    /// Among the cars that are available in that tour.
    std::shared_ptr<CarData> RandomCar(int tour) const;
    std::shared_ptr<FlagData> RandomFlag() const;
    std::shared_ptr<ProfileImageData> RandomProfileImage() const;
    std::shared_ptr<PatternData> RandomPattern() const;
    std::shared_ptr<DecalData> RandomDecal() const;
    std::shared_ptr<PaintData> RandomPaint() const;

    std::shared_ptr<TourData> GetFirstTour() const;

    /// The highest that the trophies reach, or else the lowest there is.
    std::shared_ptr<TourData> GetTourDataForTrophies(int trophies) const;
    std::shared_ptr<LeagueData> GetLeagueDataForTrophies(int trophies) const;

    /// The position along the trophy road of the first reward not yet reached, or else of the last.
    int GetNextRewardDataIndexForTrophies(int trophies) const;

    std::shared_ptr<CurrencyData> SoftCurrencyData() const;
    std::shared_ptr<CurrencyData> HardCurrencyData() const;

    /// The first car whose unlock price asks for that currency; null when none does.
    std::shared_ptr<CarData> GetCarFromBlueprintID(UniqueId currencyId) const;

    CarUpgradeKitViewModel GetUpgradeKitConfig(const UpgradeKitData& kit) const;
    const std::string& GetRaritySprite(Rarity rarity) const;
    Color GetRarityColor(Rarity rarity) const;

private:
    struct Tables {
        UniqueId tutorialTrack;
        UniqueId playgroundTrack;
        std::shared_ptr<StorePackData> piggybankPack;  ///< not among the packs: its tier sets its price
        RubberBand rubberBand;
        CarCategory carCategory;
        CarUpgradeKitConfig upgradeKitConfig;
        ColorPerTierDataTable colorPerTier;
        CarPartsData carPartsData;

        void Fields(auto& field);
    };

    void RequireConfiguredCars() const;
    void ProcessTourRelations();

    AssetList<CarData> _cars;
    AssetList<TrackData> _tracks;
    AssetList<TourData> _tours;
    AssetList<FlagData> _flags;
    AssetList<ProfileImageData> _profileImages;
    AssetList<ChestData> _chests;
    AssetList<StorePackData> _packs;
    AssetList<CurrencyData> _currencies;
    AssetList<AbilityData> _abilities;
    AssetList<LeagueData> _leagues;
    AssetList<TrophyRoadRewardData> _trophyRoadRewards;
    AssetList<OfferData> _offers;
    AssetList<DecalData> _decals;
    AssetList<PatternData> _patterns;
    AssetList<PaintData> _paints;
    AssetList<CustomizationData> _allCustomizations;
    OrderedMap<GachaType, std::shared_ptr<GachaData>> _gachas;
    std::vector<std::shared_ptr<IapId>> _iaps;
    std::vector<PhysicsModifierData> _surfaces;
    Tables _tables;

    GameData _gameData;
    FTUEConfig _ftueConfig;
    InputConfig _inputConfig;
    AssistConfig _assistConfig;
    GachaRewards _gachaRewards;
    PiggyBankData _piggyBankData;
    BackendData _backendData;

    int32_t _configVersion = 0;
    bool _loaded = false;
};

}  // namespace velkor
