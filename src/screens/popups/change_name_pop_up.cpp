/*
 * Lets the player type a name, shows a tip while the naming rule refuses it, and passes an
 * accepted one on to be saved. Button, submit key and close button all end in the view's two
 * events, which the controller turns into a rename, a sound and the closing of the popup. The rule
 * is applied to the name cut to its longest, and the controller makes the same cut when it saves.
 */
#include "screens/popups/change_name_pop_up.h"

#include "engine/canvas/ui_motions.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr std::string_view AnonymousName = "Player";
constexpr float TipPunch = 0.05f;
constexpr float TipPunchSeconds = 0.5f;

// Gives names such as "Player4821", which the player may keep or replace.
std::string SuggestName() {
    return fmt::format("{}{}", AnonymousName, Service<Random>().Range(10, 10'000));
}

}  // namespace

void ChangeNamePopUpView::Setup(const ChangeNamePopUpModel& model) {
    _model = model;
    name->characterLimit = model.maxChars;
    // Setting the text this way raises no `TextChanged`, so `OnTyped` is called by hand below to
    // bring the tip in line with the starting name.
    name->SetTextWithoutNotify(model.name);
    closeButton->SetActive(!model.firstTime);
    OnTyped();
}

void ChangeNamePopUpView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    name->Focus();
}

bool ChangeNamePopUpView::CanSave() const {
    // Judges the cut text, since that is what gets saved: letters beyond `maxChars` do not count
    // against the name.
    return !ProfileRules::BrokenName(Text::Truncate(name->GetText(), _model.maxChars));
}

void ChangeNamePopUpView::OnTyped() {
    nameTip->Owner().SetActive(!CanSave());
}

void ChangeNamePopUpView::SaveNewName() {
    if (!CanSave()) {
        // A second press may come during the last punch. Ending that one and restoring the scale
        // to 1 keeps each punch starting from the tip's normal size.
        Tween::KillAll(*nameTip);
        nameTip->SetScale(1.0f);
        Punch(ScaleOf(*nameTip), Vector3::One * TipPunch, TipPunchSeconds, 0);
    } else if (!_model.firstTime && name->GetText() == _model.name) {
        // An unchanged name needs no rename. The first time it does go on to be saved, because the
        // name there is only a suggestion that the player has not yet been given.
        OnClosed();
    } else {
        OnNameSaved(name->GetText());
    }
}

void ChangeNamePopUpView::Closed() {
    // The first time a name must be chosen, so a call is ignored even if it comes by another way
    // than the hidden button.
    if (!_model.firstTime) OnClosed();
}

void BuildChangeNamePopUpView(ChangeNamePopUpView& view) {
    using namespace theme;
    // The tip keeps its room while hidden, so that the button stays put.
    const Node tip =
        Layers(
            Caption("change_name.rule").Named("NameTip").Tint(Colors::Danger).Centered().Into(view.nameTip))
            .Height(64.0f);
    PopUp(view,
          Column(Gap::Medium, Title("change_name.title"), Body("change_name.message"),
                 InputBox("change_name.placeholder").Into(view.name), tip,
                 PrimaryButton("change_name.save").OnClick(view, &ChangeNamePopUpView::SaveNewName)),
          CloseButton().OnClick(view, &ChangeNamePopUpView::Closed).Into(view.closeButton));
    view.name->TextChanged.Connect([&view](const std::string&) { view.OnTyped(); });
    view.name->Submitted.Connect([&view](const std::string&) { view.SaveNewName(); });
}

auto ViewControllerFactory::CreateChangeNamePopUp(bool firstTime) const -> Made<ChangeNamePopUpController> {
    return Make<ChangeNamePopUpController>(firstTime);
}

ChangeNamePopUpController::ChangeNamePopUpController(GameContext& gameContext, UIContext& uiContext,
                                                     bool firstTime)
    : AViewController(uiContext), _gameContext(gameContext) {
    // Only the first two fields are given, so the length limits keep their defaults. `maxChars` is
    // then the same `MaxLetters` that `OnNameSaved` cuts to.
    _view->Setup({firstTime ? SuggestName() : gameContext.privateProfile->Name(), firstTime});
}

void ChangeNamePopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnNameSaved.Subscribe([this](const std::string& name) { OnNameSaved(name); });
    _subscriptions += _view->OnClosed.Subscribe([this] { OnClosed(); });
}

void ChangeNamePopUpController::OnNameSaved(const std::string& name) {
    // The view hands over the text as typed, so the cut that `CanSave` assumed is made here.
    _gameContext.Actions().ChangeName(Text::Truncate(name, ProfileRules::MaxLetters));
    OnClosed();
}

// Also runs after a successful save, so both ways out play the same sound.
void ChangeNamePopUpController::OnClosed() {
    _gameContext.menuAudioPlayer->MainBack();
    ClosePopUp();
}

}  // namespace velkor
