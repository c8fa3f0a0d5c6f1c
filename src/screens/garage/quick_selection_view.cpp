/*
 * Builds the side panel of car cards with its button and dimmer, fills it and slides it in and
 * out. BuildQuickSelectionView has to run first, because the other methods write through the
 * references it fills. Setup then copies the model and hands each list to Fill, which reuses the
 * cards of earlier fills. Presses leave as events, so the panel does not move until a listener
 * calls ShowPanel or HidePanel.
 */
#include "screens/garage/quick_selection_view.h"

#include "engine/canvas/ui_motions.h"

namespace velkor {
namespace {

using namespace theme;

constexpr int CardColumns = 2;
constexpr Vector2 CardCell{312.0f, 416.0f};
// The panel's pivot is on its right edge, so this is where that edge stops, not the left one.
constexpr float HiddenPanelX = -140.0f;  ///< past the left edge, so that the panel leaves the screen
constexpr float DimmedAlpha = 0.35f;
// Finite, yet long: 10000 loops at the default 0.3 s last at least 3000 s, or 50 minutes.
constexpr int TipBobs = 10000;

Node Section(std::string key, Ref<SceneObject>& section, Ref<UIRect>& cards) {
    return Column(Gap::Small, Heading(std::move(key)).Tint(Colors::Muted).UpperCase(),
                  Grid(CardColumns, CardCell, Gap::Medium).Into(cards))
        .Into(section);
}

// The marker lies in the same holder as the button, so hiding view.button hides both, whatever the
// marker's own flag says.
Node OpenButton(QuickSelectionView& view) {
    const Node marker = Disc(Colors::Danger, 48.0f)
                            .Add(Icon("glyph/local_gas_station", 32.0f))
                            .At(Anchor::Top, {0.0f, 56.0f})
                            .Into(view.currentCarNoFuel);
    return Layers(StyledButton(ButtonKind::Secondary,
                               {Icon("glyph/directions_car", 48.0f), Icon("glyph/swap_horiz", 40.0f)})
                      .Named("QuickSelection")
                      .Size(TouchSize * 1.5f, TouchSize)
                      .OnClick(view, &QuickSelectionView::ButtonPressed),
                  marker)
        .At(Anchor::Left, {0.0f, 0.0f})
        .Into(view.button);
}

Node SlidingPanel(QuickSelectionView& view) {
    const Node header =
        ClosingRow(Gap::Medium, Title("quick_select.title"), [&view] { view.HideButtonPressed(); });
    const Node lists =
        Column(Gap::Large,
               Caption("quick_select.refuel_cars").Tint(Colors::Danger).Into(view.refuelCarsLabel),
               Section("quick_select.ready", view.availableCarsSection, view.availableCarsRoot),
               Section("quick_select.attention", view.attentionCarsSection, view.attentionCarsRoot))
            .Padding({.right = Gap::Small, .bottom = Gap::Margin})
            .Into(view.scrollContent);
    // The width adds up two cards of 312, the gap between them, the panel's side paddings and the
    // list's right padding; change it with any of these.
    return Column(Gap::Medium, header, VerticalScroll(lists).Grow())
        .Padding({Gap::Margin, Gap::Large, TopBarRoom + Gap::Margin, 0.0f})
        .Background(Colors::Panel.WithAlpha(0.96f), 0.0f)
        .CatchesPointer()
        .Width(CardColumns * CardCell.x + (CardColumns - 1) * Gap::Medium + Gap::Margin + Gap::Large +
               Gap::Small)
        .At(Anchor::Left)
        .Pivot({1.0f, 0.5f})
        .FillHeight()
        .Into(view.hiddenPanel)
        .Hidden();
}

}  // namespace

void QuickSelectionView::Setup(const ViewModel& model) {
    _viewModel = model;
    refuelCarsLabel->SetActive(_viewModel.availableCars.empty());
    Fill(*attentionCarsRoot, *attentionCarsSection, _viewModel.requireAtentionCars);
    Fill(*availableCarsRoot, *availableCarsSection, _viewModel.availableCars);
    // A hidden panel can skip this, since ShowPanel rebuilds the layout after switching the panel
    // on.
    if (scrollContent->Owner().IsActiveInHierarchy()) scrollContent->RebuildLayout();
}

// Matches models to existing children by index. With 5 children and 3 models, the first 3 are set
// up anew and 2 are hidden; with 7 models, 2 more are spawned.
void QuickSelectionView::Fill(UIRect& container, SceneObject& section,
                              const std::vector<CarThumbnailView::ViewModel>& models) {
    section.SetActive(!models.empty());
    // The old cards stay untouched under the hidden section until a list with entries sets them up
    // again.
    if (models.empty()) return;
    const auto children = container.Owner().Children();
    for (size_t i = 0; i < models.size(); ++i) {
        CarThumbnailView* card =
            i < children.size() ? children[i]->GetComponent<CarThumbnailView>() : nullptr;
        if (card) {
            card->Owner().SetActive(true);
        } else {
            card = &Spawn(container, BuildCarThumbnailView);
        }
        card->Setup(models[i]);
        card->SetClickListener(
            [this](const CarThumbnailView::ViewModel& pressed) { ThumbnailPressedEvent(pressed); });
    }
    for (size_t i = models.size(); i < children.size(); ++i) children[i]->SetActive(false);
}

// Moves the panel's right edge from x 0 to the full width, so that its left edge travels from
// minus the width to 0.
void QuickSelectionView::ShowPanel() {
    hiddenPanel->SetPosition({0.0f, hiddenPanel->Position().y});
    hiddenPanel->Owner().SetActive(true);
    scrollContent->RebuildLayout();
    const float width = hiddenPanel->Width();
    // A hide still under way would pull the other way and, on completing, switch the panel off
    // again.
    _panelTween.Kill();
    _dimmerTween.Kill();
    _panelTween = MoveTo(*hiddenPanel, {width, hiddenPanel->Position().y}, duration).SetEase(ease);
    dimmerBackground->GetRect().catchesPointer = true;
    _dimmerTween = FadeTo(*dimmerBackground, DimmedAlpha, duration);
}

void QuickSelectionView::HidePanel() {
    _panelTween.Kill();
    _dimmerTween.Kill();
    // The panel stays active until the slide ends, so IsPanelShown still answers true for that
    // time.
    _panelTween = MoveTo(*hiddenPanel, {HiddenPanelX, hiddenPanel->Position().y}, duration)
                      .SetEase(ease)
                      .OnComplete([this] { hiddenPanel->Owner().SetActive(false); });
    // Let go as the fade starts, not when it ends, so the screen behind takes presses at once.
    dimmerBackground->GetRect().catchesPointer = false;
    _dimmerTween = FadeTo(*dimmerBackground, 0.0f, duration);
}

void QuickSelectionView::UpdateButtonVisibility(bool show, bool needsRefueling) {
    button->SetActive(show);
    currentCarNoFuel->SetActive(needsRefueling);
    if (!show || !needsRefueling) return;
    _tipTween.Kill();
    UIRect& marker = UIRect::Of(*currentCarNoFuel);
    _tipTween = MoveTo(marker, {marker.Position().x, -marker.Height()}, duration)
                    .SetEase(tipEase)
                    .SetLoops(TipBobs, LoopType::Yoyo);
}

void BuildQuickSelectionView(QuickSelectionView& view) {
    const Node dimmer = Block(Colors::Ink.WithAlpha(0.0f))
                            .Named("Dimmer")
                            .Fill()
                            .OnClick(view, &QuickSelectionView::HideButtonPressed)
                            .Into(view.dimmerBackground);
    // The dimmer and the panel reach the screen's edges, past the margins, and lie over the bars.
    OverScene(view, OpenButton(view),
              Area(dimmer, SlidingPanel(view)).Fill(Insets::All(-Gap::Margin)).OnLayer(SortLayer::Cover));
    // The dimmer fills the screen even at zero alpha and would catch presses meant for what lies
    // below, so it stays off until ShowPanel.
    view.dimmerBackground->GetRect().catchesPointer = false;
}

}  // namespace velkor
