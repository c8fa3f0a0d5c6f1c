#pragma once

#include <memory>

#include "ui/theme/theme.h"

namespace velkor {

class ChestItem;

namespace home {

/// The daily chest: it comes once a day, and opens once the player's races have earned its points.
class DailyChestItem final : public UIComponent {
public:
    static constexpr float PointsSeconds = 1.0f;  ///< of the count to new points

    void Setup(std::shared_ptr<const velkor::ChestItem> chest);
    /// Counts the points shown up or down to `target`.
    void UpdateUnlockpoints(int target);
    void Clicked() { OnOpenDailyChest(); }

    Event<> OnOpenDailyChest;

    Ref<Label> title;
    Ref<Slider> slider;
    Ref<Label> pointsLabel;
    Ref<SceneObject> lockedImage, availableGroup, nextInGroup, pointsGroup, readyGroup;
    Ref<Label> timer;

private:
    void OnUpdate() override;
    void ShowPoints(int points);

    std::shared_ptr<const velkor::ChestItem> _chest;
    int _points = 0;
    int _fromPoints = 0, _toPoints = 0;
    float _countTime = -1.0f;  ///< s into the count; below 0 while none runs
};

void BuildDailyChestItem(DailyChestItem& item);

}  // namespace home
}  // namespace velkor
