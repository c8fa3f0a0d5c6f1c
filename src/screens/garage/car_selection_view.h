#pragma once

#include <map>
#include <string>
#include <vector>

#include "screens/garage/car_thumbnail_view.h"

namespace velkor {

/// Every car of the catalogue by tier, lowest first; a tier without cars keeps its empty list.
struct CarSelectionModel {
    std::map<int, std::vector<CarThumbnailView::ViewModel>> CarsByTier;
};

/// The cards of one tier under its separator, with a coming-soon tile to even out an odd row.
class CarSelectionTierGroupView final : public UIComponent {
public:
    struct ViewModel {
        std::vector<CarThumbnailView::ViewModel> cars;
        std::string tierLabel;
    };

    void Setup(const ViewModel& model);
    /// Null when no card of the group is the active car's.
    CarThumbnailView* GetSelectedOrNull() const;

    Event<UniqueId> OnThumbnailPressed;
    Ref<UIRect> cardsRoot;
    Ref<Label> _tierSeparatorLabel;
    Ref<Graphic> _tierSeparatorBackground;

private:
    void ThumbnailPressed(const CarThumbnailView::ViewModel& model) { OnThumbnailPressed(model.carId); }

    Ref<SceneObject> _comingSoonCached;
    std::vector<Ref<CarThumbnailView>> _cachedThumbnailViews;
};

/// The car roster: one scrolling list of every car, grouped by tier.
class CarSelectionView final : public AView<CarSelectionModel> {
public:
    void Setup(const CarSelectionModel& model) override;
    void Present(bool wasOnScreen) override;
    CarThumbnailView* GetSelectedCarThumbnailView() const;

    Event<UniqueId> OnThumbnailPressed;
    Ref<UIRect> _scrollContent;

private:
    std::vector<Ref<CarSelectionTierGroupView>> _groups;
    Subscriptions _groupEvents;
};

void BuildCarSelectionTierGroupView(CarSelectionTierGroupView& view);
void BuildCarSelectionView(CarSelectionView& view);

}  // namespace velkor
