/*
 * Lays out the bottom bar and shows its model: badges and selection on the tabs, the fuel fee, and
 * the play button's look. The build functions fill the references and must run before Setup or
 * SetState. Presses travel outwards as events of BottomBarView, while the play button follows its
 * own pressed state without the controller.
 */
#include "screens/home/bottom_bar_view.h"

namespace velkor {

void BottomBarButtonView::Setup(bool hasNotification, const std::string& text) {
    _notificationGroup->SetActive(hasNotification);
    _notificationText->SetText(text);
}

void PlayButtonView::SetState(State newState) {
    state = newState;
    const auto data = states.find(newState);
    // A state without an entry in the table turns the light clear instead of failing.
    iconLed->SetColor(data != states.end() ? data->second.colorIconLed : Color::Clear);
    // Pressed has to stay interactable, or the button would be disabled in the middle of its own
    // press.
    button->SetInteractable(newState != State::Disabled);
    Toggle(toggleableObjects, newState);
}

// A disabled button ignores the press, since only Default leads to Pressed.
void PlayButtonView::OnPointerDown() {
    if (state == State::Default) SetState(State::Pressed);
}

// If the button was disabled while held, the release leaves it disabled.
void PlayButtonView::OnPointerUp() {
    if (state == State::Pressed) SetState(State::Default);
}

void BottomBarView::Setup(const BottomBarModel& model) {
    // New deals have no count to show; a badge is never left empty.
    storeButtonView->Setup(model.ShowNewDailyDealsTip, "!");
    // These three tabs have no news to tell, so each refresh clears their badges.
    autoClubButtonView->Setup(false, "");
    customizationButtonView->Setup(false, "");
    homeButtonView->Setup(false, "");
    carsButtonView->Setup(model.HasUpgradeAvailable, model.UpgradeLabel);
    // The pill above the button shows the fee already, so the one inside the button is hidden.
    buttonPlay->SetGasCostVisible(false);
    // Also puts a button that is being held back to Default.
    buttonPlay->SetEnabled(true);
    textServiceFee->SetText(std::to_string(model.ServiceFee));
    playButtonHolder->SetActive(model.ShowPlayButton);
    // Selects the tab whose state matches the model and deselects the others; on a screen without
    // a tab, such as the tour map, none is selected.
    for (const auto& [tab, id] : {std::pair{homeButtonView, GameStateId::Home},
                                  {carsButtonView, GameStateId::Cars},
                                  {storeButtonView, GameStateId::Store},
                                  {autoClubButtonView, GameStateId::Workshop},
                                  {customizationButtonView, GameStateId::Customization}}) {
        if (Button* button = tab->Owner().GetComponent<Button>()) button->SetSelected(id == model.State);
    }
}

namespace {

using namespace theme;

// Makes one tab and stores its view in the given reference; the member function is what a press
// calls on the bar's view.
Node TabButton(const char* key, const char* icon, Ref<BottomBarButtonView>& into, BottomBarView& view,
               void (BottomBarView::*open)()) {
    return StyledButton(ButtonKind::Secondary,
                        {Column(Gap::None, Icon(icon, 40), Heading(key).FontSize(18).Wrapping(false))})
        .Named(key)
        .Height(TouchSize + Gap::Small)
        .Width(184.0f)
        .Do([&into](UIRect& rect) {
            // The component has to exist and be stored in the reference before the badge's step
            // below writes through it.
            BottomBarButtonView& tab = rect.Owner().AddComponent<BottomBarButtonView>();
            tab.rect = rect;
            into = tab;
        })
        .Add(Badge().At(Anchor::TopRight, {Gap::Tiny, Gap::Tiny}).Hidden().Do([&into](UIRect& rect) {
            into->_notificationGroup = rect.Owner();
            into->_notificationText = *rect.Owner().GetComponentInChildren<Label>();
        }))
        .OnClick(view, open);
}

// Composes the button's parts into the play view, then ties the button's state changes to the
// light.
void BuildPlayButton(PlayButtonView& play) {
    const Node fee =
        Pill(Gap::Tiny, Icon("glyph/local_gas_station", 32), Digits(TextSize::Body).Into(play.textServiceFee))
            .Into(play.gasCost);
    Compose(play, StyledButton(ButtonKind::Primary, {Disc(Colors::Good, 20.0f).Into(play.iconLed),
                                                     Icon("glyph/sports_score", 48).Into(play.iconButton),
                                                     Hero("bottom_bar.play"), fee})
                      .Named("Play")
                      .Into(play.button)
                      .Into(play._bgRect)
                      .Height(ButtonHeight + 24.0f)
                      .MinWidth(340.0f));
    // SetState looks up the light's colour here: green when ready, muted when disabled, the soft
    // currency's colour while held.
    play.states = {{PlayButtonView::State::Default, {Colors::Good}},
                   {PlayButtonView::State::Disabled, {Colors::Muted}},
                   {PlayButtonView::State::Pressed, {Colors::SoftCurrency}}};
    // The button reports states, not presses and releases, so the lambda remembers whether the
    // last state was Pressed. Going from Pressed to any other state counts as the release; a
    // change between two other states calls neither handler.
    play.button->StateChanged.Connect([&play, wasPressed = false](ButtonState state) mutable {
        if (state == ButtonState::Pressed) {
            play.OnPointerDown();
        } else if (wasPressed) {
            play.OnPointerUp();
        }
        // Updated last, because the branches above need the previous value.
        wasPressed = state == ButtonState::Pressed;
    });
}

}  // namespace

void BuildBottomBarView(BottomBarView& view) {
    // The fee pill and the button share one holder, so ShowPlayButton hides them together.
    const Node play = Column(Gap::Tiny,
                             Pill(Gap::Tiny, Icon("glyph/local_gas_station", 32),
                                  Digits(TextSize::Body).Into(view.textServiceFee))
                                 .Named("ServiceFee")
                                 .AlignSelf(Align::End),
                             Widget(BuildPlayButton).Into(view.buttonPlay))
                          .Into(view.playButtonHolder);
    OverScreens(view,
                Row(Gap::Small,
                    Plate(Gap::Tiny,
                          TabButton("bottom_bar.home", "glyph/home", view.homeButtonView, view,
                                    &BottomBarView::ChangeStateToHome),
                          TabButton("bottom_bar.cars", "glyph/directions_car", view.carsButtonView, view,
                                    &BottomBarView::ChangeStateToCars),
                          TabButton("bottom_bar.store", "glyph/storefront", view.storeButtonView, view,
                                    &BottomBarView::ChangeStateToStore),
                          TabButton("bottom_bar.workshop", "glyph/build", view.autoClubButtonView, view,
                                    &BottomBarView::ChangeStateToWorkshop),
                          TabButton("bottom_bar.customization", "glyph/palette", view.customizationButtonView,
                                    view, &BottomBarView::ChangeToCustomization)),
                    Spacer(), play)
                    .AlignY(Align::End)
                    .At(Anchor::Bottom)
                    .FillWidth());
    // Connected after the layout is built, since buttonPlay and its button are filled in by it.
    view.buttonPlay->button->Clicked.Connect([&view] { view.ClickButtonPlay(); });
}

}  // namespace velkor
