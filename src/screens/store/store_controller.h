#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/store/order.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "metagame/profile/daily_deals.h"
#include "screens/game/view_controller.h"
#include "screens/store/store_view.h"

namespace velkor {

class ConfigDatabase;
class OfferContainer;
struct PlayerOffer;
struct StorePackData;

/// What the Store state holds of its screen.
class IStoreController {
public:
    virtual ~IStoreController() = default;
};

/// The sections that the controller adds to the view itself.
enum class StoreSection { Soft, Hard, Offers, Chest };

/// The store screen: builds its sections from the catalogue and the player, routes a tap on a tile to its
/// flow, buys packs through the game's purchase path and daily deals on the spot, renews the deals when their
/// time has come, and tells analytics of each visit. One purchase runs at a time; taps meanwhile are ignored.
class StoreController final : public ViewController<StoreView, StoreModel>, public IStoreController {
public:
    static constexpr const char* ConfirmTitleKey = "store.confirm_title";
    static constexpr const char* ConfirmMessageKey = "store.confirm_message";
    static constexpr const char* RarityCommon = "general.ratity_common";
    static constexpr const char* RarityUncommon = "general.ratity_uncommon";
    static constexpr const char* RarityRare = "general.ratity_rare";
    static constexpr const char* RarityrEpic = "general.ratity_epic";
    static constexpr const char* RarityLegendary = "general.ratity_legendary";

    StoreController(GameContext& gameContext, UIContext& uiContext, std::string locationComingFrom,
                    std::optional<std::string> scrollToSection, std::optional<Vector2> currentScroll);

    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    const std::optional<std::string>& ScrollToSection() const { return _scrollToSection; }
    const std::string& LocationComingFrom() const { return _locationComingFrom; }
    const std::optional<Vector2>& CurrentScroll() const { return _currentScroll; }
    /// Whether a purchase flow is running, during which taps on tiles are ignored.
    bool IsBuying() const { return _buying; }
    /// What a daily deal's confirmation names: the reward's currency, so that blueprints read as
    /// "x5 Tundra Evo blueprints" and not as five cars.
    static std::string DealTitle(const ConfigDatabase& database, const DailyDeals::DailyDeal& deal);
    /// The question of a priced deal's confirmation: "Buy x5 Tundra Evo blueprints?", with the name
    /// written as a sentence of the language writes it.
    static std::string DealConfirmationMessage(const ConfigDatabase& database,
                                               const DailyDeals::DailyDeal& deal);

    // The model (defined in store_model_builder.cpp).
    StoreModel GetViewModel() override;
    OrderedMap<std::string, StoreModel::Divisor> MocksFromConfigs() const;
    void CheckAndCreateStoreDivisor(OrderedMap<std::string, StoreModel::Divisor>& map,
                                    const std::string& sectionName, const StorePackData& pack) const;
    void AddPiggyBankStoreSection(OrderedMap<std::string, StoreModel::Divisor>& map) const;
    std::shared_ptr<StoreModel::PiggyBank> GetPiggybankStoreModel(const StorePackData& pack,
                                                                  const PiggyBankModel& piggyBank) const;
    void MockDailyDeals(OrderedMap<std::string, StoreModel::Divisor>& map) const;
    OrderedMap<std::string, StoreModel::Divisor> OrderSections(
        const OrderedMap<std::string, StoreModel::Divisor>& map) const;
    static std::string GetPackReward(const StorePackData& pack);
    // A badge shows whenever its attribute is there, whatever its value.
    static std::optional<std::string> GetPackDiscount(const StorePackData& pack);
    static std::optional<std::string> GetBestOfferLabel(const StorePackData& pack);
    static std::optional<std::string> GetMostPopularLabel(const StorePackData& pack);
    /// A chest pack's look, title, tiers and count of items, from its chest; also the chest details'.
    static void AddChestDetails(const GameContext& gameContext, StoreModel::Pack& tile,
                                const StorePackData& pack);
    /// -1 for a currency that unlocks no car.
    int GetBlueprintCarTier(UniqueId blueprintCurrencyId) const;
    std::string GetRarityLocalized(int rarity) const;

    // Taps and purchases.
    void OnClick(IStoreItem& tile);
    void PiggyBankClicked();
    std::shared_ptr<const StorePackData> FindPack(UniqueId id) const;
    void Buy(IStoreItem& tile);
    void BuyDailyDeal(const DailyDeals::DailyDeal& deal);
    Task<bool> WaitConfirmation(StoreCurrency currency, const DailyDeals::DailyDeal& deal);
    void OnNeedRefresh();

    // Offers.
    std::vector<PlayerOffer> GetOffersFromProfile() const;
    void SetupOffers();
    void PresentOffer(const std::shared_ptr<OfferContainer>& container);
    void DismissOffer(UniqueId offerId);

    void SetAnalyticsStoreMemory();
    std::string GetAnalyticsStoreContents() const;

private:
    void Setup() override {}
    void OnResync() override;
    void OnBack() override;
    void RegisterViewEvents() override;

    std::shared_ptr<StoreModel::Pack> PackTile(const StorePackData& pack) const;
    std::shared_ptr<StoreModel::Pack> DealTile(const DailyDeals::DailyDeal& deal) const;
    /// `affordable` as the rule found the deal before its confirmation.
    Task<> RunDailyDeal(DailyDeals::DailyDeal deal, bool affordable);
    void ShowPiggyBankInfo();
    Task<> RefreshDailyDeals();
    void EndPurchase() { _buying = false; }

    const std::vector<PackCategory> _sectionOrder;
    std::optional<std::string> _scrollToSection;
    std::string _locationComingFrom;
    std::optional<Vector2> _currentScroll;
    std::map<UniqueId, std::shared_ptr<OfferContainer>> _offers;
    std::map<StoreSection, Ref<UIRect>> _sections;
    bool _buying = false;
    // The piggy bank's pop-up while it is open: a second press on its tile shows no second one.
    std::weak_ptr<IViewController> _piggyBankPopUp;
};

}  // namespace velkor
