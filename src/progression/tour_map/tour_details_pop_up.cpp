/*
 * Shows one tour in a pop-up and lets the player page to its neighbours without opening another.
 * The controller resolves the tour and car ids, turns them into a model and hands that to the
 * view, which fills its labels and spawns one widget for each track and reward. Clicks travel back
 * as events from the view to the controller. Paging runs the same Setup again with the neighbour's
 * id and the same car, so whatever Setup fills must tolerate being filled repeatedly.
 */
#include "progression/tour_map/tour_details_pop_up.h"

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "progression/tour_map/tour_map_views.h"
#include "progression/tour_map/tour_models.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

/// Of a place's column: the winner's content fills it, and the others stand lower, as on a podium. Five
/// places side by side fill the list.
constexpr Vector2 PlaceSize{204.0f, 300.0f};

// Reads the current sizing first and replaces only its grow factor, so the rest of the vertical
// sizing survives. The share is clamped to 0..1, which keeps a bad table entry from producing a
// negative or oversized factor.
void SetHeightShare(UIRect& rect, float share) {
    Sizing sizing = rect.GetSizing(UIAxis::Vertical);
    sizing.grow = Clamp01(share);
    rect.SetSizing(UIAxis::Vertical, sizing);
}

void BuildTourDetailsRewardView(TourDetailsRewardView& row) {
    // The glow and the shadow are both built behind the icon; Setup shows one of them according to
    // the place. The name is held to the column's width less the padding on both sides, so a long
    // one cannot widen the column.
    const Node chest =
        Column(Gap::Tiny,
               Layers(Glow(Colors::SoftCurrency.WithAlpha(0.5f), 72).Into(row.chestGlow),
                      Disc(Colors::Ink.WithAlpha(0.4f), 56).Into(row.chestShadow),
                      Icon({}, 56).Into(row.chestIcon))
                   .Size(72),
               Caption().Centered().Width(PlaceSize.x - 2 * Gap::Small).Into(row.chestNameLabel))
            .AlignX(Align::Center)
            .Into(row.chestGroup);
    const Node currency = Row(Gap::Tiny, Icon({}, 48).Into(row.currencyIcon),
                              Digits(TextSize::Body).Into(row.currencyAmountLabel))
                              .Into(row.currencyGroup);
    const Node trophies =
        Row(Gap::Tiny, Icon("icons/trophy", 32), Digits(TextSize::Body).Into(row.bottomTrophyAmountLabel))
            .Into(row.bottomTrophyGroup);
    // The chest and the currency are layered in the same slot, and Setup activates whichever fits
    // the reward type. The last label is bound both as label and as group, so hiding the group
    // hides the label itself. The column is likewise bound twice: once for its background colour
    // and once for its height.
    const Node content =
        Column(Gap::Tiny, Heading().FontSize(TextSize::Body).Into(row.positionLabel),
               Layers(chest, currency).Grow(), trophies,
               Digits(TextSize::Body).Into(row.centerTrophyAmountLabel).Into(row.centerTrophyGroup))
            .AlignX(Align::Center)
            .Padding(Gap::Small)
            .Background(Colors::Raised, PanelRadius)
            .Into(row.rewardBg)
            .Into(row.contentPanelLayoutElement);
    // The empty area comes first, which pushes the content to the bottom of the fixed-size column.
    // Setup then divides the height between the two.
    Compose(row, Column(Gap::None, Area().Named("Empty").Into(row.emptyPanelLayoutElement), content)
                     .Size(PlaceSize.x, PlaceSize.y));
}

}  // namespace

void TourDetailsRewardView::Setup(const TourDetailsRewardModel& model) {
    positionLabel->SetText(model.position);
    rewardBg->SetColor(model.index == 0 ? firstPlaceBgColor : otherPlacesBgColor);
    // A reward that is neither a chest nor soft or hard currency leaves both groups hidden, and
    // only the position and the trophies remain. The sprite goes to both icons in either case,
    // since the inactive group does not show.
    chestGroup->SetActive(model.rewardType == RewardType::Chest);
    chestGlow->SetActive(model.index == 0);
    chestShadow->SetActive(model.index > 0);
    chestIcon->SetSprite(model.rewardSprite);
    chestNameLabel->SetText(model.rewardName);
    currencyGroup->SetActive(model.rewardType == RewardType::Soft || model.rewardType == RewardType::Hard);
    currencyIcon->SetSprite(model.rewardSprite);
    currencyAmountLabel->SetText(model.rewardAmount);
    bottomTrophyGroup->SetActive(true);
    centerTrophyGroup->SetActive(false);
    // Both trophy labels get the same text and colour although only the bottom one is active, so
    // switching groups needs no further filling.
    for (Label* label : {&*centerTrophyAmountLabel, &*bottomTrophyAmountLabel}) {
        label->SetText(model.earnedTrophies);
        label->SetColor(model.tintTrophies ? negativeTrophyColor : positiveTrophyColor);
    }
    // This must come before the subtraction below: on an empty table, size() - 1 would wrap round
    // to a huge unsigned index.
    if (contentPanelSizePercentage.empty()) return;
    const size_t last = contentPanelSizePercentage.size() - 1;
    // The index is clamped at both ends before the lookup. With the five default shares, index 1
    // reads 0.92, index 7 falls back to the last entry, 0.76, and a negative index reads the
    // winner's 1.0.
    const float share =
        contentPanelSizePercentage[std::min(static_cast<size_t>(std::max(model.index, 0)), last)];
    // The two shares add up to 1. Second place gives 0.08 to the empty part and 0.92 to the
    // content; the winner leaves the empty part 0.
    SetHeightShare(*emptyPanelLayoutElement, 1.0f - share);
    SetHeightShare(*contentPanelLayoutElement, share);
}

void TourDetailsPopUpView::Setup(const TourDetailsPopUpModel& model) {
    currentTourGroup->SetActive(model.isCurrentTour);
    tourInfoLabel->SetText(model.tourInfoTitle);
    tourNameLabel->SetText(model.tourName);
    trophyAmountLabel->SetText(model.trophiesText);
    fuelAmountLabel->SetText(model.fuelAmountText);
    tourBadge->SetSprite(model.tourIcon);
    previousTourButton->SetActive(model.displayPreviousTourButton);
    nextTourButton->SetActive(model.displayNextTourButton);
    // The pop-up is reused when paging, so the track list returns to its start instead of keeping
    // the previous tour's scroll position.
    trackItemsScrollRect->SetOffset(0.0f);
    // The old rows go before new ones are spawned; otherwise each step to a neighbouring tour
    // would append its rows to those already there.
    trackItemsPanel->DestroyChildren();
    rewardItemsPanel->DestroyChildren();
    for (const TourDetailsTrackModel& track : model.tracks)
        Spawn(*trackItemsPanel, BuildTourDetailsTrackView).Setup(track);
    for (const TourDetailsRewardModel& reward : model.rewards)
        Spawn(*rewardItemsPanel, BuildTourDetailsRewardView).Setup(reward);
}

// The click handlers capture the view by reference, so the buttons must not outlive it. They only
// raise the view's events; what a click does is decided by the controller.
void BuildTourDetailsPopUpView(TourDetailsPopUpView& view) {
    const Node header = Row(
        Gap::Medium,
        IconButton("glyph/chevron_left")
            .OnClick([&view] { view.PreviousTourClicked(); })
            .Into(view.previousTourButton),
        Icon({}, 112).Into(view.tourBadge),
        Column(Gap::Tiny, Title().Into(view.tourInfoLabel),
               Heading().Tint(Colors::Muted).Into(view.tourNameLabel),
               Pill(Gap::Tiny, Caption("tour_map.current_tour").Tint(Colors::Good))
                   .AlignSelf(Align::Start)
                   .Into(view.currentTourGroup))
            .Grow(),
        Column(Gap::Tiny,
               Pill(Gap::Tiny, Icon("icons/trophy", 32), Digits(TextSize::Body).Into(view.trophyAmountLabel)),
               Pill(Gap::Tiny, Icon("glyph/local_gas_station", 32),
                    Digits(TextSize::Body).Into(view.fuelAmountLabel))),
        IconButton("glyph/chevron_right")
            .OnClick([&view] { view.NextTourClicked(); })
            .Into(view.nextTourButton));
    // Both lists are 1100 wide. Five reward columns take 5 x 204 = 1020 of that, leaving 80 for
    // the four gaps between them.
    PopUp(
        view,
        Column(Gap::Medium, header,
               HorizontalScroll(Row(Gap::Small).Into(view.trackItemsPanel))
                   .Height(316)
                   .Width(1100)
                   .Into(view.trackItemsScrollRect),
               HorizontalScroll(Row(Gap::Small).Into(view.rewardItemsPanel)).Height(PlaceSize.y).Width(1100)),
        CloseButton().OnClick([&view] { view.CloseClicked(); }));
}

auto ViewControllerFactory::CreateTourDetailsPopUpController(UniqueId tourId, UniqueId carId) const
    -> Made<TourDetailsPopUpController> {
    auto controller = std::make_shared<TourDetailsPopUpController>(_uiContext);
    controller->Setup(_gameContext, tourId, carId);
    return controller;
}

// Serves both the first opening and every step to another tour. The tour and car are stored before
// the model is built because the model reads them from the fields. The tour id must belong to a
// configured tour, since it is dereferenced at once; the car may be absent.
void TourDetailsPopUpController::Setup(GameContext& gameContext, UniqueId tourId, UniqueId carId) {
    _gameContext = &gameContext;
    _currentTour = gameContext.configDatabase->Tours()[tourId];
    _currentCar = gameContext.privateProfile->inventory.GetItem<CarItem>(carId);
    _view->Setup(GetTourDetailsPopUpModel());
}

// The text is taken from the tour's data and config, while the current-tour mark depends on the
// car: it is set only if the profile places that car in this very tour, compared by id. The
// rewards are requested without a row limit, unlike in the map's smaller pop-up.
TourDetailsPopUpModel TourDetailsPopUpController::GetTourDetailsPopUpModel() const {
    const TourData& tour = *_currentTour;
    // Without a car there is no tour of its own.
    const bool current =
        _currentCar && _gameContext->privateProfile->GetCarTour(_currentCar->Data()->id)->id == tour.id;
    return {.tourInfoTitle = LocalizedText("tour_details.tour_information", tour.Title()),
            .tourName = tour.Title(),
            .tourIcon = tour.icon,
            .trophiesText = Utils::FormatNumber(tour.config->minTrophiesToEnter),
            .fuelAmountText = std::to_string(tour.config->serviceFee),
            .isCurrentTour = current,
            .tracks = TourTrackModels(*_gameContext, tour),
            .rewards = TourRewardModels(*_gameContext, tour)};
}

void TourDetailsPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnCloseClicked.Subscribe([this] { CloseClicked(); });
    _subscriptions += _view->OnNextTourClicked.Subscribe([this] { NextTourClicked(); });
    _subscriptions += _view->OnPreviousTourClicked.Subscribe([this] { PreviousTourClicked(); });
}

void TourDetailsPopUpController::CloseClicked() {
    _gameContext->menuAudioPlayer->MainClick();
    _uiContext.popUpManager->Back();
}

void TourDetailsPopUpController::NextTourClicked() {
    _gameContext->menuAudioPlayer->MainClick();
    // At the last tour there is no next one, so the click sounds and the content stays. Without a
    // car a default id is passed on, which keeps the pop-up in its carless state after the step.
    if (const auto next = _currentTour->NextTour())
        Setup(*_gameContext, next->id, _currentCar ? _currentCar->Data()->id : UniqueId());
}

void TourDetailsPopUpController::PreviousTourClicked() {
    _gameContext->menuAudioPlayer->MainClick();
    // Mirrors the step forward: before the first tour there is nothing to show, and the car is
    // carried over in the same way.
    if (const auto previous = _currentTour->PreviousTour())
        Setup(*_gameContext, previous->id, _currentCar ? _currentCar->Data()->id : UniqueId());
}

}  // namespace velkor
