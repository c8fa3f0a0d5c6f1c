#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class PiggyBankLevelView;
class SceneObject;

struct PiggyBankInfoPopUpModel {
    std::string ProfileSprite;
};

/// How the piggy bank works, a page at a time, with the badges of its first two tiers.
class PiggyBankInfoPopUpView final : public AView<PiggyBankInfoPopUpModel> {
public:
    void Setup(const PiggyBankInfoPopUpModel& model) override;

    int PageIndex() const { return pageIndex; }
    /// Shows exactly that page, and the arrows that lead on from it.
    void PageIndex(int index);
    void PageNext();
    void PagePrevious();
    void Close() { OnClose(); }

    Ref<SceneObject> buttonNext, buttonPrevious;
    int pageIndex = 0;
    std::vector<Ref<SceneObject>> pages;
    Ref<PiggyBankLevelView> piggyBankLevelView1, piggyBankLevelView2;
    Event<> OnClose;
};

void BuildPiggyBankInfoPopUpView(PiggyBankInfoPopUpView& view);

class IPiggyBankInfoPopUpController {
public:
    virtual ~IPiggyBankInfoPopUpController() = default;
    virtual void Setup(GameContext& gameContext, const PiggyBankInfoPopUpModel& model) = 0;
};

class PiggyBankInfoPopUpController final : public AViewController<PiggyBankInfoPopUpView>,
                                           public IPiggyBankInfoPopUpController {
public:
    explicit PiggyBankInfoPopUpController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, const PiggyBankInfoPopUpModel& model) override;

private:
    void RegisterViewEvents() override;

    GameContext* gameContext = nullptr;
};

}  // namespace velkor
