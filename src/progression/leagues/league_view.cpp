/*
 * Builds the league badge and the league-up banner as widget trees, then fills them with data. The
 * builders create the widgets and store references to them in the view, so a badge must be built
 * before its Setup or UpdateSubLeague runs, because both use those references unchecked. One
 * private builder serves both badge sizes, and the two public ones differ only in the numbers they
 * pass.
 */
#include "progression/leagues/league_view.h"

#include "foundation/text/formatting.h"

namespace velkor {

void LeagueView::Setup(std::string_view icon, std::string_view subLeague, bool glow, int trophies) {
    // The raw number is kept beside its formatted text, so MinTrophies can return it without
    // parsing the label. It also keeps -1 when the threshold is hidden.
    _minTrophies = trophies;
    _trophies->SetText(Utils::FormatNumber(trophies));
    // Only -1 hides the label. A threshold of 0 is a real value and is shown as a number.
    _trophies->Owner().SetActive(trophies != -1);
    _icon->SetSprite(icon);
    _subLeague->SetText(std::string(subLeague));
    _glow->Owner().SetActive(glow);
}

// Changes the numeral alone, leaving icon, glow and threshold as the last Setup set them.
void LeagueView::UpdateSubLeague(std::string_view subLeague) {
    _subLeague->SetText(std::string(subLeague));
}

namespace {

void BuildBadge(LeagueView& view, float side, float numeralSize) {
    using namespace theme;
    // Every measure scales with the side. The glow is 1.6 times as wide, so it spills past the
    // icon: a side of 64 gives about 102, while the layers are still sized at 64. The numeral is
    // shifted by 6% of the side, about 3.8 for 64 and 8.6 for 144.
    Compose(view, Column(Gap::None,
                         Layers(Glow(Colors::SoftCurrency, side * 1.6f).Into(view._glow),
                                Icon("", side).Into(view._icon),
                                Digits(numeralSize)
                                    .Tint(Colors::Ink)
                                    .Centered()
                                    .At(Anchor::Center, {0.0f, -side * 0.06f})
                                    .Into(view._subLeague))
                             .Size(side),
                         Digits(numeralSize).Centered().Into(view._trophies))
                      .Centered());
}

}  // namespace

void BuildLeagueView(LeagueView& view) {
    BuildBadge(view, 64.0f, 20.0f);
}

void BuildLargeLeagueView(LeagueView& view) {
    BuildBadge(view, 144.0f, theme::TextSize::Body);
}

void LeagueUpAnimationView::Setup(std::string_view title) {
    if (_title) _title->SetText(std::string(title));
}

void BuildLeagueUpAnimationView(LeagueUpAnimationView& view) {
    using namespace theme;
    Compose(view, Layers(Glow(Colors::SoftCurrency.WithAlpha(0.5f), 720.0f).At(Anchor::Center),
                         Row(Gap::Medium, Icon("glyph/military_tech", 96).Tint(Colors::SoftCurrency),
                             Column(Gap::None, Heading("trophy_road.league_up").Tint(Colors::SoftCurrency),
                                    Title().Wrapping(false).Into(view._title)))
                             .Padding(Gap::Large, Gap::Medium)
                             .Background(Colors::Panel)
                             .Outlined(Colors::SoftCurrency, 4.0f)
                             .Leaning())
                      .Entering({0.0f, -Gap::Margin}));
}

}  // namespace velkor
