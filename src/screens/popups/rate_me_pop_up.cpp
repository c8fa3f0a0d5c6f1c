/*
 * Runs a rating dialogue in two steps over one view: stars first, then a comment box if the rating
 * was low. The controller keeps the model, changes it on each event and hands it to Setup, which
 * decides what is visible and enabled. Ratings and comments go to the rateMe service, and the
 * popup closes after a good rating, a submitted comment or the close button.
 */
#include "screens/popups/rate_me_pop_up.h"

#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "services/rating/velkor_rate_me.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr int MostStars = 5;
// A rating of 4 or 5 closes the popup; 1 to 3 leads to the comment box.
constexpr int FewestGoodStars = 4;

theme::Node Stars(RateMePopUpView& view) {
    using namespace theme;
    Node row = Row(Gap::Tiny).Centered();
    // Numbers run from 1, while the list of stars is indexed from 0: star 3 is stars[2]. The stars
    // must be added in this order, because Setup colours them by index.
    for (int number = 1; number <= MostStars; ++number) {
        row.Add(Icon("glyph/star", 120.0f)
                    .Named(fmt::format("Star{}", number))
                    .Into(view.stars)
                    .OnClick([&view, number] { view.OnStarClicked(number); }));
    }
    return row;
}

}  // namespace

// Needs a built view, since it reaches for both groups, the button and all five stars. One group
// is active at a time.
void RateMePopUpView::Setup(const RateMePopUpModel& model) {
    ratingGroup->SetActive(model.state != RateMeState::WaitingSubmit);
    feedbackGroup->SetActive(model.state == RateMeState::WaitingSubmit);
    // Before a star is chosen the button is disabled, so a rating of 0 is not sent through it.
    rateButton->SetInteractable(model.state == RateMeState::WaitingRate);
    // With 3 stars, indexes 0 to 2 are lit and 3 and 4 are muted.
    for (int i = 0; i < MostStars; ++i)
        stars[i]->SetColor(i < model.stars ? theme::Colors::SoftCurrency
                                           : theme::Colors::Muted.WithAlpha(0.35f));
}

void BuildRateMePopUpView(RateMePopUpView& view) {
    using namespace theme;
    const Node rating =
        Column(Gap::Large, Body("rate_me.tap_star"), Stars(view),
               PrimaryButton("rate_me.rate").OnClick(view.OnRateClicked).Into(view.rateButton))
            .Centered()
            .Into(view.ratingGroup);
    const Node feedback = Column(Gap::Large, Body("rate_me.better_experience"),
                                 InputBox("rate_me.placeholder").Into(view.inputText),
                                 PrimaryButton("rate_me.submit").OnClick([&view] {
                                     // The text is read at the moment of the click, so the event
                                     // carries what the player has typed by then.
                                     view.OnSubmitClicked(view.inputText->GetText());
                                 }))
                              .Centered()
                              .Into(view.feedbackGroup);
    PopUp(view, Column(Gap::Large, Title("rate_me.title"), rating, feedback),
          CloseButton().OnClick(view.OnCloseClicked));
}

auto ViewControllerFactory::CreateRateMePopUpController() const -> Made<RateMePopUpController> {
    return Make<RateMePopUpController>();
}

RateMePopUpController::RateMePopUpController(GameContext& gameContext, UIContext& uiContext)
    : AViewController(uiContext), _gameContext(gameContext) {
    _view->Setup(_model);
}

void RateMePopUpController::Present(bool wasOnScreen) {
    AViewController::Present(wasOnScreen);
    // Tells the service on every Present, also when the popup was on screen before.
    _gameContext.rateMe->OnPopUpDisplayed();
}

void RateMePopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnStarClicked.Subscribe([this](int stars) { StarClicked(stars); });
    _subscriptions += _view->OnRateClicked.Subscribe([this] { RateClicked(); });
    _subscriptions +=
        _view->OnSubmitClicked.Subscribe([this](const std::string& comment) { SubmitClicked(comment); });
    _subscriptions += _view->OnCloseClicked.Subscribe([this] { CloseClicked(); });
}

void RateMePopUpController::StarClicked(int stars) {
    _gameContext.menuAudioPlayer->MainClick();
    // Another tap replaces the earlier choice; nothing is reported until the rate button is
    // pressed.
    _view->Setup(_model = {RateMeState::WaitingRate, stars});
}

void RateMePopUpController::RateClicked() {
    _gameContext.menuAudioPlayer->MainClick();
    // The rating is reported before the branch, so a low one counts even if the player then closes
    // the popup without a comment.
    _gameContext.rateMe->OnRatingAccepted(_model.stars);
    if (_model.stars >= FewestGoodStars) return ClosePopUp();
    // Only the state changes. The stars stay in the model, because SubmitClicked sends them along
    // with the comment.
    _model.state = RateMeState::WaitingSubmit;
    _view->Setup(_model);
}

void RateMePopUpController::SubmitClicked(const std::string& comment) {
    _gameContext.menuAudioPlayer->MainClick();
    _gameContext.rateMe->OnSubmitComment(_model.stars, comment);
    ClosePopUp();
}

void RateMePopUpController::CloseClicked() {
    _gameContext.menuAudioPlayer->MainClick();
    ClosePopUp();
}

}  // namespace velkor
