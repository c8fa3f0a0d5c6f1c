#pragma once

#include <memory>

#include "ui/theme/theme.h"

namespace velkor {

class ChestItem;

namespace home {

/// A slot of the chest bar: empty, waiting to be started, unlocking with the gems that would open it at
/// once, or ready to open.
class ChestItem final : public UIComponent {
public:
    struct LocalizationKeys {
        static constexpr std::string_view TourKey = "chests.tour";
    };

    /// `secondsPerHardCurrency`: how much of the unlocking one gem skips. A slot without a chest is empty.
    void Setup(int slotIndex, std::shared_ptr<const velkor::ChestItem> chest, bool showTapToUnlock,
               float secondsPerHardCurrency);
    void SlotClicked() { EventSlotClicked(_slotIndex); }

    Event<int> EventSlotClicked;  ///< with the slot's index

    Ref<SceneObject> emptyBackground, unlockingBackground, openBackground, canUnlockBackground;
    Ref<SceneObject> tapToUnlock;
    Ref<Picture> thumbnail;
    Ref<Label> tourLabel;
    Ref<Label> unlockTimeLabel, costLabel;  ///< while unlocking
    Ref<Label> fullTimeLabel;               ///< before it is started

private:
    /// The chest's clock runs on by itself, so it is shown again each frame.
    void OnUpdate() override;
    void ShowBackground(const Ref<SceneObject>& shown);

    int _slotIndex = 0;
    std::shared_ptr<const velkor::ChestItem> _chest;
    float _secondsPerHardCurrency = 1.0f;
};

void BuildChestItem(ChestItem& item);

}  // namespace home
}  // namespace velkor
