#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "screens/garage/car_thumbnail_view.h"

namespace velkor {

/// Owned cars ready to race, and apart the cars that want attention: out of fuel, or affordable to unlock.
struct QuickSelectionViewModel {
    std::vector<CarThumbnailView::ViewModel> availableCars;
    std::vector<CarThumbnailView::ViewModel> requireAtentionCars;
};

/// The collapsible side panel of car cards on home and on the tour map, and the button that opens it.
class QuickSelectionView final : public AView<QuickSelectionViewModel> {
public:
    using ViewModel = QuickSelectionViewModel;

    void Setup(const ViewModel& model) override;
    void ShowPanel();
    void HidePanel();
    /// The marker bobs while the button is shown with it.
    void UpdateButtonVisibility(bool show, bool needsRefueling);

    void ButtonPressed() { ButtonClickedEvent(); }
    void HideButtonPressed() { HidePanelEvent(); }
    bool IsPanelShown() const { return hiddenPanel->Owner().IsActive(); }
    const ViewModel& CachedModel() const { return _viewModel; }

    /// Shown when no owned car is ready to race.
    Ref<SceneObject> refuelCarsLabel, button, currentCarNoFuel;
    /// The two containers of cards, each in a section with its heading.
    Ref<UIRect> availableCarsRoot, attentionCarsRoot, scrollContent, hiddenPanel;
    Ref<SceneObject> availableCarsSection, attentionCarsSection;
    Ref<Graphic> dimmerBackground;
    float duration = 0.3f;  ///< s, of each slide and fade
    Ease ease = Ease::OutCubic;
    Ease tipEase = Ease::InOutSine;

    Event<> ButtonClickedEvent;
    Event<> HidePanelEvent;
    Event<const CarThumbnailView::ViewModel&> ThumbnailPressedEvent;

private:
    void Fill(UIRect& container, SceneObject& section,
              const std::vector<CarThumbnailView::ViewModel>& models);

    ViewModel _viewModel;
    Tween _panelTween, _dimmerTween, _tipTween;
};

void BuildQuickSelectionView(QuickSelectionView& view);

}  // namespace velkor
