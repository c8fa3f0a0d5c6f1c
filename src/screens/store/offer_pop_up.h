#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "metagame/profile/player_offer.h"
#include "screens/game/view_controller.h"
#include "screens/store/offer_view_model_factory.h"
#include "services/analytics/purchase_analytics.h"
#include "ui/framework/view.h"

namespace velkor {

class IBuyable;
class Label;
class Picture;

/// The counters that decide when offers are shown, kept in the device's preferences.
namespace OfferCounters {
inline constexpr std::string_view PopupCountKey = "offerPopupCount-";              ///< + the product id
inline constexpr std::string_view RecurrencesCountKey = "offerRecurrencesCount-";  ///< + the product id
inline constexpr std::string_view LastTimeOfferRecurredKey = "lastTimeOfferRecurredKey-";  ///< + start, s
inline constexpr std::string_view HasAlreadySeenKey = "has-already-seen-";                 ///< + the offer id

int PopupCount(std::string_view sku);
int RecurrencesCount(std::string_view sku);
/// Whether home's queue still counts the offer as unseen, until its pop-up marks it from its second showing
/// on; the offer id's text alone is its key.
bool NotSeenOffer(UniqueId offerId);
void PersistAlreadySeen(UniqueId offerId);
}  // namespace OfferCounters

/// What an offer is bought as: the store pack of its id if there is one, else its catalogue entry; none
/// for an offer that neither knows.
std::shared_ptr<const IBuyable> FindOfferBuyable(const GameContext& gameContext, UniqueId offerId);
/// What buying the offer grants, as the catalogue that the rule of the purchase reads has it, whatever the
/// player's record kept of it; none for an offer that the catalogue lacks.
std::vector<Reward> OfferRewards(const GameContext& gameContext, UniqueId offerId);
/// What buying the offer from `location` runs with, the article among them, as the pop-up and the summary
/// both buy it; none for an offer that the catalogue lacks.
std::optional<PurchaseAnalyticsCommonArgs> OfferPurchaseArgs(const GameContext& gameContext, UniqueId offerId,
                                                             std::string location);

/// One offer over home: its car, two rewards, price and count-down, to buy or to see in the store.
class OfferPopUpView final : public AView<CarOfferViewModel> {
public:
    void Setup(const CarOfferViewModel& model) override;
    void Present(bool wasOnScreen) override;

    void BuyPress() { OnBuy(); }
    void CloseButtonPress() { OnClose(); }
    void GoToStorePress() { OnGoToStore(); }

    Ref<UIRect> containerFirstReward, containerSecondReward, containerThirdReward;
    Ref<Picture> imageCar;
    Ref<Label> labelHeader, labelTitle, labelPrice, labelRemainingTime;
    DateTime expiresAt;
    Event<> OnBuy, OnClose, OnGoToStore;

private:
    void OnUpdate() override;
    void Step();
};

void BuildOfferPopUpView(OfferPopUpView& view);

class IOfferPopUpController {
public:
    virtual ~IOfferPopUpController() = default;
    virtual void Setup(PlayerOffer playerOffer) = 0;
};

/// Sells one offer from home through the game's purchase path, and keeps the counters of its showings.
/// A press on buy while a purchase of it runs is ignored.
class OfferPopUpController final : public ViewController<OfferPopUpView>, public IOfferPopUpController {
public:
    OfferPopUpController(GameContext& gameContext, UIContext& uiContext)
        : ViewController(gameContext, uiContext) {}

    void Init() override {}
    /// Counts the showing at once, whether the pop-up stack ever reaches it or not.
    void Setup(PlayerOffer playerOffer) override;
    void Present(bool wasOnScreen) override;

    const PlayerOffer& Offer() const { return playerOffer; }

private:
    using ViewController::Setup;

    CarOfferViewModel GetViewModel() override;
    void RegisterViewEvents() override;
    void OnResync() override;
    void CountShowing() const;
    void MarkSeen() const;
    void OnBuy();
    void OnClose();
    void OnGoToStore();

    PlayerOffer playerOffer;
    std::string _sku;
    bool _buying = false;
};

}  // namespace velkor
