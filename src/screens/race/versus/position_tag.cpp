/*
 * Builds one row of the standings and keeps its own parts up to date: the colours of its side, the
 * signal bars and the finisher's stripe. Texts and icons are filled in by `ARaceTag`, which calls
 * back into `ShowSide` for the colours. `BuildPositionTag` must have run first, as the other
 * methods use the parts it creates.
 */
#include "screens/race/versus/position_tag.h"

#include "screens/race/hud_kit.h"
#include "ui/theme/theme.h"

namespace velkor {

namespace {

using namespace theme;

constexpr std::array BarColors{Colors::Danger, Colors::Action, Colors::SoftCurrency, Colors::Good};
constexpr Color ColorEmpty = Colors::Muted.WithAlpha(0.35f);
constexpr Color RegularBgColor = Colors::Glass;
constexpr Vector2 RowSize{hud::StandingsWidth, 48.0f};

void BuildLatencyIcon(LatencyIcon& icon) {
    Node bars = Row(2.0f).AlignY(Align::End).Padding(4.0f).Background(Colors::Ink.WithAlpha(0.85f), 4.0f);
    // Shortest first: `Setup` lights the bars by this order.
    for (const float height : {5.0f, 10.0f, 15.0f, 20.0f})
        bars.Add(Block(ColorEmpty).Size(4, height).Into(icon.bars));
    Compose(icon, bars);
}

Node PassingIcon(Ref<Picture>& icon) {
    return Disc(Colors::Glass, RowSize.y).Add(Icon({}, 40).Into(icon)).Entering({-24, 0}).Hidden();
}

}  // namespace

// The class picks both the number of bars and their one shared colour: a value of 1 lights the
// first two in `Colors::Action` and leaves the others faint. It also indexes `BarColors`, so it
// must stay below 4.
void LatencyIcon::Setup(LatencyClass state) {
    const auto lit = static_cast<size_t>(state);
    for (size_t bar = 0; bar < bars.size(); ++bar)
        bars[bar]->SetColor(bar <= lit ? BarColors[lit] : ColorEmpty);
}

void PositionTag::Clear() {
    ARaceTag::Clear();
    TakeFlag(false);
}

void PositionTag::TakeFlag(bool enable) {
    // Without this, repeating `TakeFlag(true)` after `StopTakeFlagAnimation` would set the halted
    // stripe scrolling again.
    if (takeFlagStripe->Owner().IsActive() == enable) return;
    takeFlagStripe->SetVisible(enable);
    if (enable) stripeScroller->Animate();
}

void PositionTag::ShowSide(bool isOpponent) {
    background->SetColor(isOpponent ? RegularBgColor : Colors::Accent);
    position->SetColor(isOpponent ? Colors::Muted : Colors::Ink);
    name->SetColor(isOpponent ? Colors::Text : Colors::Ink);
}

void BuildPositionTag(PositionTag& tag) {
    const Node stripe = Node("Stripe")
                            .With<ChequeredStripe>()
                            .Tint(Colors::Text.WithAlpha(0.55f))
                            .Fill({.left = RowSize.x * 0.55f, .right = 10})
                            .Into(tag.takeFlagStripe)
                            .With<RawImageTileOffsetAnimation>()
                            .Into(tag.stripeScroller)
                            .Hidden();
    Compose(tag, Plate(12.0f, stripe, Digits(TextSize::Body).Width(24).Centered().Into(tag.position),
                       CountryFlag(36).Into(tag.flag), PlayerName(26).Grow().Into(tag.name),
                       Widget(BuildLatencyIcon).Into(tag.latencyIcon),
                       Row(Gap::Tiny, PassingIcon(tag.emoji), PassingIcon(tag.ability))
                           .At(Anchor::Right, {Gap::Tiny, 0})
                           .Pivot(Anchor::Left))
                     .Padding(20, 0)
                     .Size(RowSize.x, RowSize.y)
                     .Into(tag.background));
    // Has to wait until the tree above has filled in both references.
    tag.stripeScroller->SetRawImage(*tag.takeFlagStripe);
    // Gives the bars a state to show before the first measurement arrives.
    tag.UpdateLatency(LatencyClass::Medium);
}

}  // namespace velkor
