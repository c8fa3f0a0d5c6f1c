#pragma once

#include <array>
#include <memory>

#include "ui/theme/theme.h"

namespace velkor {

class ChestItem;

namespace home {

/// The free chest, which piles up to two: each shown ready or still locked, and the time to the next.
class FreeChestItem final : public UIComponent {
public:
    void Setup(std::shared_ptr<const velkor::ChestItem> chest);
    void Clicked() { OnOpenFreeChest(); }

    Event<> OnOpenFreeChest;

    Ref<Label> title;
    std::array<Ref<SceneObject>, 2> lockedImages, availableImages;
    Ref<SceneObject> nextInGroup, readyGroup;
    Ref<Label> timer;
    Ref<Label> amount;  ///< may be absent from a template

private:
    void OnUpdate() override;

    std::shared_ptr<const velkor::ChestItem> _chest;
};

void BuildFreeChestItem(FreeChestItem& item);

}  // namespace home
}  // namespace velkor
