/*
 * Declares the pop-up that offers a trophy-road reward: its model, its view, and a controller with
 * an interface. The model carries the texts and the reward into the view's Setup, and the answer
 * travels back through the view's OnResult event to the controller's Result function.
 */
#pragma once

#include <functional>
#include <string>

#include "progression/trophy_road/trophy_road_model.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/theme.h"

namespace velkor {

// A forward declaration is enough for the reference held below; code that uses the card's members
// includes its header.
class ATrophyRoadRewardView;
class GameContext;

struct TrophyRoadTipPopUpModel {
    TrophyRoadTipPopUpModel() = default;
    // The title comes first here although Title is declared last among the strings, so braced
    // values must follow this order and not that of the members.
    TrophyRoadTipPopUpModel(std::string title, std::string msg, std::string yes, std::string no,
                            TrophyRoadModel::RewardItem reward)
        : Msg(std::move(msg)),
          Yes(std::move(yes)),
          No(std::move(no)),
          Title(std::move(title)),
          Reward(std::move(reward)) {}

    std::string Msg, Yes, No, Title;
    TrophyRoadModel::RewardItem Reward;
};

/// Offers one reward of the trophy road, drawn as the road draws it; tapping the reward answers yes.
class TrophyRoadTipPopUpView final : public AView<TrophyRoadTipPopUpModel> {
public:
    // May be called again on the same view: the texts are overwritten and the reward's card is
    // replaced.
    void Setup(const TrophyRoadTipPopUpModel& model) override;
    void YesClicked() { OnResult(true); }
    void NoClicked() { OnResult(false); }
    void SetIcon(std::string_view sprite) { _currencyIcon->SetSprite(sprite); }

    // Empty until the first Setup, and changed by each later one, so a caller should not hold on
    // to the pointer.
    ATrophyRoadRewardView* Reward() const { return _reward.Get(); }

    // Carries true for yes and false for no or close.
    Event<bool> OnResult;

    // Bound by BuildTrophyRoadTipPopUpView, which must have run before Setup writes to them.
    Ref<Label> _title, _msg, _yes, _no;
    Ref<Picture> _currencyIcon;
    Ref<UIRect> _rewardPanel;

private:
    void AddReward(const TrophyRoadModel::RewardItem& reward);

    Ref<ATrophyRoadRewardView> _reward;
};

void BuildTrophyRoadTipPopUpView(TrophyRoadTipPopUpView& view);

class ITrophyRoadTipPopUpController {
public:
    virtual ~ITrophyRoadTipPopUpController() = default;
    virtual void Setup(GameContext& gameContext, TrophyRoadModel::RewardItem rewardItem, std::string title,
                       std::string msg, std::string yes, std::string no,
                       std::function<void(bool)> result) = 0;
};

/// Asks whether to go and collect a reward of the trophy road. It has closed by the time it reports the
/// answer.
class TrophyRoadTipPopUpController final : public AViewController<TrophyRoadTipPopUpView>,
                                           public ITrophyRoadTipPopUpController {
public:
    explicit TrophyRoadTipPopUpController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, TrophyRoadModel::RewardItem rewardItem, std::string title,
               std::string msg, std::string yes, std::string no, std::function<void(bool)> result) override;

    // Called with the answer once the pop-up has closed; may be empty.
    std::function<void(bool)> Result;

private:
    void RegisterViewEvents() override;
    void OnResultClicked(bool yes);

    // Not owned. It is null until Setup and is used without a check when an answer arrives, so
    // Setup must come first.
    GameContext* _gameContext = nullptr;
};

}  // namespace velkor
