#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/unique_id.h"
#include "ui/framework/view.h"
#include "ui/theme/theme.h"

namespace velkor {

/// What a car card shows of one car of the catalogue. `CarThumbnailViewModelFactory` is the one place that
/// derives it.
struct CarThumbnailViewModel {
    /// Flags, combined with `|`. A car not owned carries exactly one of `ReadyForUnlock` and `NotOwned`.
    enum State : uint32_t {
        Selected = 1,
        NoFuel = 2,
        ReadyForUnlock = 4,  ///< its unlock price is held, soft currency not counted
        NotOwned = 8,
        ModuleUpgradeAvailable = 16,
        CarLevelUpAvailable = 32,
        IsMaxed = 64,
    };

    uint32_t carState = 0;
    int powerRating = 0;
    int currentBlueprints = -1;  ///< toward the next step; -1 when the step takes none
    int nextLevelBlueprints = -1;
    std::string name;
    std::string tourIcon;  ///< sprite names, like the other two below
    int carTier = 0;
    Color carTierColor;
    int carLevel = 0;  ///< counted from 0
    int tour = 0;      ///< index of the car's current tour
    std::string carThumbnail;
    UniqueId carId;
    std::string category;
    int carTrophies = 0;
    int carMaxTrophies = 0;
    int maxTour = 0;                   ///< index of the tour that `carMaxTrophies` reaches
    UniqueId maxCurrentTrophiesCarId;  ///< the owned car with the most trophies now, and the next three
    int maxCurrentTrophies = 0;
    std::string maxCurrentTrophiesCarThumbnail;
    int maxCurrentTrophiesCarTour = 0;

    bool Has(State state) const { return (carState & state) != 0; }
};

/// The tile that stands for one car wherever the player picks one. It keeps nothing but its last model, so
/// containers pool cards and set them up again.
class CarThumbnailView final : public AView<CarThumbnailViewModel> {
public:
    using ViewModel = CarThumbnailViewModel;
    using State = ViewModel::State;

    /// The colour of the card's rim for the first entry that shares a flag with the card, in this order.
    using ColorPerState = std::vector<std::pair<uint32_t, Color>>;

    /// An object shown while the card has any of `states` when `enable` is true, and while it has none of
    /// them when `enable` is false.
    struct SceneObjectsPerStates {
        Ref<SceneObject> sceneObject;
        uint32_t states = 0;
        bool enable = true;
    };

    struct BlueprintsView {
        Ref<SceneObject> root;
        Ref<Label> blueprintsLabel;
        Ref<Slider> slider;
    };

    void Setup(const ViewModel& model) override;
    void ThumbnailPressed();
    /// One listener: it replaces the last.
    void SetClickListener(std::function<void(const ViewModel&)> listener) {
        ThumbnailPressedEvent = std::move(listener);
    }
    bool HasSelectedStateFlag() const { return _viewModelCached.Has(State::Selected); }
    float GetCardTransparency() const;
    Color GetColorForState(uint32_t state) const;
    const ViewModel& CachedModel() const { return _viewModelCached; }

    Ref<Label> carNameLabel, powerRatingLabel, carLevelLabel, trophies;
    Ref<Picture> tourImage, carIcon, category;
    Ref<Graphic> topBackground, cardBackground;
    Ref<UIGroup> cardFadeGroup;
    BlueprintsView blueprintsView;
    ColorPerState cardBackgroundColorPerState;
    std::vector<SceneObjectsPerStates> sceneObjectsPerStates;
    /// The state badges in order of precedence, of which the card shows the first `MaxBadges` that apply.
    std::vector<Ref<SceneObject>> stateBadges;
    static constexpr int MaxBadges = 2;
    std::function<void(const ViewModel&)> ThumbnailPressedEvent;

private:
    void UpdateUI();

    ViewModel _viewModelCached;
};

void BuildCarThumbnailView(CarThumbnailView& view);

}  // namespace velkor
