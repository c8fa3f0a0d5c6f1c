/*
 * Builds a car card's node tree and fills it from a model. The builders bind nodes to the view's
 * references and record which flags show or hide the state-dependent ones; UpdateUI then applies
 * those records to the model's flags, with no branch per badge. BuildCarThumbnailView has to run
 * before Setup, which dereferences the bound references. Setup rewrites every bound element, so a
 * pooled card carries nothing over from the car it showed before.
 */
#include "screens/garage/car_thumbnail_view.h"

#include <fmt/format.h>

#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

using namespace theme;
using State = CarThumbnailView::State;

// The roster's grid uses cells of the same 312 by 392, so a new card size has to be set in both
// places.
constexpr float CardWidth = 312.0f;
constexpr float CardHeight = 392.0f;
constexpr float PictureHeight = 176.0f;
constexpr float RimThickness = 4.0f;
constexpr float LockedAlpha = 0.5f;

/// With `enable`, shown while the card has any of `states`; without, while it has none of them.
Node WhileAny(CarThumbnailView& view, uint32_t states, bool enable, Node node) {
    return node.Do([&view, states, enable](UIRect& rect) {
        view.sceneObjectsPerStates.push_back({Ref<SceneObject>(rect.Owner()), states, enable});
    });
}

Node StateBadge(CarThumbnailView& view, std::string key, Color color, uint32_t states) {
    // A badge is registered twice: in sceneObjectsPerStates, which switches it by state, and in
    // stateBadges, which UpdateUI walks to cap how many stay visible.
    return WhileAny(view, states, true, Badge(std::move(key), color)).Do([&view](UIRect& rect) {
        view.stateBadges.emplace_back(rect.Owner());
    });
}

/// Stacked, so that two badges of any language fit the card's width.
Node Badges(CarThumbnailView& view) {
    return Column(Gap::Tiny, StateBadge(view, "car_card.selected", Colors::Accent, State::Selected),
                  StateBadge(view, "car_card.ready", Colors::Good, State::ReadyForUnlock),
                  StateBadge(view, "car_card.no_fuel", Colors::Danger, State::NoFuel),
                  StateBadge(view, "car_card.level_up", Colors::Good, State::CarLevelUpAvailable),
                  StateBadge(view, "car_card.tune_up", Colors::Accent, State::ModuleUpgradeAvailable),
                  StateBadge(view, "car_card.maxed", Colors::SoftCurrency, State::IsMaxed))
        .AlignX(Align::Start)
        .At(Anchor::BottomLeft, {Gap::Small, -Gap::Tiny});
}

Node CarPicture(CarThumbnailView& view) {
    // The mask needs both flags, since a car not owned carries just one of them and the lock
    // belongs on either.
    const Node lock = WhileAny(view, State::NotOwned | State::ReadyForUnlock, true,
                               Disc(Colors::Glass, 72.0f).Add(Icon("glyph/lock", 40.0f)).At(Anchor::Center));
    return Layers(Block(Color::White).FadingTo(Colors::Panel).Rounded(PanelRadius).Into(view.topBackground),
                  Artwork({}, {CardWidth - Gap::Large, PictureHeight - Gap::Medium}).Into(view.carIcon),
                  Icon({}, 40.0f).At(Anchor::TopLeft, {Gap::Small, -Gap::Small}).Into(view.category),
                  Icon({}, 44.0f).At(Anchor::TopRight, {-Gap::Small, -Gap::Small}).Into(view.tourImage), lock,
                  Badges(view))
        .Height(PictureHeight);
}

Node Blueprints(CarThumbnailView& view) {
    return Row(Gap::Tiny, Icon("icons/blueprint", 32.0f),
               ProgressBar(Colors::Accent, 16.0f).Grow().Into(view.blueprintsView.slider),
               Digits(TextSize::Caption).Into(view.blueprintsView.blueprintsLabel))
        .Named("Blueprints")
        .Into(view.blueprintsView.root);
}

Node Details(CarThumbnailView& view) {
    // A car not yet unlocked has no level of the player's to show: "Level 1" would read as owned.
    const Node level = WhileAny(view, State::NotOwned | State::ReadyForUnlock, false,
                                Caption().Wrapping(false).Tint(Colors::Muted).Into(view.carLevelLabel));
    const Node power = Row(Gap::Tiny, Icon("glyph/bolt", 32.0f).Tint(Colors::SoftCurrency),
                           Digits(TextSize::Heading).Into(view.powerRatingLabel));
    const Node trophies =
        Row(Gap::Tiny, Icon("icons/trophy", 32.0f), Digits(TextSize::Body).Into(view.trophies));
    return Column(Gap::Tiny, Heading().Wrapping(false).Into(view.carNameLabel),
                  Row(Gap::Small, level, Spacer(), power), Row(Gap::Small, trophies, Spacer()),
                  Blueprints(view))
        .Padding(Gap::Medium, Gap::Small);
}

}  // namespace

void CarThumbnailView::Setup(const ViewModel& model) {
    _viewModelCached = model;
    UpdateUI();
}

void CarThumbnailView::UpdateUI() {
    const ViewModel& model = _viewModelCached;
    for (const SceneObjectsPerStates& entry : sceneObjectsPerStates) {
        // Any shared bit is enough. The level label has states 12 and enable false: a car in state
        // 8 matches and the label is hidden, while an owned car in state 1 does not match and the
        // label is shown.
        const bool matches = (entry.states & model.carState) > 0;
        entry.sceneObject->SetActive(matches == entry.enable);
    }
    int badges = 0;
    // Has to follow the loop above, which switches on every badge that applies; this one only
    // switches off. In state 81 (Selected, ModuleUpgradeAvailable, IsMaxed) the first two badges
    // stay and the maxed one, third in the count, is hidden. Inactive badges are not counted,
    // because the test stops before the increment.
    for (const Ref<SceneObject>& badge : stateBadges) {
        if (badge->IsActive() && ++badges > MaxBadges) badge->SetActive(false);
    }
    topBackground->SetColor(model.carTierColor);
    cardBackground->SetColor(GetColorForState(model.carState));
    carNameLabel->SetText(model.name);

    // A maxed car, or one whose next step takes no blueprints, has none to count.
    blueprintsView.root->SetActive(model.nextLevelBlueprints >= 0);
    blueprintsView.blueprintsLabel->SetText(
        fmt::format("{}/{}", model.currentBlueprints, model.nextLevelBlueprints));
    // The -1 that stands for no blueprints is raised to 0, so the range cannot end below its
    // start.
    blueprintsView.slider->SetRange(0.0f, static_cast<float>(std::max(model.nextLevelBlueprints, 0)));
    blueprintsView.slider->SetValue(static_cast<float>(model.currentBlueprints));

    tourImage->SetSprite(model.tourIcon);
    powerRatingLabel->SetText(Utils::FormatNumber(model.powerRating));
    cardFadeGroup->SetAlpha(model.Has(State::NotOwned) && !model.Has(State::ReadyForUnlock) ? LockedAlpha
                                                                                            : 1.0f);
    carLevelLabel->SetText(LocalizedText("car_abstract.level", model.carLevel + 1));
    carIcon->SetSprite(model.carThumbnail);
    category->SetSprite(model.category);
    trophies->SetText(Utils::FormatNumber(model.carTrophies));
}

void CarThumbnailView::ThumbnailPressed() {
    // Calling an empty std::function throws, so a card without a listener ignores the press.
    if (ThumbnailPressedEvent) ThumbnailPressedEvent(_viewModelCached);
}

// Gives the same value that UpdateUI sets on the fade group, so the two conditions have to change
// together.
float CarThumbnailView::GetCardTransparency() const {
    if (_viewModelCached.Has(State::ReadyForUnlock)) return 1.0f;
    return _viewModelCached.Has(State::NotOwned) ? LockedAlpha : 1.0f;
}

// An owned car with no flag set has state 0, shares a bit with no entry and gets white. With
// Selected and NoFuel both set, state 3, the Selected entry is met first and gives the accent
// colour.
Color CarThumbnailView::GetColorForState(uint32_t state) const {
    for (const auto& [states, color] : cardBackgroundColorPerState) {
        if ((states & state) != 0) return color;
    }
    return Color::White;
}

void BuildCarThumbnailView(CarThumbnailView& view) {
    // The rim tells the card's state at a glance; the first matching entry wins.
    view.cardBackgroundColorPerState = {
        {State::Selected, Colors::Accent},
        {State::NoFuel, Colors::Danger},
        {State::ReadyForUnlock, Colors::Good},
        {State::CarLevelUpAvailable | State::ModuleUpgradeAvailable, Colors::Good.WithAlpha(0.6f)},
        {State::NotOwned, Colors::Raised},
        {State::IsMaxed, Colors::SoftCurrency.WithAlpha(0.6f)},
    };
    // The rim lies outside cardFadeGroup, so it keeps its full colour when the rest of a locked
    // car's card is dimmed to 0.5.
    Compose(view,
            Layers(Block(Colors::Panel).Rounded(PanelRadius),
                   Column(Gap::None, CarPicture(view), Details(view)).Opacity().Into(view.cardFadeGroup),
                   Node("Rim")
                       .With<UIShape>(BoxStyle{.cornerRadius = PanelRadius, .outline = RimThickness})
                       .Fill()
                       .Into(view.cardBackground))
                .Size(CardWidth, CardHeight)
                .OnClick(view, &CarThumbnailView::ThumbnailPressed));
}

}  // namespace velkor
