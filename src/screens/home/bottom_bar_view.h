#pragma once

#include <string>

#include "data/game_state_id.h"
#include "ui/framework/view.h"
#include "ui/theme/theme.h"
#include "ui/widgets/stateful_view.h"

namespace velkor {

class CarItem;

/// What the bottom bar takes of a screen, from the margin up, with the gap above it.
inline constexpr float BottomBarRoom = theme::TouchSize + 3 * theme::Gap::Small + theme::Gap::Medium;

struct BottomBarModel {
    std::shared_ptr<const CarItem> Car;
    int ServiceFee = 0;  ///< fuel units that a race of the tour takes
    GameStateId State = GameStateId::Home;
    bool ShowPlayButton = true;
    bool HasUpgradeAvailable = false;
    std::string UpgradeLabel;
    bool ShowNewDailyDealsTip = false;
};

/// A tab of the bottom bar, with a badge.
class BottomBarButtonView final : public UIComponent {
public:
    void Setup(bool hasNotification, const std::string& text);
    void ShowNewDailyDeals() { Setup(true, ""); }
    UIRect& Rect() const { return *rect; }

    Ref<UIRect> rect;
    Ref<SceneObject> _notificationGroup;
    Ref<Label> _notificationText;
};

/// The play button: lit while it can be pressed, sunk while held, dark when disabled.
class PlayButtonView final : public UIComponent {
public:
    enum class State { Default, Disabled, Pressed };

    struct Data {
        Color colorIconLed;
    };
    using PlayButtonViewDictionary = OrderedMap<State, Data>;
    using PlayButtonViewToggleableObjects = ToggleableObjects<State>;

    void SetState(State state);
    State GetState() const { return state; }
    const PlayButtonViewToggleableObjects& GetToggleableObjects() const { return toggleableObjects; }
    void SetEnabled(bool enabled) { SetState(enabled ? State::Default : State::Disabled); }
    void SetGasCostVisible(bool visible) { gasCost->SetActive(visible); }
    void SetServiceFee(const std::string& fee) { textServiceFee->SetText(fee); }
    UIRect& BgRect() const { return *_bgRect; }

    void OnPointerDown();
    void OnPointerUp();

    Ref<Button> button;
    Ref<Graphic> iconLed;
    Ref<Picture> iconButton;
    Ref<SceneObject> gasCost;
    Ref<Label> textServiceFee;
    PlayButtonViewDictionary states;
    PlayButtonViewToggleableObjects toggleableObjects;
    Ref<UIRect> _bgRect;
    State state = State::Default;
};

/// The tabs of the menu along the bottom, and the play button with the tour's fuel fee.
class BottomBarView final : public AView<BottomBarModel> {
public:
    void Setup(const BottomBarModel& model) override;

    void ChangeStateToHome() { OnStateChanged(GameStateId::Home); }
    void ChangeStateToCars() { OnStateChanged(GameStateId::Cars); }
    void ChangeStateToStore() { OnStateChanged(GameStateId::Store); }
    void ChangeStateToWorkshop() { OnStateChanged(GameStateId::Workshop); }
    void ChangeToCustomization() { OnStateChanged(GameStateId::Customization); }
    void ClickButtonPlay() { OnClickButtonPlay(); }
    void ShowNewDailyDealsOnStoreTab() { storeButtonView->ShowNewDailyDeals(); }

    BottomBarButtonView& CarsButton() const { return *carsButtonView; }
    PlayButtonView& ButtonPlay() const { return *buttonPlay; }

    Event<GameStateId> OnStateChanged;
    Event<> OnClickButtonPlay;

    Ref<PlayButtonView> buttonPlay;
    Ref<Label> textServiceFee;
    Ref<SceneObject> playButtonHolder;
    Ref<BottomBarButtonView> homeButtonView, storeButtonView, autoClubButtonView, customizationButtonView,
        carsButtonView;
};

void BuildBottomBarView(BottomBarView& view);

}  // namespace velkor
