#pragma once

#include "screens/garage/quick_selection_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class GameContext;

class IQuickSelectionController {
public:
    virtual ~IQuickSelectionController() = default;

    virtual void Setup(GameContext& gameContext) = 0;
    /// The tour map hides the button while its own popups are up.
    virtual void UpdateButtonVisibility(bool enable, bool needRefuel) = 0;
};

/// Lets the player switch cars without leaving home or the tour map. Choosing an owned car equips it;
/// choosing one not owned opens its car screen.
class QuickSelectionController final : public AViewController<QuickSelectionView>,
                                       public IQuickSelectionController {
public:
    explicit QuickSelectionController(UIContext& uiContext) : AViewController(uiContext) {}

    /// The cards are built only when the panel opens or the cars change.
    void Setup(GameContext& gameContext) override;
    void UpdateButtonVisibility(bool enable, bool needRefuel) override {
        _view->UpdateButtonVisibility(enable, needRefuel);
    }

    /// The two lists, freshly derived from the profile.
    QuickSelectionView::ViewModel GetViewModel() const;

private:
    void RegisterViewEvents() override;
    void UnregisterViewEvents() override { _profileSubscriptions.Clear(); }
    void SubscribeProfileEvents();

    void OnShowButtonPress();
    void OnHidePanel();
    void OnThumbnailPressedEvent(const CarThumbnailView::ViewModel& card);
    void GotoUnlockView(std::shared_ptr<const CarItem> car);
    void CurrentCarChanged() { _view->Setup(GetViewModel()); }
    void InventoryOnItemOwnedChanged() { UpdateVisibility(); }
    void OnResync();
    void UpdateVisibility();

    GameContext* _gameContext = nullptr;
    /// Those of the profile, which a reconnect replaces.
    Subscriptions _profileSubscriptions;
};

}  // namespace velkor
