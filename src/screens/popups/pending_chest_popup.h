#pragma once

#include <string>

#include "engine/canvas/graphics/picture.h"
#include "foundation/unique_id.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct PendingChestPopupModel {
    std::string chestIcon;
};

/// A closed chest, and a button to collect it.
class PendingChestPopupView final : public AView<PendingChestPopupModel> {
public:
    void Setup(const PendingChestPopupModel& model) override { chestIcon->SetSprite(model.chestIcon); }

    Event<> OnConfirm;
    Ref<Picture> chestIcon;
};

void BuildPendingChestPopupView(PendingChestPopupView& view);

/// Leads to the opening of a chest that was won earlier. The screen below closes it as that is left.
class PendingChestPopupController final : public AViewController<PendingChestPopupView> {
public:
    PendingChestPopupController(GameContext& gameContext, UIContext& uiContext, UniqueId chestId);

private:
    void RegisterViewEvents() override;
    void Collect();
    static PendingChestPopupModel GetModel(const ConfigDatabase& database, UniqueId chestId);

    GameContext& _gameContext;
    UniqueId _chestId;
};

}  // namespace velkor
