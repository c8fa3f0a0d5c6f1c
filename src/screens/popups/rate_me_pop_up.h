/*
 * Declares the rating popup's states, its model, the view and the controller. The view raises
 * events and knows no rules; the controller turns them into a new model and passes that back
 * through Setup.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/text_field.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

// WaitingStar has the rate button disabled, WaitingRate follows a tap on a star, and WaitingSubmit
// swaps the stars for the comment box.
enum class RateMeState { WaitingStar, WaitingRate, WaitingSubmit };

struct RateMePopUpModel {
    RateMeState state = RateMeState::WaitingStar;
    // 0 until a star is tapped, then 1 to 5.
    int stars = 0;
};

/// Five stars to choose from, or a box for the player's comment.
class RateMePopUpView final : public AView<RateMePopUpModel> {
public:
    void Setup(const RateMePopUpModel& model) override;

    Event<int> OnStarClicked;  ///< 1 to 5
    Event<> OnCloseClicked;
    Event<> OnRateClicked;
    Event<const std::string&> OnSubmitClicked;
    Ref<SceneObject> ratingGroup;
    Ref<SceneObject> feedbackGroup;
    Ref<Button> rateButton;
    Ref<TextField> inputText;
    // In order from the first star to the last; Setup relies on five entries.
    std::vector<Ref<Graphic>> stars;
};

void BuildRateMePopUpView(RateMePopUpView& view);

/// Asks for a rating, and after a poor one for the reason.
class RateMePopUpController final : public AViewController<RateMePopUpView> {
public:
    RateMePopUpController(GameContext& gameContext, UIContext& uiContext);

    void Present(bool wasOnScreen) override;

private:
    void RegisterViewEvents() override;
    void StarClicked(int stars);
    void RateClicked();
    void SubmitClicked(const std::string& comment);
    void CloseClicked();

    GameContext& _gameContext;
    // The current step and choice, kept between events.
    RateMePopUpModel _model;
};

}  // namespace velkor
