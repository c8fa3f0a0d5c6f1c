/*
 * Builds the gallery screen from theme pieces and fills it from a model. The builders describe a
 * tree of nodes, and Into ties chosen nodes to the view's fields, so a view must be built before
 * its Setup uses those fields. GalleryView::Setup then counts up the money, spawns a row for each
 * driver and selects the first tab.
 */
#include "programs/sandbox/ui_sample/gallery_view.h"

#include "engine/canvas/ui_motions.h"
#include "foundation/text/formatting.h"
#include "ui/theme/theme.h"

namespace velkor::sample {
namespace {

using namespace theme;

constexpr float CountSeconds = 0.6f;

void BuildGalleryRowView(GalleryRowView& view) {
    Compose(view, Plate(Gap::Medium, Digits().Tint(Colors::Muted).Width(56).Into(view.rank),
                        CountryFlag().Into(view.flag), PlayerName().Grow().Into(view.name),
                        Icon("icons/trophy", 40), Digits(TextSize::Body).Into(view.trophies))
                      .Height(80)
                      .Into(view.plate));
}

// The value is copied into the lambda, which therefore does not depend on this call's arguments
// staying alive.
Node AtValue(Node slider, float value) {
    return slider.Configure<Slider>([value](Slider& built) { built.SetValue(value); });
}

// Lays the current value over the upgraded one with a clear colour, so the gain shows past its
// end: 0.7 and 0.8 leave a tenth in the Good colour, while 0.45 twice leaves nothing.
Node Stat(std::string key, float value, float upgraded) {
    return Column(Gap::Tiny, Caption(std::move(key)),
                  Layers(AtValue(ProgressBar(Colors::Good), upgraded),
                         AtValue(ProgressBar(Colors::Accent, 20, Color::Clear), value)));
}

// `charge` is the filled share of the ring, from 0 to 1; 0.7 covers seven tenths of the circle.
Node Ability(std::string icon, Color color, float charge) {
    return Disc(Colors::Glass, 120)
        .Outlined(Colors::Raised, 8)
        .Add(Ring(color, 120, 8).Filled(charge, FillDirection::Clockwise))
        .Add(Icon(std::move(icon), 64).Tint(color))
        .Clickable();
}

Node Header(GalleryView& view) {
    return Row(Gap::Medium, BackButton().OnClick(view.BackPressed), Title("sample.gallery"),
               Badge("general.new"), Spacer(), AmountPill("icons/coin").Into(view.coins),
               AmountPill("icons/gem").Into(view.gems));
}

Node Ranking(GalleryView& view) {
    // The numbers given to SelectTab are positions in view.tabs, so they must follow the order in
    // which the tabs are added. The handlers hold the view by reference, and it has to outlive the
    // buttons.
    return Column(Gap::Medium,
                  Row(Gap::None, Tab("sample.world", "glyph/public").Grow().Into(view.tabs).OnClick([&view] {
                      view.SelectTab(0);
                  }),
                      Tab("sample.friends", "glyph/group").Grow().Into(view.tabs).OnClick([&view] {
                          view.SelectTab(1);
                      })),
                  VerticalScroll(Column(Gap::Tiny).Padding({.right = Gap::Small}).Into(view.list)));
}

// Takes no view: everything here is fixed sample content that Setup does not touch.
Node Details() {
    return Panel(Gap::Medium,
                 Row(Gap::Large,
                     Column(Gap::Small, Stat("sample.top_speed", 0.7f, 0.8f),
                            Stat("sample.grip", 0.45f, 0.45f), Stat("sample.brakes", 0.55f, 0.7f))
                         .Grow(),
                     Ability("glyph/bolt", Colors::Accent, 0.7f),
                     Ability("glyph/local_fire_department", Colors::Action, 1.0f)),
                 Divider(), Body("sample.rich_text"),
                 Row(Gap::Medium, Icon("glyph/volume_up"), AtValue(ValueSlider(), 0.6f).Grow(),
                     SwitchFace(true), SwitchFace(false)),
                 InputBox("sample.name"), Spacer(),
                 Row(Gap::Small, SecondaryButton("general.cancel").Grow(),
                     AccentButton("sample.locked", "glyph/lock").Grow().Disabled()));
}

}  // namespace

void GalleryRowView::Setup(int place, const GalleryModel::Driver& driver) {
    plate->SetColor(driver.isPlayer ? Colors::Accent : Colors::Panel);
    rank->SetText(std::to_string(place));
    flag->SetSprite("flags/" + driver.country);
    // A name is free text that may hold markup characters, so it goes in literally, unlike the
    // other labels.
    name->SetLiteralText(driver.name);
    trophies->SetText(Utils::FormatNumber(driver.trophies));
    // The remaining lines darken the text for the player's accent plate. Nothing sets the colour
    // back, which is fine while GalleryView makes new rows for each Setup.
    if (!driver.isPlayer) return;
    for (const auto& label : {rank, name, trophies}) label->SetColor(Colors::Ink);
}

void GalleryView::Setup(const GalleryModel& model) {
    CountTo(*coins, 0, model.coins, CountSeconds, Utils::FormatNumber);
    CountTo(*gems, 0, model.gems, CountSeconds, Utils::FormatNumber);
    // Without this a second Setup would add its rows below the old ones.
    list->DestroyChildren();
    int rank = 0;
    // Places come from the order of the model, starting at 1; nothing is sorted here, so the
    // drivers must arrive ranked.
    for (const auto& driver : model.drivers) Spawn(*list, BuildGalleryRowView).Setup(++rank, driver);
    SelectTab(0);
}

void GalleryView::SelectTab(size_t index) {
    // Changes the highlight alone and leaves the list as it is. An index past the end deselects
    // all the tabs.
    for (size_t i = 0; i < tabs.size(); ++i) tabs[i]->SetSelected(i == index);
}

void BuildGalleryView(GalleryView& view) {
    Page(
        view,
        Column(Gap::Medium, Header(view),
               Row(Gap::Large, Ranking(view).Grow(6), Details().Grow(7)).AlignY(Align::Stretch).Grow(),
               Row(Gap::Small, Spacer(), AccentButton("sample.upgrade", "glyph/upgrade"),
                   PrimaryButton("sample.race", "glyph/sports_score").Width(400).OnClick(view.RacePressed))));
}

}  // namespace velkor::sample
