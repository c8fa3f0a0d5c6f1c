
/*
 * Builds two pages of widgets filled with sample data and hands them out as a table of templates.
 * A sample pairs a widget's builder with a function that fills the widget, and the page builders
 * arrange such samples in rows and columns. Cars, kits and tracks come from the built-in
 * configuration, while states such as selected or locked are set by hand, so that they can be seen
 * side by side.
 */
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "ui/templates/ui_templates.h"
#include "ui/widgets/cars/car_upgrade_kit_view.h"
#include "ui/widgets/cars/list_items.h"
#include "ui/widgets/cars/panel_car_abstract.h"
#include "ui/widgets/controls/double_slider.h"
#include "ui/widgets/controls/tab_button_view.h"
#include "ui/widgets/controls/toggle_vs_players.h"
#include "ui/widgets/effects/background_fader.h"
#include "ui/widgets/effects/custom_gradient_effect.h"
#include "ui/widgets/effects/gradient_effect.h"
#include "ui/widgets/effects/set_up_highlight_animation.h"
#include "ui/widgets/effects/ui_border.h"
#include "ui/widgets/labels/cyclic_lettering.h"
#include "ui/widgets/layout/self_sizing_layouts.h"
#include "ui/widgets/layout/snap_scroll.h"

namespace velkor {
namespace {

using namespace theme;

/// A page of samples of widgets, which have no screen to themselves.
class WidgetSheet final : public UIComponent {};

// `type_identity_t` keeps `show` out of template deduction, so T comes from `build` alone. This
// lets callers pass a lambda, which would not match `std::function<void(T&)>` in deduction.
template <class T>
Node Sample(void (*build)(T&), std::type_identity_t<std::function<void(T&)>> show) {
    return Widget(build).template Configure<T>(std::move(show));
}

// The index must lie within the built-in list of cars; Miniatures goes up to 3, so it needs at
// least four.
std::shared_ptr<CarItem> SampleCar(int index) {
    const auto database = ConfigDatabase::BuiltIn();
    return std::make_shared<CarItem>(database->Cars()[index], nullptr, nullptr, nullptr, StockPartLevels(),
                                     *database->GetGameData().config);
}

Node Miniatures() {
    Node row = Row(Gap::Medium);
    for (int i = 0; i < 4; ++i) {
        const auto car = SampleCar(i);
        // Each car shows a different state: 0 is selected, 1 can be upgraded, 2 is new, and 3 is
        // locked, as `i < 3` fails for it.
        car->isNewAndFirstTime = i == 2;
        row.Add(Sample(BuildCarItemMiniatureView, [=](auto& view) {
            view.Setup({.carItem = car, .isSelected = i == 0, .canUpgrade = i == 1, .isUnlocked = i < 3});
        }));
    }
    return row;
}

Node Kits() {
    Node row = Row(Gap::Large);
    for (int i = 0; i < std::ssize(GetModulePartIdentifiers()); ++i) {
        UpgradeKitData kit;
        // Rarity and module go up together while the category repeats after three: an index of 4
        // gives rarity 4 and category 4 % 3 = 1.
        kit.rarity = Rarity{i};
        kit.category = CarCategories{i % 3};
        kit.module = GetModulePartIdentifiers()[i];
        const CarUpgradeKitViewModel sprites = ConfigDatabase::BuiltIn()->GetUpgradeKitConfig(kit);
        row.Add(Sample(BuildCarUpgradeKitView, [sprites](auto& view) { view.Setup(sprites); }));
    }
    return row;
}

void ShowPanelSample(PanelCarAbstract& panel) {
    const auto item = SampleCar(1);
    const CarData& car = *item->Data();
    // Only the title and the icon come from the car. The other figures are fixed, and `canUpgrade`
    // is passed in rather than worked out from the cards and the cost.
    panel.Setup(
        {.title = car.Title(),
         .thumbSprite = car.icon,
         .normalisedDifficulty = 0.7f,
         .weight = Utils::FormatNumber(1180) + " kg",
         .levelLabel = LocalizedText("car_info.level", 3)},
        {.currentLevelCardAmount = 26, .nextLevelCardAmount = 40, .upgradeCost = 2500, .canUpgrade = true});
}

void BuildCarWidgets(WidgetSheet& sheet) {
    const Node list =
        Column(Gap::Small,
               Sample(BuildSelectCarItem,
                      [](auto& item) {
                          item.Setup(*SampleCar(1));
                          item.SetSelected(true);
                      }),
               Sample(BuildLevelItem, [](auto& item) { item.Setup(ConfigDatabase::BuiltIn()->Tracks()[0]); }),
               Sample(BuildToggleVsPlayers, [](auto& toggle) { toggle.SetTo(4); }).AlignSelf(Align::Start));
    Page(sheet, Column(Gap::Margin, Miniatures(), Kits(),
                       Row(Gap::Margin, Sample(BuildPanelCarAbstract, ShowPanelSample), list))
                    .At(Anchor::Center));
}

Node Carousel() {
    return Node("Carousel").Height(280.0f).Do([](UIRect& rect) {
        auto& scroll = rect.Owner().AddComponent<SnapScroll>();
        // With the default scaler, neighbours at rest are 440 from the middle, the width of a
        // picture. That is beyond the threshold of 300, so they shrink to 0.8.
        scroll.scaler = SnapScroll::GfxScaler();
        // The viewport is the carousel's own rectangle, and `std::ref` passes that very object on
        // instead of a copy. At a width of 1192, a picture of 440 gets (1192 - 440) / 2 = 376 of
        // padding at each end.
        Node row = Node("Row").With<AutoPaddingHorizontalLayout>(std::ref(rect), Gap::None);
        for (const auto& track : ConfigDatabase::BuiltIn()->Tracks()) {
            const Node picture = Sample(BuildBackgroundFader,
                                        [track](auto& fader) { fader.SetupImage(track->thumbnail, false); });
            // The area is what the row lays out, and the picture is its child. SnapScroll scales
            // that child, so the places in the row stay 440 wide while the pictures grow and
            // shrink.
            row.Add(Area(Node(picture).Fill()).Size(440.0f, 280.0f));
        }
        // The row is filled before it becomes the content, because SnapScroll goes through the
        // content's children once, at its start, to make them tappable.
        scroll.SetContent(row.Build(rect));
    });
}

void BuildEffectWidgets(WidgetSheet& sheet) {
    const auto tab = [](const char* key, bool selected) {
        return TabButton(key).Configure<TabButtonView>(
            [selected](TabButtonView& view) { view.Setup({selected}); });
    };
    const auto swatch = [](Color color) { return Block(color).Rounded(PanelRadius).Size(280.0f, 160.0f); };
    const Node effects = Row(Gap::Medium,
                             swatch(Color::White)
                                 .With<GradientEffect>(Corners<Color>{Colors::Accent, Colors::Good,
                                                                      Colors::HardCurrency, Colors::Action}),
                             swatch(Color::White)
                                 .With<CustomGradientEffect>(CustomGradientEffect::Type::Horizontal,
                                                             Colors::Accent, Colors::Panel),
                             swatch(Colors::Action)
                                 .With<SetUpHighlightAnimation>(HighlightStyle{
                                     .direction = {1.0f, 0.3f}, .width = 0.3f, .cicleTime = 2.0f}),
                             Node("Border")
                                 .With<UIBorder>(BorderStyle{PanelRadius, 6, 6.0f})
                                 .Tint(Colors::Accent)
                                 .Size(280.0f, 160.0f));
    const Node marquee = Widget(BuildCyclicLettering)
                             .Width(1192.0f)
                             .Configure<CyclicLettering>([](CyclicLettering& lettering) {
                                 lettering.SetMessage(LocalizedText("pending_chest.title") + " · ");
                                 lettering.SetupAnimation();
                             });
    Page(sheet,
         Column(
             Gap::Margin, Row(Gap::Tiny, tab("cars.category_drift", true), tab("cars.category_track", false)),
             Carousel(), effects,
             DoubleBar(0.3f).Configure<DoubleSlider>([](DoubleSlider& bar) { bar.SetValue(0.65f); }), marquee)
             .Width(1192.0f)
             .At(Anchor::Center));
}

}  // namespace

// The builders have internal linkage, so code elsewhere can reach a page only through its row
// here.
TemplateTable WidgetTemplates() {
    return {
        TemplateRow(BuildCarWidgets, nullptr, "CarWidgets"),
        TemplateRow(BuildEffectWidgets, nullptr, "EffectWidgets"),
    };
}

}  // namespace velkor
