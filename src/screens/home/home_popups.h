#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "screens/game/home_pop_ups.h"

namespace velkor {

class GameContext;
class IViewController;
struct UIContext;

/// Decides which pop-ups greet the player on home, and in which order: it asks its sources in a fixed order,
/// and stacks the batch at once, so that the player meets them in the reverse order. It lives for the run,
/// reconnects included, and always reads the current profile.
class HomePopups final : public IHomePopups {
public:
    static constexpr std::string_view LastTourPromotionShown = "LastTourPromotionShown";

    HomePopups(GameContext& gameContext, UIContext& uiContext)
        : _gameContext(gameContext), _uiContext(uiContext) {}

    void CachePopupsToShow() override;
    void ShowPopups() override;
    /// Every pop-up on the stack goes, whoever pushed it.
    void DismissPopups();

    std::vector<std::shared_ptr<IViewController>> PopupsToShow;

private:
    enum Source { RateMe, FullPiggyBank, Offer, LastChancePiggyBank, TourPromotion, PendingChest, Sources };

    std::shared_ptr<IViewController> GetRateMePopup();
    std::shared_ptr<IViewController> GetFullPiggyBankPopup();
    std::shared_ptr<IViewController> GetOfferPopup();
    std::shared_ptr<IViewController> GetLastChancePiggyBankPopup();
    std::shared_ptr<IViewController> GetTourPromotionPopup();
    std::shared_ptr<IViewController> GetPendingChestPopup();
    bool CanSeeOffer();
    bool IsStacked(Source source) const;

    GameContext& _gameContext;
    UIContext& _uiContext;
    std::array<std::weak_ptr<IViewController>, Sources> _shown;  ///< what each source had stacked last
};

}  // namespace velkor
