/*
 * Shows a player's public profile in a pop-up. Init runs Setup, which puts up the spinner and
 * starts LoadProfile; once the reply is there, the cars in it are rebuilt as CarItems, the
 * statistics are worked out from them and from the reply, and the view is set up a second time
 * with the full model. Later changes to the flag, picture or name come from the private profile's
 * events and touch only their own widgets. A flag shared between Dismiss and the coroutine keeps a
 * late reply from reaching a closed view.
 */
#include "screens/home/profile_pop_up.h"

#include <algorithm>
#include <array>

#include "art/pictures/catalogue_pictures.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/flag_selection_pop_up.h"
#include "screens/home/profile_image_selection_pop_up.h"
#include "screens/popups/change_name_pop_up.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr float MetresPerSecondToMph = 2.23694f;
constexpr float MetresPerSecondToKmh = 3.6f;
// The count is {0} and the percentage, already turned into text, is {1}; the percent sign after it
// is literal. 3 wins in 12 races read as 3, then (25%) in the smaller size.
constexpr std::string_view ShareFormat = "{0} <size=36>({1}%)</size>";

struct PositionStats {
    int races = 0;
    int wins = 0;
    int podiums = 0;
    // Finishing place counted from 1; it stays 0 where no race was counted.
    float averagePosition = 0.0f;
    float maxSpeed = 0.0f;  ///< m/s
};

PositionStats GetPosStats(const PublicProfileResponse::PublicProfile& profile) {
    std::array<int, ProfilePopUpController::Positions> counts{};
    PositionStats stats;
    for (const auto& [car, carStats] : profile.stats.carsStats) {
        // A car's list may be shorter or longer than the array here; the smaller size keeps the
        // index inside both, and places beyond the array are not counted.
        const size_t known = std::min(carStats.racePosCount.size(), counts.size());
        for (size_t i = 0; i < known; ++i) counts[i] += carStats.racePosCount[i];
        stats.maxSpeed = std::max(stats.maxSpeed, carStats.maxSpeed);
    }
    for (const int count : counts) stats.races += count;
    // Leaves before the division by the number of races. The result is a fresh one, so the top
    // speed gathered above is not passed on either.
    if (stats.races == 0) return {};
    stats.wins = counts[0];
    stats.podiums = counts[0] + counts[1] + counts[2];
    for (size_t p = 0; p < counts.size(); ++p)
        stats.averagePosition +=
            static_cast<float>(counts[p]) / static_cast<float>(stats.races) * static_cast<float>(p + 1);
    return stats;
}

// Without races the share is 0 percent, which avoids a division by zero. The percentage is rounded
// to a whole number, so 1 of 3 gives 33. Because of fmt::runtime the format string is checked when
// it is used and not when it is compiled: a mistake in ShareFormat shows up only as an exception.
std::string Share(int part, int races) {
    const float percent = races > 0 ? static_cast<float>(part) / static_cast<float>(races) * 100.0f : 0.0f;
    return fmt::format(fmt::runtime(ShareFormat), part, fmt::format("{:.0f}", percent));
}

std::vector<ProfileStatItem::ProfileStatItemModel> GetStats(
    const PublicProfileResponse::PublicProfile& profile, bool isMilesPerHour) {
    const PositionStats stats = GetPosStats(profile);
    const auto& maxTrophies = profile.playerTrophies.maxTrophies;
    // The order is fixed by the title keys: the value at index i gets the title
    // profile_stats.stat{i + 1}_title, so the races belong to stat1 and the best lap to stat8.
    // Moving or inserting a value without changing the texts puts titles over the wrong numbers.
    // An absent trophy maximum leaves its value blank, and a best lap of 0 or less shows the empty
    // time. A lap of 83450 is passed on as 83.45 seconds.
    const std::array<std::string, 8> values = {
        Utils::FormatNumber(stats.races), Utils::FormatDecimal(stats.averagePosition, 2),
        Share(stats.podiums, stats.races), std::to_string(profile.stats.winStreak.max),
        Share(stats.wins, stats.races), TopSpeedText(stats.maxSpeed, isMilesPerHour),
        maxTrophies ? Utils::FormatNumber(*maxTrophies) : "",
        // Kept in milliseconds, shown as the race clock shows a lap.
        profile.stats.bestLap > 0 ? Utils::FormatRaceTime(static_cast<float>(profile.stats.bestLap) / 1000.0f)
                                  : Utils::FormatEmptyTime()};
    std::vector<ProfileStatItem::ProfileStatItemModel> models;
    for (size_t i = 0; i < values.size(); ++i)
        models.push_back({LocalizedText(fmt::format("profile_stats.stat{}_title", i + 1)), values[i]});
    return models;
}

// Shared by the favourite and the best car, which differ only in the statistic handed in. The car
// must have its data, and the data its config, since both are dereferenced here.
ProfileCarItem::ProfileCarItemModel CarModel(const ConfigDatabase& database, const CarItem& car,
                                             ProfileStatItem::ProfileStatItemModel stat) {
    const CarData& data = *car.Data();
    return {.StatModel = std::move(stat),
            // The car as its owner dressed it, as every other card shows it.
            .CarIcon = CarPicture(car),
            .TierColor = database.ColorPerTier().GetColorForTier(data.config->tier),
            .CarCategory = database.GetCarCategory().GetCategoryIcon(data.config->category),
            .CarName = data.Title()};
}

// Null when the player has no such car, so callers have to check the result.
std::shared_ptr<const CarItem> FindCar(const std::vector<std::shared_ptr<const CarItem>>& cars, UniqueId id) {
    const auto found = std::ranges::find_if(cars, [id](const auto& car) { return car->Data()->id == id; });
    return found == cars.end() ? nullptr : *found;
}

std::optional<ProfileCarItem::ProfileCarItemModel> GetFavoriteCar(
    const ConfigDatabase& database, const PublicProfileResponse::PublicProfile& profile,
    const std::vector<std::shared_ptr<const CarItem>>& cars) {
    // The next line dereferences the first entry of the catalogue, so an empty catalogue has to be
    // ruled out before it.
    if (database.Cars().Count() == 0) return std::nullopt;
    // Where no car has a counted race, the catalogue's first car stands in with a count of 0, and
    // is shown only if it is among the player's cars.
    UniqueId favourite = (*database.Cars().begin())->id;
    int most = 0;
    for (const auto& [id, stats] : profile.stats.carsStats) {
        int races = 0;
        // The same limit as in GetPosStats, so that the races given for this car are counted like
        // those in the total.
        for (size_t i = 0; i < std::min<size_t>(stats.racePosCount.size(), ProfilePopUpController::Positions);
             ++i)
            races += stats.racePosCount[i];
        // Strictly more, so on a tie the car met first stays: with 5, 9 and 9 races the second is
        // taken.
        if (races > most) {
            most = races;
            favourite = id;
        }
    }
    // There is no second choice: if the most raced car is not among the player's cars, the result
    // is empty even when another raced car is.
    const auto car = FindCar(cars, favourite);
    if (!car) return std::nullopt;
    return CarModel(database, *car,
                    {LocalizedText("profile_stats.stat_favorite_car_title"),
                     LocalizedText("profile_stats.stat_favorite_car_value", most)});
}

std::optional<ProfileCarItem::ProfileCarItemModel> GetBestCar(
    const ConfigDatabase& database, const std::vector<std::shared_ptr<const CarItem>>& cars) {
    std::shared_ptr<const CarItem> best;
    int power = 0;
    for (const auto& car : cars) {
        const int carPower = database.GetCarPartsData().GetPower(car->CurrentAttributes());
        // The first car is taken whatever its power, so a player with cars always gets a best one.
        // After that only a higher power wins: of 310, 420 and 420 the second is kept. As
        // RebuildCars follows the catalogue, a tie goes to the car listed earlier there.
        if (!best || carPower > power) {
            best = car;
            power = carPower;
        }
    }
    if (!best) return std::nullopt;
    return CarModel(database, *best,
                    {LocalizedText("profile_stats.stat_best_car_title"), Utils::FormatNumber(power)});
}

// Walks the catalogue and looks each car up in the reply, not the other way round. The result is
// therefore in catalogue order, a car that the catalogue does not know is left out, and of several
// reply entries with the same id only the first is used.
std::vector<std::shared_ptr<const CarItem>> RebuildCars(const ConfigDatabase& database,
                                                        const PublicProfileResponse::PublicProfile& profile) {
    std::vector<std::shared_ptr<const CarItem>> cars;
    for (const auto& data : database.Cars()) {
        const auto reply =
            std::ranges::find_if(profile.cars, [&](const auto& car) { return car.carId == data->id; });
        if (reply == profile.cars.end()) continue;
        // A pattern, decal or paint missing from the reply is looked up under the empty id, so a
        // car without one takes the same path as a car with one.
        auto car = std::make_shared<CarItem>(
            data, database.Patterns().Get(reply->activePattern.value_or(UniqueId::Empty)),
            database.Decals().Get(reply->activeDecal.value_or(UniqueId::Empty)),
            database.Paints().Get(reply->activePaint.value_or(UniqueId::Empty)), reply->parts,
            *database.GetGameData().config);
        // The reply is taken as the list of owned cars: being in it is enough to count as owned,
        // once.
        car->SetAmount(1);
        car->SetOwned(true);
        car->SetIsNew(reply->isNew);
        car->maxServiceTime = reply->service.fulfillsAt;
        cars.push_back(std::move(car));
    }
    return cars;
}

}  // namespace

// Rounds to a whole number after both factors. If the multiplier were 1, 50 m/s would read 112 mph
// or 180 km/h.
std::string TopSpeedText(float metresPerSecond, bool isMilesPerHour) {
    const float speed = metresPerSecond * Constants::UISpeedMultiplier *
                        (isMilesPerHour ? MetresPerSecondToMph : MetresPerSecondToKmh);
    return fmt::format("{:.0f} <size=36>{}</size>", speed, isMilesPerHour ? "mph" : "km/h");
}

void ProfileStatItem::Setup(const ProfileStatItemModel& model) {
    _statTitle->SetText(model.Title);
    _stat->SetText(model.Stat);
}

void BuildProfileStatItem(ProfileStatItem& item) {
    using namespace theme;
    Compose(item, Card(Gap::Tiny, Caption().Tint(Colors::Muted).Wrapping(false).Into(item._statTitle),
                       Digits(TextSize::Heading).Wrapping(false).Into(item._stat))
                      .Padding(Gap::Small));
}

// Sets the owner active in both cases, so an item hidden by one model comes back with the next
// that has a car.
void ProfileCarItem::Setup(const std::optional<ProfileCarItemModel>& model) {
    Owner().SetActive(model.has_value());
    if (!model) return;
    _statItem->Setup(model->StatModel);
    _carIcon->SetSprite(model->CarIcon);
    _carTierBg->SetColor(model->TierColor);
    _carName->SetText(model->CarName);
    _carCategoryIcon->SetSprite(model->CarCategory);
}

void BuildProfileCarItem(ProfileCarItem& item) {
    using namespace theme;
    Compose(item,
            Card(Gap::Tiny, Widget(BuildProfileStatItem).Into(item._statItem),
                 Layers(Block(Colors::Raised).Rounded(PanelRadius).Into(item._carTierBg),
                        Artwork("", {280.0f, 120.0f}).Into(item._carIcon),
                        Icon("", 40).At(Anchor::TopLeft, {Gap::Tiny, -Gap::Tiny}).Into(item._carCategoryIcon))
                     .Size(296.0f, 136.0f),
                 Heading().Wrapping(false).Centered().Into(item._carName))
                .Width(328.0f));
}

void ProfileMaxLeagueItem::Setup(const ProfileMaxLeagueItemModel& model) {
    _statItem->Setup(model.StatModel);
    _leagueView->Setup(model.LeagueIcon, model.SubLeague, false, -1);
}

void BuildProfileMaxLeagueItem(ProfileMaxLeagueItem& item) {
    using namespace theme;
    Compose(item, Card(Gap::Tiny, Widget(BuildProfileStatItem).Into(item._statItem),
                       Widget(BuildLargeLeagueView).Into(item._leagueView))
                      .Width(328.0f));
}

void MatchHistoryEntryItem::Setup(const ProfilePopUpModel::RaceHistoryEntry& entry) {
    // Keeps a copy because OnClick later hands this entry to the handler stored in it, when the
    // caller's own entry may be gone.
    model = entry;
    trackBackground->SetSprite(entry.TrackBackground);
    carImage->SetSprite(entry.CarThumb);
    trackImage->SetSprite(entry.TrackThumb);
    trackLabel->SetText(entry.TrackName);
    lapsLabel->SetText(std::to_string(entry.Laps));
    positionLabel->SetText(fmt::format("<size=50%>#</size>{}", entry.Position));
}

void BuildMatchHistoryEntryItem(MatchHistoryEntryItem& item) {
    using namespace theme;
    Compose(item,
            Layers(Artwork("", {320.0f, 120.0f}, Picture::Mode::Cover).Into(item.trackBackground),
                   Row(Gap::Small, Digits(TextSize::Title).Into(item.positionLabel),
                       Artwork("", {120.0f, 64.0f}).Into(item.carImage), Icon("", 48).Into(item.trackImage),
                       Column(Gap::None, Caption().Into(item.trackLabel), Caption().Into(item.lapsLabel)))
                       .Padding(Gap::Small))
                .OnClick(item, &MatchHistoryEntryItem::OnClick));
}

// Runs first with an unloaded model, which only swaps the panels for the spinner, and again with
// the loaded one. The early return leaves the widgets as they were, since the other fields of an
// unloaded model hold nothing to show.
void ProfilePopUpView::Setup(const ProfilePopUpModel& model) {
    _loading->SetActive(!model.Loaded);
    _profilePanel->SetActive(model.Loaded);
    _statsPanel->SetActive(model.Loaded);
    if (!model.Loaded) return;
    _name->SetLiteralText(model.Name);
    _trophies->SetText(Utils::FormatNumber(model.Trophies));
    FlagChanged(model.Flag, model.CountryName);
    _profileImage->SetSprite(model.ProfileImage);
    // The items of an earlier model have to go first, or each loaded model would add its
    // statistics below the old ones.
    _statsGridRect->DestroyChildren();
    for (const auto& stat : model.Stats) theme::Spawn(*_statsGridRect, BuildProfileStatItem).Setup(stat);
    // On somebody else's profile the name, flag and picture stay visible, but cannot be pressed
    // and lose their edit glyph.
    for (const auto& button : _editButtons) button->SetInteractable(model.CanEdit);
    for (const auto& icon : _editIcons) icon->SetActive(model.CanEdit);
    _favoriteCar->Setup(model.FavoriteCarStat);
    _bestCar->Setup(model.BestCarStat);
    _maxLeagueItem->Setup(model.MaxLeagueStat);
}

// Used for the whole model and for a single change alike, so picture and label are replaced
// together.
void ProfilePopUpView::FlagChanged(std::string_view flag, std::string_view countryName) {
    _flag->SetSprite(flag);
    _countryName->SetText(countryName);
}

void BuildProfilePopUpView(ProfilePopUpView& view) {
    using namespace theme;
    // Wraps a node in a button with an edit glyph and collects both in the view's lists, which
    // Setup goes through to allow or bar editing. A new editable part built through this helper
    // needs no further code there.
    const auto editable = [&view](Node node, void (ProfilePopUpView::*click)()) {
        return Row(Gap::Tiny, std::move(node),
                   Icon("glyph/edit", 32).Tint(Colors::Accent).Into(view._editIcons))
            .OnClick(view, click)
            .Into(view._editButtons);
    };
    const Node header =
        Row(Gap::Medium,
            editable(Layers(Disc(Colors::Raised, 144.0f), Icon("", 128).Into(view._profileImage)),
                     &ProfilePopUpView::ProfileImageClicked)
                .Named("ProfileImage"),
            Column(
                Gap::Tiny,
                editable(PlayerName(TextSize::Title).MaxWidth(640.0f).Into(view._name),
                         &ProfilePopUpView::NameClicked)
                    .Named("Name"),
                editable(Row(Gap::Tiny, CountryFlag(56).Into(view._flag), Heading().Into(view._countryName)),
                         &ProfilePopUpView::FlagClicked)
                    .Named("Flag"))
                .AlignX(Align::Start),
            Spacer(),
            Pill(Gap::Small, Icon("icons/trophy", 48), Digits(TextSize::Title).Into(view._trophies)))
            .Into(view._profilePanel);
    const Node stats = Column(Gap::Medium, Grid(4, {300.0f, 104.0f}, Gap::Small).Into(view._statsGridRect),
                              Row(Gap::Medium, Widget(BuildProfileCarItem).Into(view._favoriteCar),
                                  Widget(BuildProfileCarItem).Into(view._bestCar),
                                  Widget(BuildProfileMaxLeagueItem).Into(view._maxLeagueItem))
                                  .Centered())
                           .Into(view._statsPanel);
    // The header, the statistics and the spinner share one column. Setup keeps either the first
    // two active or the last, so they are not seen together.
    PopUp(view,
          Column(Gap::Medium, header, stats, Layers(Spinner()).Size(1248.0f, 520.0f).Into(view._loading))
              .Width(1248.0f),
          CloseButton().OnClick(view, &ProfilePopUpView::Closed));
}

auto ViewControllerFactory::CreateProfilePopUp(UniqueId id) const -> Made<ProfilePopUpController> {
    return Make<ProfilePopUpController>(id);
}

// Only stores its arguments. LoadProfile calls shared_from_this, which throws while no shared
// pointer owns the controller, so loading cannot start from here.
ProfilePopUpController::ProfilePopUpController(GameContext& gameContext, UIContext& uiContext, UniqueId id)
    : AViewController(uiContext), _gameContext(gameContext), _id(id) {}

void ProfilePopUpController::Init() {
    Setup(_gameContext, _id);
}

// The id and the unit are set before LoadProfile, which reads both. The context parameter is
// unused; the one given to the constructor stays in force.
void ProfilePopUpController::Setup(GameContext&, UniqueId id) {
    _id = id;
    _isMilesPerHour = Utils::CountryUsesMilesPerHour();
    _view->Setup({.Loaded = false});
    LoadProfile();
}

void ProfilePopUpController::Dismiss() {
    AViewController::Dismiss();
    // Writes through the pointer that the waiting coroutine also holds, so the coroutine sees it
    // on resuming. The pointer is null if no load was ever started.
    if (_cancellationTokenSource) *_cancellationTokenSource = true;
}

Task<> ProfilePopUpController::LoadProfile() {
    // The coroutine keeps its own share of the flag, so it can still read it if the controller is
    // destroyed during the wait.
    auto cancelled = _cancellationTokenSource = std::make_shared<bool>(false);
    // Weak, so that a slow request does not keep a closed pop-up alive.
    const std::weak_ptr<IViewController> weak = shared_from_this();
    const auto reply = co_await _gameContext.Metagame()->profile.PublicProfile(_id);
    // Taken before any member is used after the wait. While self is held the controller cannot be
    // destroyed, so _gameContext and _view stay valid to the end of the function; if it is null,
    // the check below leaves without touching them.
    const auto self = weak.lock();
    if (reply.error || *cancelled || !self) co_return;
    const auto cars = RebuildCars(*_gameContext.configDatabase, reply.record.profile);
    _view->Setup(GetModelFromPublicProfileResponse(_gameContext, reply.record, cars, _isMilesPerHour));
}

ProfilePopUpModel ProfilePopUpController::GetModelFromPublicProfileResponse(
    const GameContext& gameContext, const PublicProfileResponse& response,
    const std::vector<std::shared_ptr<const CarItem>>& cars, bool isMilesPerHour) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    const auto& profile = response.profile;
    const auto flag = database.GetFlag(profile.flagId);
    const auto image = database.GetProfileImage(profile.profileImageId);
    int trophies = 0;
    // The figure in the header is the sum of the current trophies of all cars: 120, 80 and 50 give
    // 250. The league further down does not use this sum.
    for (const auto& [car, entry] : profile.playerTrophies.trophiesPerCar) trophies += entry.currentTrophies;
    // Editing is allowed only where the profile's public id is that of the local player. A flag or
    // picture id that the database does not know yields an empty name and no failure.
    ProfilePopUpModel model{.Loaded = true,
                            .CanEdit = profile.publicId == gameContext.privateProfile->publicId,
                            .Name = profile.playerName,
                            .Flag = flag ? flag->sprite : "",
                            .CountryName = flag ? FlagLabel(*flag) : "",
                            .ProfileImage = image ? image->sprite : "",
                            .Trophies = trophies,
                            .Stats = GetStats(profile, isMilesPerHour),
                            .FavoriteCarStat = GetFavoriteCar(database, profile, cars),
                            .BestCarStat = GetBestCar(database, cars)};
    // Goes by maxTrophies and not by the current sum, with an absent maximum counted as 0. If no
    // league is found the texts of MaxLeagueStat stay empty; unlike the car items, this one has no
    // hidden state.
    if (const auto league =
            database.GetLeagueDataForTrophies(profile.playerTrophies.maxTrophies.value_or(0))) {
        model.MaxLeagueStat = {{LocalizedText("profile_stats.stat_max_league_title"),
                                fmt::format("{} {}", league->Title(), league->SubLeague())},
                               league->icon,
                               league->SubLeague()};
    }
    return model;
}

// The three locals are references, so the [&] lambdas refer to the manager, the factory and the
// audio player themselves and stay valid after this function returns. A local held by value and
// captured this way would dangle.
void ProfilePopUpController::RegisterViewEvents() {
    PopUpManager& popUps = *_uiContext.popUpManager;
    const ViewControllerFactory& factory = *_gameContext.factory;
    IMenuAudioPlayer& audio = *_gameContext.menuAudioPlayer;
    _subscriptions += _view->OnFlagClicked.Subscribe([&] {
        popUps.ShowPopUp(factory.CreateFlagSelectionPopUp());
        audio.MainClick();
    });
    _subscriptions += _view->OnProfileImageClicked.Subscribe([&] {
        popUps.ShowPopUp(factory.CreateProfileImageSelectionPopUp());
        audio.MainClick();
    });
    _subscriptions += _view->OnNameClicked.Subscribe([&] {
        popUps.ShowPopUp(factory.CreateChangeNamePopUp(false));
        audio.MainClick();
    });
    _subscriptions += _view->OnClosed.Subscribe([this] {
        _gameContext.menuAudioPlayer->MainBack();
        ClosePopUp();
    });
    // The opened pop-ups are not asked for a result. This one listens to the private profile, so a
    // change shows here whichever screen made it.
    const PrivateProfile& profile = *_gameContext.privateProfile;
    _subscriptions += profile.OnFlagIdChanged.Subscribe([this](UniqueId id) { OnFlagIdChanged(id); });
    _subscriptions += profile.OnProfileImageIdChanged.Subscribe([this](UniqueId id) {
        if (const auto image = _gameContext.configDatabase->ProfileImages().Get(id))
            _view->ProfileImageChanged(image->sprite);
    });
    _subscriptions +=
        profile.OnNameChanged.Subscribe([this](const std::string& name) { _view->NameChanged(name); });
}

// An id without a flag in the database leaves the present flag and label in place, as the picture
// handler above does for an unknown picture.
void ProfilePopUpController::OnFlagIdChanged(UniqueId id) {
    if (const auto flag = _gameContext.configDatabase->GetFlag(id))
        _view->FlagChanged(flag->sprite, FlagLabel(*flag));
}

}  // namespace velkor
