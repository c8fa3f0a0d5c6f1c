#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "data/economy/rewards.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "foundation/unique_id.h"
#include "progression/trophy_road/trophy_road_model.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "ui/framework/ui_context.h"

namespace velkor {

class ACarInputHandler;
class CarOfferController;
class ICarOfferSummaryCardViewController;
class IStoreController;
class OfferContainer;
class OfferContentSummaryViewController;
class OfferPopUpController;
class NotEnoughCurrencyPopUpController;
class PackChestDetailsController;
class PiggyBankInfoPopUpController;
class PiggyBankPopUpController;
struct PiggyBankInfoPopUpModel;
struct OfferSummaryStateParam;
struct PlayerOffer;
struct CurrencyData;
class AccountRecoveryPopUpController;
class ControlsPopUpViewController;
class IHudInputController;
class IViewController;
class PodiumController;
struct PodiumStateParam;

class ChangeNamePopUpController;
class ConnectingController;
class ForceUpdatePopUpController;
class IGarageCarVisualController;
class NewCarUnlockedPromptController;
class PendingChestPopupController;
class QuickSelectionController;
class CarItem;
class CarLevelUpViewController;
class CarSelectionController;
class ModuleSelectorViewController;
class ModuleUpgradeViewController;
class CarLevelUpCelebrationController;
class CarPresentationController;
class CustomizationViewController;
class GetBlueprintPopupViewController;
class GetUpgradeKitPopupViewController;
class ProcessingPopUpController;
class RateMePopUpController;
class SplashController;

class BlueprintRewardController;
class BottomBarController;
class IMatchmakingCarVisualController;
class MapCameraController;
class TourDetailsPopUpController;
class TourMap;
class TourMapController;
class TourPromotionPopUpController;
class MatchmakingViewController;
class ChestController;
class ChestDropRatePopupController;
class CurrencyRewardController;
class FlagSelectionPopUpController;
class HomeController;
class LeaderboardsViewController;
class MatchRewardAnimationViewController;
class NoFuelPopupController;
class ProfileImageSelectionPopUpController;
class ProfilePopUpController;
class RewardController;
class RewardsSummaryController;
class TimeRankingController;
class TopBarViewController;
class WorkshopController;
class TrophyRoadController;
class TrophyRoadTipPopUpController;
class UIRect;
class UpgradeKitRewardController;
struct BottomBarOptions;
struct RewardControllerDisplayOptions;

class ConfirmationPopUpController;
class GameCameraController;
class HUDAudioPlayer;
class HudCommonController;
class HudInputController;
class HudTutorialController;
class HudVersusController;
class IHudInputController;
class IHudVersusController;
class InfoPopUpController;
class RaceFinishedViewController;
class RaceLoadingPopUpController;
class RaceOverTimeTrialPopUpController;
class TrackController;
class TrackPreviewController;
class WaitPopUpController;
enum class GameMode;
struct InfoPopUpModel;
struct MatchConfig;
struct MatchProfile;
struct RaceState;
struct WaitPopUpModel;

/// The one maker of controllers. Each comes back set up but not presented, and belongs to the caller.
/// Each operation is defined beside the controller that it makes, so this header needs none of theirs.
class ViewControllerFactory final : public IFTUEViewGadgetFactory {
public:
    template <class T>
    using Made = std::shared_ptr<T>;

    ViewControllerFactory(GameContext& gameContext, UIContext& uiContext)
        : _gameContext(gameContext), _uiContext(uiContext) {
        gameContext.factory = this;
        gameContext.ftue.viewFactory = this;
    }

    GameContext& Game() const { return _gameContext; }
    UIContext& UI() const { return _uiContext; }

    // Common popups.
    Made<InfoPopUpController> CreateInfoPopUp(const InfoPopUpModel& model,
                                              std::function<void()> closed = nullptr) const;
    Made<WaitPopUpController> CreateWaitPopUp(const WaitPopUpModel& model) const;
    Made<ConfirmationPopUpController> CreateConfirmationPopUp(std::string title, std::string msg,
                                                              std::string yes, std::string no,
                                                              std::function<void(bool)> result) const;
    /// `icon` is the sprite of the currency whose price `yes` shows.
    Made<ConfirmationPopUpController> CreateHCConfirmationPopUp(std::string title, std::string msg,
                                                                std::string yes, std::string no,
                                                                std::string_view icon,
                                                                std::function<void(bool)> result) const;
    Made<ChangeNamePopUpController> CreateChangeNamePopUp(bool firstTime) const;
    Made<RateMePopUpController> CreateRateMePopUpController() const;
    Made<PendingChestPopupController> CreatePendingChetPopup(UniqueId chestId) const;
    Made<ProcessingPopUpController> CreateProcessingPopUp() const;
    Made<NewCarUnlockedPromptController> CreateNewCarUnlockedPrompt(
        UniqueId carId, std::function<void()> onContinue, IGarageCarVisualController& garageCar) const;

    // Start-up.
    Made<SplashController> CreateSplash() const;
    Made<ConnectingController> CreateConnectingController() const;
    Made<ForceUpdatePopUpController> CreateForceUpdateController(std::function<bool()> onUpdatePress) const;

    // The race's HUD. A race that is not drawn has no cameras, and a silent one no audio player.
    Made<HudCommonController> CreateHudCommonController(const TrackController& track, int numberOfLaps,
                                                        HUDAudioPlayer* hudAudioPlayer) const;
    Made<HudInputController> CreateHudInputController(GameCameraController* cameraController) const;
    Made<HudVersusController> CreateHudVersusController(bool online,
                                                        GameCameraController* cameraController) const;
    Made<TrackPreviewController> CreateTrackPreviewController(std::string trackName, int laps,
                                                              GameMode gameMode) const;
    Made<RaceFinishedViewController> CreateRaceFinishedController() const;
    Made<RaceOverTimeTrialPopUpController> CreateRaceOverTimeTrialPopUpController(
        const RaceState& state, const MatchConfig& config) const;
    Made<RaceLoadingPopUpController> CreateRaceLoadingPopUp(UniqueId trackId, UniqueId tourId,
                                                            std::span<const MatchProfile> profiles) const;

    // The tutorial, and the first-time flow's gadgets, which lie over every screen and popup.
    std::shared_ptr<ITutorialBlockerController> CreateTutorialCaptureClickBlocker(
        UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
        Texts messages, std::string tapMessage) const override;
    std::shared_ptr<ITutorialBlockerController> CreateTutorialByPassClickBlocker(
        UIRect& highlight, UIRect& interactable, std::function<void()> onPressed,
        std::function<void()> onMessagesFinished, Texts messages, std::string tapMessage) const override;
    std::shared_ptr<ITutorialBlockerController> CreateTutorialByPassClickBlocker(
        UIRect* highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
        Texts messages, std::string tapMessage) const override;
    std::shared_ptr<ITutorialBlockerController> CreateTutorialClickAnywhereBlocker(
        UIRect& highlight, std::function<void()> onPressed, std::function<void()> onMessagesFinished,
        Texts messages, std::string tapMessage) const override;
    std::shared_ptr<ITutorialInvisibleBlockerViewController> CreateInvisibleBlocker(
        std::function<void()> onPressed) const override;
    std::shared_ptr<ITutorialHandController> CreateTutorialHand() const override;
    Made<HudTutorialController> CreateHudTutorial(std::shared_ptr<IHudInputController> hudInput,
                                                  std::shared_ptr<IHudVersusController> hudVersus) const;

    // Around a race.
    Made<PodiumController> CreatePodium(const PodiumStateParam& race) const;

    // Settings.
    /// In a race it takes the HUD's controls and the player's input handler, and updates them as it closes.
    Made<ControlsPopUpViewController> CreateControlsPopUp(
        bool socialTabSelected = false, std::shared_ptr<IHudInputController> hudInputController = nullptr,
        ACarInputHandler* carInputHandler = nullptr) const;
    Made<AccountRecoveryPopUpController> CreateAccountRecoveryController(
        std::function<void()> onUpdatePress = nullptr) const;

    // Home, its bars and the player's pages.
    /// `confirmed` is asked before the bar leads off the screen; none lets it go at once.
    Made<TopBarViewController> CreateTopBar(std::function<void(std::function<void(bool)>)> confirmed) const;
    /// No options means the default ones.
    Made<BottomBarController> CreateBottomBar(const BottomBarOptions* options = nullptr) const;
    Made<HomeController> CreateHome(IGarageCarVisualController& garageCar) const;
    /// Tokens that fly from `source`, or from the middle of the screen without one, into `target`. It is
    /// presented at once, outside the popup stack, and dismisses itself when the last token has arrived.
    Made<MatchRewardAnimationViewController> CreateRewardAnimation(Ref<UIRect> source, Ref<UIRect> target,
                                                                   int amount, std::string sprite,
                                                                   std::function<void()> onFinished) const;
    Made<NoFuelPopupController> CreateNoFuelController(UniqueId carId,
                                                       std::function<void(bool)> result) const;
    Made<ProfilePopUpController> CreateProfilePopUp(UniqueId id) const;
    Made<FlagSelectionPopUpController> CreateFlagSelectionPopUp() const;
    Made<ProfileImageSelectionPopUpController> CreateProfileImageSelectionPopUp() const;
    Made<LeaderboardsViewController> CreateLeaderboardsViewController() const;
    Made<TimeRankingController> CreateTimeRanking() const;

    // The tour map, matchmaking and the rewards after a race.
    Made<TourMapController> CreateTourMapController(MapCameraController& cameraController,
                                                    TourMap& tourMap) const;
    Made<TourDetailsPopUpController> CreateTourDetailsPopUpController(UniqueId tourId, UniqueId carId) const;
    /// The search starts at once.
    Made<MatchmakingViewController> CreateMatchmaking(
        IMatchmakingCarVisualController& cameraController) const;
    Made<RewardsSummaryController> CreateRewardsSummaryController(
        std::vector<Reward> rewards, bool applyRewards,
        std::function<void(std::function<void()>)> onContinue) const;
    Made<ChestController> CreateChestController(std::vector<UniqueId> chests,
                                                std::function<void(std::function<void()>)> onContinue) const;
    Made<ChestDropRatePopupController> CreateChestDropRatePopupController(UniqueId gachaId,
                                                                          std::string gachaName) const;
    /// Without options, the default layout with neither bar nor total.
    Made<RewardController> CreateRewardController(
        const Reward& reward, UIRect& attachPoint,
        const RewardControllerDisplayOptions* options = nullptr) const;
    Made<CurrencyRewardController> CreateCurrencyRewardController(UIRect& root,
                                                                  const CurrencyReward& reward) const;
    Made<BlueprintRewardController> CreateBlueprintRewardController(UIRect& root,
                                                                    const BlueprintReward& reward,
                                                                    bool showProgressBar) const;
    Made<UpgradeKitRewardController> CreateUpgradeKitRewardController(UIRect& root,
                                                                      const UpgradeKitReward& reward,
                                                                      bool showTotalAmount) const;
    Made<CurrencyRewardController> CreateOfferCurrencyRewardController(UIRect& root,
                                                                       const CurrencyReward& reward) const;
    Made<BlueprintRewardController> CreateOfferBlueprintRewardController(UIRect& root,
                                                                         const BlueprintReward& reward) const;
    /// The plain currency card: the list of what a chest holds has no card of its own for currencies.
    Made<CurrencyRewardController> CreateGachaDetailsCurrencyRewardController(
        UIRect& root, const CurrencyReward& reward) const;
    Made<BlueprintRewardController> CreateGachaDetailsBlueprintRewardController(
        UIRect& root, const BlueprintReward& reward) const;
    Made<UpgradeKitRewardController> CreateGachaDetailsUpgradeKitRewardController(
        UIRect& root, const UpgradeKitReward& reward) const;

    // The garage.
    /// The side panel of car cards on home and on the tour map.
    Made<QuickSelectionController> CreateQuickSelection() const;
    Made<CarSelectionController> CreateCarSelection() const;
    /// `viewTitle` is a text as shown.
    Made<ModuleSelectorViewController> CreateModuleSelector(std::string viewTitle,
                                                            std::shared_ptr<const CarItem> car,
                                                            CarPartIdentifier part) const;
    /// The garage's car must outlive the screens that are given it.
    Made<CarLevelUpViewController> CreateCarLevelUpViewController(
        std::shared_ptr<const CarItem> car, IGarageCarVisualController& garageCar) const;
    Made<ModuleUpgradeViewController> CreateModuleUpgrade(std::shared_ptr<const CarItem> car,
                                                          CarPartIdentifier part,
                                                          IGarageCarVisualController& garageCar) const;
    Made<CarLevelUpCelebrationController> CreateCarLevelUpCelebration(
        std::shared_ptr<const CarItem> car, IGarageCarVisualController& garageCar) const;
    /// The presentation stage must be loaded.
    Made<CarPresentationController> CreateCarPresentationController(std::shared_ptr<const CarItem> car) const;
    Made<CustomizationViewController> CreateCustomizationController(
        CustomizationType tabToOpen, UniqueId selectedCarId, IGarageCarVisualController& garageCar) const;
    Made<GetBlueprintPopupViewController> CreateGetBlueprintsController(
        std::shared_ptr<const CarItem> carItem) const;
    Made<GetUpgradeKitPopupViewController> CreateGetUpgradeKitController(
        std::shared_ptr<const CarItem> carItem, CarPartIdentifier part) const;
    Made<WorkshopController> CreateWorkshop() const;

    // The store, offers and the piggy bank.
    /// `currentScroll`, when given, is restored in place of scrolling to `scrollToSection`.
    Made<IStoreController> CreateStore(std::string locationComingFrom,
                                       std::optional<std::string> scrollToSection,
                                       std::optional<Vector2> currentScroll) const;
    /// Tells the player how much of a currency a price lacks. `actionName` says what it was for, and may be
    /// empty.
    Made<NotEnoughCurrencyPopUpController> CreateNotEnoughCurrencyPopUp(
        std::shared_ptr<const CurrencyData> currencyData, int price, std::string actionName) const;
    /// An offer's card in the store, under `attachPoint`; `onExpired` runs once its count-down ends.
    Made<OfferContainer> CreateOfferController(UIRect& attachPoint, const PlayerOffer& offer,
                                               std::function<void()> onExpired) const;
    Made<CarOfferController> CreateCarOffer(UIRect& attachPoint, const PlayerOffer& offer,
                                            std::function<void()> onExpired) const;
    /// Set up at once, so its showing is counted even if the pop-up stack never reaches it.
    /// Not set up: the caller gives it its model and its place.
    Made<ICarOfferSummaryCardViewController> CreateCarOfferCard() const;
    Made<OfferPopUpController> CreateOfferPopupController(const PlayerOffer& playerOffer) const;
    Made<OfferContentSummaryViewController> CreateOfferSummary(const OfferSummaryStateParam& param) const;
    /// For a player who has a piggy bank.
    Made<PiggyBankPopUpController> CreatePiggyBankPopUp() const;
    Made<PiggyBankInfoPopUpController> CreatePiggyBankInfoPopUp(const PiggyBankInfoPopUpModel& model) const;
    /// A chest pack of the catalogue, by its id.
    Made<PackChestDetailsController> CreatePackChestDetailsController(UniqueId packId) const;

    // The first-time flow and the trophy road.
    Made<TrophyRoadController> CreateTrophyRoad() const;
    /// `result` hears whether the player wants to go and collect the reward.
    Made<TrophyRoadTipPopUpController> CreateTrophyRoadTipPopUp(TrophyRoadModel::RewardItem rewardItem,
                                                                std::string title, std::string msg,
                                                                std::string yes, std::string no,
                                                                std::function<void(bool)> result) const;
    Made<TourPromotionPopUpController> CreateTourPromotionPopUpController(UniqueId carId,
                                                                          UniqueId tourId) const;

private:
    template <class T, class... Args>
    Made<T> Make(Args&&... args) const {
        auto controller = std::make_shared<T>(_gameContext, _uiContext, std::forward<Args>(args)...);
        controller->Init();
        return controller;
    }

    GameContext& _gameContext;
    UIContext& _uiContext;
};

}  // namespace velkor
