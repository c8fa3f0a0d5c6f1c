/*
 * Turns a car and the game's configuration into a flat model, and shows that model on a card.
 * CreateModel reads everything the card needs, so the view never touches the car itself.
 * BuildCarMakerView lays out the nodes and fills the view's references, and must therefore run
 * before Setup, which writes through them. Setup sets both sides of each badge, so a view can be
 * given another car at any time.
 */
#include "screens/cars/car_maker_view.h"

#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"

namespace velkor {

CarMakerModel CarMakerModelFactory::CreateModel(CarMakerModelType type, const GameContext& gameContext,
                                                const CarItem& car) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    const CarData& data = *car.Data();
    CarMakerModel model{
        .carName = data.Title(),
        .carLevel = car.GetCurrentLevel(CarPartIdentifier::master),
        .carOwned = car.Owned(),
        .carPower = database.GetCarPartsData().GetPower(car.CurrentAttributes()),
        .carBrand = data.maker.icon,
        .carCategoryIcon = database.GetCarCategory().GetCategoryIcon(data.config->category),
        .carCategoryLabel = CarCategory::GetCategoryLocalization(data.config->category),
        .tierColor = database.ColorPerTier().GetColorForTier(data.config->tier),
    };
    // The type decides which badges may appear; a flag that a case leaves alone keeps its default
    // of false.
    switch (type) {
        case CarMakerModelType::Regular:
            // Only the soft currency's id is passed along with the wallet, so this check names no
            // other currency.
            model.levelUpAvailable = car.CanLevelUp(gameContext.privateProfile->userWallet,
                                                    std::array{database.SoftCurrencyData()->id});
            // A regular card needs the maxed flag as well, so it runs on into the matchmaking
            // case, which sets nothing else.
            [[fallthrough]];
        case CarMakerModelType::Matchmaking: model.isMaxed = car.IsTotallyMaxed(); break;
        // The prompt exists to offer the unlocking, so the badge is on without asking the wallet.
        case CarMakerModelType::NewCarUnlockedPrompt: model.levelUpAvailable = true; break;
    }
    return model;
}

void CarMakerView::Setup(const CarMakerModel& model) {
    carName->SetText(model.carName);
    // Levels count from 0 in the model and from 1 on screen: level 0 reads as 1. A car not owned
    // shows words in place of a number.
    carLevel->SetText(model.carOwned ? LocalizedText("car_info.level", model.carLevel + 1)
                                     : LocalizedText("car_info.not_available"));
    carPower->SetText(Utils::FormatNumber(model.carPower));
    carCategoryLabel->SetText(model.carCategoryLabel);
    carBrand->SetSprite(model.carBrand);
    carCategoryIcon->SetSprite(model.carCategoryIcon);
    tuneUp->SetActive(model.tuneUpAvailable);
    // This is the parent of the two labels set below, so neither is seen while it is off,
    // whichever of them is active.
    levelUp->SetActive(model.levelUpAvailable);
    // The first level of a car not owned is its unlocking, and the car list calls it so.
    levelUpOwned->SetActive(model.carOwned);
    levelUpUnlock->SetActive(!model.carOwned);
    maxed->SetActive(model.isMaxed);
    // The list holds the power digits and the upright strip at the card's left edge, both added by
    // BuildCarMakerView.
    for (const auto& graphic : tierBackground) graphic->SetColor(model.tierColor);
}

void BuildCarMakerView(CarMakerView& view) {
    using namespace theme;
    const Node details =
        Row(Gap::Small, Icon({}, 40.0f).Into(view.carCategoryIcon),
            Body().Wrapping(false).Into(view.carCategoryLabel), Disc(Colors::Muted, Gap::Tiny),
            Body().Named("Level").Wrapping(false).Into(view.carLevel));
    // The digits are stored twice: as carPower for their text, and in tierBackground so that Setup
    // tints them with the tier's colour.
    const Node power =
        Column(Gap::None, Digits(TextSize::Title).Centered().Into(view.carPower).Into(view.tierBackground),
               Caption("car_info.power").Wrapping(false).UpperCase().Centered());
    // The two level-up labels share one place in Layers, which works because Setup activates
    // exactly one of them.
    const Node badges = Row(Gap::Tiny, Badge("car_info.tune_up", Colors::Accent).Into(view.tuneUp),
                            Layers(Badge("car_info.level_up", Colors::Good).Into(view.levelUpOwned),
                                   Badge("car_card.ready", Colors::Good).Into(view.levelUpUnlock))
                                .Into(view.levelUp),
                            Badge("car_info.maxed", Colors::SoftCurrency).Into(view.maxed))
                            .At(Anchor::TopRight, {-Gap::Medium, 20.0f});
    // The customization button starts hidden and Setup leaves it so; its click only raises the
    // view's event, for the screen to handle.
    Compose(view, Row(Gap::Medium,
                      Block(Colors::Accent).Rounded(4.0f).Size(Gap::Tiny, 112.0f).Into(view.tierBackground),
                      Icon({}, 96.0f).Into(view.carBrand),
                      Column(Gap::None, Title().Into(view.carName), details), power,
                      IconButton("glyph/format_paint")
                          .OnClick(view.OnCustomizationButtonClicked)
                          .Into(view.customizationButton)
                          .Hidden(),
                      badges)
                      .Padding(Gap::Large, Gap::Medium)
                      .Background(Colors::Panel));
}

}  // namespace velkor
