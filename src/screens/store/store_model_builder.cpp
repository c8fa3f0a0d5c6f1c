// The store screen's model, built afresh from the catalogue and the player each time it is shown.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "data/config_database.h"
#include "data/economy/gacha_data.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "screens/store/store_controller.h"
#include "screens/store/store_utils.h"

namespace velkor {
namespace {

using Sections = OrderedMap<std::string, StoreModel::Divisor>;

// The key of the daily section. It is spelled by EnumName, as OrderSections spells the names it
// looks up; a key written any other way would be dropped there.
const std::string DailyName(EnumName(PackCategory::Daily));

/// The icon of an in-game price's currency; none for billing or a free pack.
std::string PriceIconOf(const ConfigDatabase& database, const IBuyable& buyable) {
    const BuyableInfo& info = buyable.BuyInfo();
    // The emptiness test guards the begin() below. When a cost has several currencies, the icon is
    // that of the first entry.
    if (info.IsIap() || info.currencyCost.empty()) return {};
    const auto currency = database.Currencies().Get(info.currencyCost.begin()->first);
    return currency ? currency->icon : std::string();
}

/// The deals in the order of their tiles: the free ones first, then by the amount of their price, then by id.
/// The price is read as the number it is: the tile's text has the language's separators.
std::vector<const DailyDeals::DailyDeal*> InTileOrder(const DailyDeals& deals) {
    std::vector<const DailyDeals::DailyDeal*> ordered;
    // The list holds pointers into the given deals, so it must not outlive them, nor may the deals
    // change while it is in use.
    for (const auto& deal : deals.deals) ordered.push_back(&deal);
    const auto key = [](const DailyDeals::DailyDeal* deal) {
        // False sorts before true, so deals without a price lead. A free deal, one at 500 and one
        // at 80 get the keys (false, 0), (true, 80) and (true, 500), in that order. Amounts are
        // compared as bare numbers, whatever their currencies: 30 of one comes before 500 of
        // another.
        const std::optional<GenericCurrency> price = PurchaseRules::DailyDealPrice(*deal);
        return std::tuple(price.has_value(), price ? price->amount : 0, deal->id);
    };
    std::ranges::stable_sort(ordered, std::less{}, key);
    return ordered;
}

}  // namespace

StoreModel StoreController::GetViewModel() {
    return {MocksFromConfigs()};
}

Sections StoreController::MocksFromConfigs() const {
    Sections sections;
    // Tiles keep the catalogue's order within their section. The order in which the sections
    // themselves are created here does not matter, since OrderSections rebuilds the map at the
    // end.
    for (const auto& pack : _gameContext.configDatabase->Packs()) {
        const std::string name(EnumName(pack->category));
        // The section has to exist before it is indexed: operator[] alone would create a default
        // one, with Horizontal false even for chests.
        CheckAndCreateStoreDivisor(sections, name, *pack);
        sections[name].Packs.push_back(PackTile(*pack));
    }
    // This comes after the catalogue's packs, so if the bank's category already has a section, the
    // bank is its last tile.
    AddPiggyBankStoreSection(sections);
    MockDailyDeals(sections);
    return OrderSections(sections);
}

void StoreController::CheckAndCreateStoreDivisor(Sections& map, const std::string& sectionName,
                                                 const StorePackData& pack) const {
    // The first pack of a section decides its layout; for later packs the call changes nothing,
    // and the tiles gathered so far are kept.
    if (!map.contains(sectionName))
        map.emplace(sectionName, StoreModel::Divisor{.Horizontal = IsChest(pack.category)});
}

std::shared_ptr<StoreModel::Pack> StoreController::PackTile(const StorePackData& pack) const {
    auto tile = std::make_shared<StoreModel::Pack>();
    tile->Title = pack.Title();
    if (!pack.picture.empty()) tile->Picture = pack.picture;
    // The chest's details overwrite the title and picture set above. Run any earlier, they would
    // be replaced by the pack's own.
    if (IsChest(pack.category)) AddChestDetails(_gameContext, *tile, pack);
    tile->Category = pack.category;
    tile->Id = pack.id;
    tile->Reward = GetPackReward(pack);
    tile->Price = StoreUtils::GetFormattedPrice(_gameContext, pack);
    tile->PriceIcon = PriceIconOf(*_gameContext.configDatabase, pack);
    tile->Discount = GetPackDiscount(pack);
    tile->BestOffer = GetBestOfferLabel(pack);
    tile->MostPopular = GetMostPopularLabel(pack);
    return tile;
}

void StoreController::AddChestDetails(const GameContext& gameContext, StoreModel::Pack& tile,
                                      const StorePackData& pack) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    const auto& rewards = pack.config->rewards;
    // A chest is found in two steps: the pack's first Gacha reward names the chest by id, and the
    // chest's type names its look. A pack without such a reward leaves the tile as it was.
    const auto gacha = std::ranges::find(rewards, RewardType::Gacha, &RewardData::type);
    if (gacha == rewards.end()) return;
    const auto* chest = FindValue(database.GetGachaRewards(), gacha->id);
    const auto* look = chest ? FindValue(database.Gachas(), chest->type) : nullptr;
    // A chest that the configuration does not describe keeps the pack's own picture and title.
    if (!look || !*look) return;
    const GachaData& asset = **look;
    tile.Picture = asset.icon;
    tile.ColorBg = asset.colorBg;
    // These names are parts of localization keys: the guaranteed text takes one as a suffix, the
    // subtitle as the end of its key. Renaming one means renaming the keys.
    const std::string lowerName =
        pack.category == PackCategory::ChestBlueprint ? "chestblueprint" : "chestupgradekit";
    tile.TextGuaranteed = LocalizedText(asset.textGuaranteedKey + "_" + lowerName);
    tile.Title = LocalizedText(asset.textGachaName);

    const RewardType kind =
        pack.category == PackCategory::ChestBlueprint ? RewardType::Blueprint : RewardType::UpgradeKit;
    std::string tierText;
    if (kind == RewardType::Blueprint) {
        if (!asset.carThumb1.empty()) tile.CarThumb1 = asset.carThumb1;
        if (!asset.carThumb2.empty()) tile.CarThumb2 = asset.carThumb2;
        tile.ColorCarTier = database.ColorPerTier().GetColorForTier(asset.carTier);
        // The range of car tiers that the chest can give, counted from 1 while the catalogue
        // counts from 0. Cars of tiers 1, 0 and 2 take lowest through 2, 1, 1 and highest through
        // 2, 2, 3, which gives "1 - 3"; cars of tier 2 alone give "3".
        std::optional<int> lowest, highest;
        for (const auto& slot : chest->rewards) {
            for (const auto& weighted : slot) {
                // Rewards with a weight below 1 do not widen the range of tiers.
                if (weighted.weight < 1 || weighted.reward.type != RewardType::Blueprint) continue;
                const auto car = database.GetCarFromBlueprintID(weighted.reward.id);
                if (!car) continue;  // a blueprint of no car in the catalogue
                const int tier = car->config->tier;
                lowest = std::min(lowest.value_or(tier + 1), tier + 1);
                highest = std::max(highest.value_or(tier + 1), tier + 1);
            }
        }
        // Both bounds are set together, so testing one is enough. With no car found the tier text
        // stays empty.
        if (lowest)
            tierText =
                lowest == highest ? std::to_string(*lowest) : fmt::format("{} - {}", *lowest, *highest);
    } else {
        // Turns a currency id into the kit's two sprites. An unknown id and a currency that is not
        // an upgrade kit both end as nullopt, since the cast of a null pointer is null too.
        const auto kitOf = [&database](UniqueId id) -> std::optional<StoreModel::UpgradeKitData> {
            const auto kit = std::dynamic_pointer_cast<UpgradeKitData>(database.Currencies().Get(id));
            if (!kit) return std::nullopt;
            return StoreModel::UpgradeKitData{kit->icon, kit->spriteBadge};
        };
        const auto& kits = asset.upgradeKits;
        // The rarity image would take the first kit's badge, the mark of its car category, which that
        // kit already wears: shown, it is a lone ring before the kits that says nothing more.
        tile.HideUpgradeKitRarity = true;
        // A chest may list fewer than three kits, and each index is tested before it is read. The
        // tile shows its row of kits when the first two are present; the third is optional.
        if (kits.size() > 0) tile.UpgradeKitThumb1 = kitOf(kits[0]);
        if (kits.size() > 1) tile.UpgradeKitThumb2 = kitOf(kits[1]);
        if (kits.size() > 2) tile.UpgradeKitThumb3 = kitOf(kits[2]);
    }
    // For a chest of kits the tier text is still empty here.
    tile.Subtitle = LocalizedText("store_gacha." + lowerName, tierText);
    // Adds up the largest amount of the chest's kind in each slot. A slot offering 5 or 10 and a
    // second one offering 3 make 10 + 3 = 13; a slot with nothing of that kind adds 0.
    int most = 0;
    for (const auto& slot : chest->rewards) {
        int slotMost = 0;
        for (const auto& weighted : slot) {
            if (weighted.reward.type == kind) slotMost = std::max(slotMost, weighted.reward.maxAmount);
        }
        most += slotMost;
    }
    tile.TextGivesUpToNItems = LocalizedText("store_gacha.gives_up_to_n_items", most);
}

void StoreController::AddPiggyBankStoreSection(Sections& map) const {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    const auto& pack = _gameContext.configDatabase->PiggybankPack();
    const auto piggyBank = PiggyBankViewModelFactory::GetPiggyBankModel(_gameContext);
    // The tile needs all three: a bank owned by the player, its pack in the catalogue and a model
    // to draw. If one is missing, no section is made for it.
    if (!profile.piggyBank.HasPiggybank() || !pack || !piggyBank) return;
    const std::string name(EnumName(pack->category));
    CheckAndCreateStoreDivisor(map, name, *pack);
    map[name].Packs.push_back(GetPiggybankStoreModel(*pack, *piggyBank));
}

std::shared_ptr<StoreModel::PiggyBank> StoreController::GetPiggybankStoreModel(
    const StorePackData& pack, const PiggyBankModel& piggyBank) const {
    auto tile = std::make_shared<StoreModel::PiggyBank>();
    tile->Category = pack.category;
    tile->Id = pack.id;
    if (!pack.picture.empty()) tile->Picture = pack.picture;
    // The price is the one in the bank's own model, not one formatted from the pack as PackTile
    // does. Reward and badges stay unset.
    tile->Price = piggyBank.Price;
    tile->Title = pack.Title();
    tile->PiggyBankModel = piggyBank;
    return tile;
}

void StoreController::MockDailyDeals(Sections& map) const {
    const DailyDeals& deals = _gameContext.privateProfile->dailyDeals;
    // The section is created inside the loop, so a player without deals gets no daily section at
    // all.
    for (const DailyDeals::DailyDeal* deal : InTileOrder(deals)) {
        if (!map.contains(DailyName))
            map.emplace(DailyName, StoreModel::Divisor{.RefreshAt = deals.refreshAt});
        // DealTile gives null for a deal it cannot picture, and such a deal is left out.
        if (auto tile = DealTile(*deal)) map[DailyName].Packs.push_back(std::move(tile));
    }
}

// Picks the tile's type by the kind of reward, fills what is particular to that kind, and then
// sets the price, amount and flags that the kinds have in common. The view relies on the dynamic
// type, so a new kind of reward needs a case here and a tile to show it.
std::shared_ptr<StoreModel::Pack> StoreController::DealTile(const DailyDeals::DailyDeal& deal) const {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const auto currency = database.Currencies().Get(deal.rewards.id);
    const std::optional<GenericCurrency> price = PurchaseRules::DailyDealPrice(deal);
    const bool free = !price;
    std::shared_ptr<StoreModel::DailyDeal> tile;
    switch (deal.rewards.type) {
        case RewardType::Soft: {
            tile = std::make_shared<StoreModel::DailyDealSC>();
            // Unlike a kit or a blueprint, a soft currency that the catalogue lacks still gives a
            // tile, with an empty title and no picture.
            tile->Title = currency ? currency->Title() : std::string();
            tile->Picture = currency ? std::optional(currency->icon) : std::nullopt;
            break;
        }
        case RewardType::UpgradeKit: {
            const auto kit = std::dynamic_pointer_cast<const UpgradeKitData>(currency);
            if (!kit) return nullptr;  // a kit that the catalogue lacks has nothing to show
            const CarUpgradeKitViewModel sprites = database.GetUpgradeKitConfig(*kit);
            auto kitTile = std::make_shared<StoreModel::DailyDealUpgradeKitSC>();
            kitTile->Picture = kit->icon;
            kitTile->Title = kit->Title();
            kitTile->Rarity = sprites.rarityBgColor;
            kitTile->Module = sprites.moduleIcon;
            kitTile->CarCategory = sprites.carCategoryIcon;
            kitTile->CarCategoryLbl = CarCategory::GetCategoryLocalization(kit->category);
            kitTile->PartIdentifier = kit->module;
            tile = kitTile;
            break;
        }
        case RewardType::Blueprint: {
            const auto car = database.GetCarFromBlueprintID(deal.rewards.id);
            if (!car) return nullptr;  // the blueprint of a car that the catalogue lacks
            // A free deal has no currency, so it is counted as soft currency and becomes a
            // DailyDealBlueprintSC. The soft currency's data is dereferenced without a test and
            // therefore has to be in the catalogue.
            const UniqueId priceCurrency = price ? price->id : database.SoftCurrencyData()->id;
            std::shared_ptr<StoreModel::DailyDealBlueprint> blueprint;
            if (priceCurrency == database.SoftCurrencyData()->id) {
                blueprint = std::make_shared<StoreModel::DailyDealBlueprintSC>();
            } else {
                blueprint = std::make_shared<StoreModel::DailyDealBlueprintHC>();
            }
            blueprint->Picture = car->icon;
            blueprint->Title = car->Title();
            blueprint->CarCategory = database.GetCarCategory().GetCategoryIcon(car->config->category);
            blueprint->CarCategoryLbl = CarCategory::GetCategoryLocalization(car->config->category);
            tile = blueprint;
            break;
        }
        default: return nullptr;
    }
    // The "0" of a free deal is a filler: the tile hides its price button when IsFree is set. Its
    // PriceIcon stays empty.
    tile->Price = price ? Utils::FormatNumber(price->amount) : "0";
    if (price) {
        const auto priceCurrency = database.Currencies().Get(price->id);
        tile->PriceIcon = priceCurrency ? priceCurrency->icon : std::string();
    }
    tile->Reward = Utils::FormatNumber(deal.rewards.amount);
    tile->IsFree = free;
    tile->SoldOut = PurchaseRules::IsSoldOut(deal);
    tile->Category = PackCategory::Daily;
    tile->Id = deal.id;
    return tile;
}

Sections StoreController::OrderSections(const Sections& map) const {
    Sections ordered;
    // The order list is also a filter: a section whose category is not in it is not shown. A new
    // category has to be added there as well. Categories without a section are skipped, so no
    // empty ones appear.
    for (const PackCategory category : _sectionOrder) {
        const std::string name(EnumName(category));
        if (const auto* section = FindValue(map, name)) ordered.emplace(name, *section);
    }
    return ordered;
}

std::string StoreController::GetPackReward(const StorePackData& pack) {
    const auto& rewards = pack.config->rewards;
    // A pack with several rewards shows the amount of the first.
    return rewards.empty() ? std::string() : Utils::FormatNumber(rewards.front().amount);
}

std::optional<std::string> StoreController::GetPackDiscount(const StorePackData& pack) {
    const auto& discount = pack.config->attributes.discount;
    if (!discount) return std::nullopt;
    // The discount is stored as a fraction and cut down to a whole percentage, not rounded: 0.25
    // gives "25% OFF", 0.125 gives 12.5 and so "12% OFF".
    return fmt::format("{}% OFF", static_cast<int>(std::trunc(*discount * 100.0f)));
}

std::optional<std::string> StoreController::GetBestOfferLabel(const StorePackData& pack) {
    if (!pack.config->attributes.isBestOffer) return std::nullopt;
    return LocalizedText("store.best_value");
}

std::optional<std::string> StoreController::GetMostPopularLabel(const StorePackData& pack) {
    if (!pack.config->attributes.mostPopular) return std::nullopt;
    return LocalizedText("store.most_popular");
}

int StoreController::GetBlueprintCarTier(UniqueId blueprintCurrencyId) const {
    const auto car = _gameContext.configDatabase->GetCarFromBlueprintID(blueprintCurrencyId);
    // The tier as the catalogue stores it, without the 1 that the chests' subtitle adds; -1 when
    // no car has this blueprint.
    return car ? car->config->tier : -1;
}

std::string StoreController::GetRarityLocalized(int rarity) const {
    // The rarity is the index, so the order of the keys matters: 0 is RarityCommon and 4 is
    // RarityLegendary. Anything outside 0 to 4 gives an empty text.
    static constexpr const char* Keys[] = {RarityCommon, RarityUncommon, RarityRare, RarityrEpic,
                                           RarityLegendary};
    return rarity >= 0 && rarity < static_cast<int>(std::size(Keys)) ? LocalizedText(Keys[rarity])
                                                                     : std::string();
}

}  // namespace velkor
