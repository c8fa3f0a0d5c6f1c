/*
 * Lays out the roster as a scrolling row of tier groups, each a grid of cards under a label.
 * Models go down from view to group to card through Setup; presses come back up as car ids through
 * the card's listener, the group's event and the view's event. Groups and cards are pooled: Setup
 * adds what is short, refills the rest in place and deactivates the surplus, so a pool can hold
 * hidden objects and lookups have to check for activity.
 */
#include "screens/garage/car_selection_view.h"

#include <fmt/format.h>

namespace velkor {
namespace {

using namespace theme;

constexpr Vector2 CardCell{312.0f, 392.0f};

/// The place of a car still to come, which evens out a tier with an odd number of cars.
class ComingSoonTile final : public UIComponent {};

void BuildComingSoon(ComingSoonTile& tile) {
    Compose(tile, Column(Gap::Small, Icon("glyph/hourglass_empty", 72.0f).Tint(Colors::Muted),
                         Heading("car_selection.coming_soon").Tint(Colors::Muted).Centered())
                      .Centered()
                      .AlignY(Align::Center)
                      .Size(CardCell.x, CardCell.y)
                      .Background(Colors::Panel.WithAlpha(0.6f))
                      .Outlined(Colors::Raised, 4.0f));
}

}  // namespace

void CarSelectionTierGroupView::Setup(const ViewModel& model) {
    for (size_t j = 0; j < model.cars.size(); ++j) {
        // The pool grows only when j reaches its end: after a model of 3 cars, one of 5 spawns 2
        // cards and one of 2 spawns none.
        if (j == _cachedThumbnailViews.size())
            _cachedThumbnailViews.emplace_back(Spawn(*cardsRoot, BuildCarThumbnailView));
        CarThumbnailView& card = *_cachedThumbnailViews[j];
        card.Owner().SetActive(true);
        card.Setup(model.cars[j]);
        card.SetClickListener(
            [this](const CarThumbnailView::ViewModel& pressed) { ThumbnailPressed(pressed); });
        _tierSeparatorBackground->SetColor(model.cars[j].carTierColor);
    }
    for (size_t j = model.cars.size(); j < _cachedThumbnailViews.size(); ++j)
        _cachedThumbnailViews[j]->Owner().SetActive(false);
    _tierSeparatorLabel->SetText(model.tierLabel);

    const bool odd = model.cars.size() % 2 == 1;
    if (odd && !_comingSoonCached) _comingSoonCached = Spawn(*cardsRoot, BuildComingSoon).Owner();
    // Once spawned, the tile is kept and toggled. Cards spawned after it would follow it in the
    // grid, so each Setup moves it to the end again.
    if (_comingSoonCached) {
        _comingSoonCached->SetActive(odd);
        _comingSoonCached->SetSiblingIndex(_comingSoonCached->Parent()->Children().size());
    }
}

CarThumbnailView* CarSelectionTierGroupView::GetSelectedOrNull() const {
    for (const auto& card : _cachedThumbnailViews) {
        // A hidden card keeps the flags of its last model, so the flag alone could report a car
        // that this group no longer shows.
        if (card->Owner().IsActive() && card->HasSelectedStateFlag()) return card.Get();
    }
    return nullptr;
}

void CarSelectionView::Setup(const CarSelectionModel& model) {
    size_t index = 0;
    for (const auto& [tier, cars] : model.CarsByTier) {
        if (index == _groups.size()) {
            // Subscribed only when the group is spawned; doing so on each Setup would forward one
            // press several times.
            auto& group = Spawn(*_scrollContent, BuildCarSelectionTierGroupView);
            _groupEvents +=
                group.OnThumbnailPressed.Subscribe([this](UniqueId id) { OnThumbnailPressed(id); });
            _groups.emplace_back(group);
        }
        _groups[index]->Owner().SetActive(true);
        // Tiers count from 0 and labels from 1, so tier 0 reads "T1".
        _groups[index]->Setup({cars, fmt::format("T{}", tier + 1)});
        ++index;
    }
    for (; index < _groups.size(); ++index) _groups[index]->Owner().SetActive(false);
    // Present rebuilds the layout as well, so a Setup while the view is inactive can leave it to
    // that.
    if (Owner().IsActiveInHierarchy()) _scrollContent->RebuildLayout();
}

void CarSelectionView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    _scrollContent->RebuildLayout();
}

CarThumbnailView* CarSelectionView::GetSelectedCarThumbnailView() const {
    CarThumbnailView* found = nullptr;
    for (const auto& group : _groups) {
        if (!group->Owner().IsActive()) continue;
        if (CarThumbnailView* selected = group->GetSelectedOrNull()) found = selected;
    }
    return found;
}

void BuildCarSelectionTierGroupView(CarSelectionTierGroupView& view) {
    const Node separator =
        Row(Gap::Small,
            Block(Colors::Accent).Rounded(4.0f).Size(Gap::Tiny, 56.0f).Into(view._tierSeparatorBackground),
            Title().Into(view._tierSeparatorLabel));
    Compose(view, Column(Gap::Small, separator, Grid(2, CardCell, Gap::Medium).Into(view.cardsRoot)));
}

void BuildCarSelectionView(CarSelectionView& view) {
    Node header = Row(Gap::Medium, Title("car_selection.title"));
    Page(view, Column(Gap::Medium, header.Padding({.top = TopBarRoom}),
                      HorizontalScroll(Row(Gap::Large)
                                           .AlignY(Align::Start)
                                           .Padding({.bottom = Gap::Small})
                                           .Into(view._scrollContent))
                          .Grow()));
}

}  // namespace velkor
