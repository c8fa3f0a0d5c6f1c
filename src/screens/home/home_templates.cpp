/*
 * Fills the home family's views with sample content, so that their layouts can be looked at
 * without a live player. HomeTemplates is the way in: its rows pair a Build function with a Show
 * function that hands the built view a model. Names, icons and flags come largely from one shared
 * Sample, and the numbers are mostly written by hand to bring out particular states, such as a
 * full reward bar, a loading profile or a car not yet owned.
 */
#include "data/cars/car_category.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "progression/leagues/league_top_item.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/flag_selection_pop_up.h"
#include "screens/home/home_view.h"
#include "screens/home/leaderboards_view.h"
#include "screens/home/match_reward_animation.h"
#include "screens/home/profile_image_selection_pop_up.h"
#include "screens/home/profile_pop_up.h"
#include "screens/home/refuel_pop_up.h"
#include "screens/home/time_ranking.h"
#include "screens/home/top_bar_view.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

/// The catalogue, and the standard player of the offline replies.
struct Sample {
    // Must stay above profile: members are initialised in the order they are declared, and the
    // profile is built from this database.
    std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    PrivateProfile profile{FromJsonText<ProfileResponse>(OfflineMetagameClient::StandardReplies().at(
                                                             "metagame.playerHandler.authenticate"))
                               .profile,
                           database};
};

const Sample& TheSample() {
    // Built on the first call and kept until the program ends, so views may hold pointers into its
    // tables. All samples read the same player and catalogue.
    static const Sample sample;
    return sample;
}

// At 23 characters, it shows how name labels cope with little room.
constexpr const char* LongName = "Maximiliana_Wolkenstein";

void ShowTopBar(TopBarView& view) {
    // The size_t index picks by position, here the fifth league, so the catalogue must hold at
    // least five.
    const auto& league = *TheSample().database->Leagues()[size_t{4}];
    view.Setup({.Trophies = 1240,
                .SoftCurrency = 128450,
                .HardCurrency = 3200,
                .ProfileSprite = "icons/avatar_3",
                .PlayerName = LongName,
                .ShowBackButton = false,
                .LeagueIcon = league.icon,
                .SubLeague = league.SubLeague(),
                .NextRewardRatio = 0.65f});
}

void ShowTopBarWithReward(TopBarView& view) {
    // Filling the view twice shows that a second Setup fully replaces the first: 1240 trophies
    // must give way to 355, and the settings button to the lobby one.
    ShowTopBar(view);
    // The tags in the name show how the label treats markup in player names, and the ratio of 1.0
    // fills the bar to go with the waiting reward.
    view.Setup({.Trophies = 355,
                .SoftCurrency = 9000,
                .HardCurrency = 45,
                .ProfileSprite = "icons/avatar_7",
                .PlayerName = "<b>Okoro</b>",
                .ShowBackButton = true,
                .ShowLobbyInsteadOfSettings = true,
                .RewardAvailableOnTrophyRoad = true,
                .LeagueIcon = "icons/league_silver",
                .SubLeague = "II",
                .NextRewardRatio = 1.0f});
}

void ShowBottomBar(BottomBarView& view) {
    // Turns on the service fee, the upgrade badge and the daily deals tip together, so that all
    // three can be seen at once.
    view.Setup(
        {.ServiceFee = 1, .HasUpgradeAvailable = true, .UpgradeLabel = "3", .ShowNewDailyDealsTip = true});
}

void ShowHome(HomeView& view) {
    const Sample& sample = TheSample();
    const auto car = sample.profile.ActiveCar();
    const CarData& data = *car->Data();
    // The tour is read below without a test, so the sample player's active car must have one.
    const auto tour = sample.profile.GetActiveCarTour();
    // The offer ends 26 * 3600 + 125 = 93725 seconds from now, which is 1 day, 2 hours, 2 minutes
    // and 5 seconds, so the countdown covers more than a day. The bank holds 140 of 300, past the
    // 100 needed to open it but not full. The bar's 0.4 is worked out by hand from 120/300, so the
    // two must be changed together.
    view.Setup(
        {.CarMakerViewModel = {.carName = data.Title(),
                               .carLevel = 2,
                               .carOwned = true,
                               .carPower = 1284,
                               .carBrand = data.maker.icon,
                               .carCategoryIcon = "icons/category_track",
                               .carCategoryLabel = CarCategory::GetCategoryLocalization(CarCategories::Track),
                               .tierColor = theme::Colors::HardCurrency,
                               .levelUpAvailable = true},
         .OfferNotificationViewModel = {.Display = true,
                                        .SpriteCar = data.icon,
                                        .ExpiresAt =
                                            Service<WallClock>().UtcNow().AddSeconds(26 * 3600 + 125)},
         .PiggyBankModel =
             PiggyBankModel{
                 .Level = 1, .XpCurrent = 140, .XpMinToOpen = 100, .XpTotal = 300, .Collectable = true},
         .ServiceViewModel = {.display = true, .car = car},
         .TourInfoModel = {.display = true,
                           .trophiesText = "120/300",
                           .tourIcon = tour->icon,
                           .tourTitle = tour->Title(),
                           .displayProgressBar = true,
                           .barProgress = 0.4f}});
}

void ShowRefuel(NoFuelPopUpView& view) {
    // The texts go through the localizer, so the layout can be checked in each language; only the
    // cost and its icon are fixed.
    view.Setup({.Msg = LocalizedText("fuel.refuel_confirmation"),
                .Yes = LocalizedText("general.confirm"),
                .No = LocalizedText("general.cancel"),
                .Title = LocalizedText("fuel.refuel"),
                .Cost = 12,
                .CostIcon = "icons/gem",
                .FullTank = LocalizedText("fuel.full_tank")});
}

void ShowProfile(ProfilePopUpView& view) {
    const Sample& sample = TheSample();
    const auto car = sample.profile.ActiveCar();
    const CarData& data = *car->Data();
    // The fourth league by position; its title, icon and sub-league all feed the best league entry
    // below.
    const auto& league = *sample.database->Leagues()[size_t{3}];
    // Holds the plain stats; the car and league stats have fields of their own in the model.
    std::vector<ProfileStatItem::ProfileStatItemModel> stats;
    // Written as the profile writes them, in the language's own marks.
    const std::string values[] = {Utils::FormatNumber(184), Utils::FormatDecimal(3.42, 2),
                                  "96 <size=36>(52%)</size>", "7", "41 <size=36>(22%)</size>",
                                  // 231 km/h, in the device's unit as the profile shows it.
                                  TopSpeedText(42.8f, Utils::CountryUsesMilesPerHour()),
                                  Utils::FormatNumber(1560), Utils::FormatRaceTime(52.318f)};
    // Titles are numbered from 1 and values from 0, so stat1_title goes with values[0], the 184.
    // The percentages are shares of that number: 96 / 184 is about 52% and 41 / 184 about 22%. A
    // ninth stat needs both a value and a higher loop limit.
    for (int i = 0; i < 8; ++i)
        stats.push_back({LocalizedText(fmt::format("profile_stats.stat{}_title", i + 1)), values[i]});
    const ProfileCarItem::ProfileCarItemModel carModel{
        .StatModel = {LocalizedText("profile_stats.stat_favorite_car_title"),
                      LocalizedText("profile_stats.stat_favorite_car_value", 112)},
        .CarIcon = data.icon,
        .TierColor = theme::Colors::HardCurrency,
        .CarCategory = "icons/category_track",
        .CarName = data.Title()};
    // A copy, so the favourite and the best car show the same car and differ only in the stat
    // line.
    auto best = carModel;
    best.StatModel = {LocalizedText("profile_stats.stat_best_car_title"), Utils::FormatNumber(1284)};
    // Picked once and kept, so that the sprite and the country name belong to the same flag.
    const auto flag = sample.database->RandomFlag();
    view.Setup({.Loaded = true,
                .CanEdit = true,
                .Name = LongName,
                .Flag = flag->sprite,
                .CountryName = FlagLabel(*flag),
                .ProfileImage = "icons/avatar_5",
                .Trophies = 1240,
                .Stats = stats,
                .FavoriteCarStat = carModel,
                .BestCarStat = best,
                .MaxLeagueStat = {{LocalizedText("profile_stats.stat_max_league_title"),
                                   fmt::format("{} {}", league.Title(), league.SubLeague())},
                                  league.icon,
                                  league.SubLeague()}});
}

void ShowProfileLoading(ProfilePopUpView& view) {
    // The other fields keep their defaults, as they would before a profile has arrived.
    view.Setup({.Loaded = false});
}

void ShowFlags(FlagSelectionPopUpView& view) {
    const Sample& sample = TheSample();
    // Passes the address of the shared table, which outlives the view, and the id of the player's
    // current flag.
    view.Setup({&sample.database->Flags(), sample.profile.FlagId()});
}

void ShowPictures(ProfileImageSelectionPopUpView& view) {
    const Sample& sample = TheSample();
    // Works like ShowFlags, with the picture table and the player's current picture.
    view.Setup({&sample.database->ProfileImages(), sample.profile.ProfileImageId()});
}

// Makes one leaderboard row whose content follows from its position, so that rows differ but come
// out the same on each run. Position 1 gives 3000 - 90 = 2910 trophies, power 1500 - 17 = 1483 and
// the time 1:11.037; position 9 gives 2190, 1347 and 1:19.333.
LeaderboardItemModel SampleRow(LeaderboardType type, int position, std::string name, bool self = false) {
    const Sample& sample = TheSample();
    // The remainder keeps the index inside the table, so a position beyond the number of flags
    // starts again from the front. The table must not be empty.
    const auto flag =
        sample.database->Flags()[static_cast<size_t>(position) % sample.database->Flags().Count()];
    // Uses the same formula as TrophyAmount below, so that the league icon fits the trophies
    // shown; change both together.
    const auto league = sample.database->GetLeagueDataForTrophies(3000 - position * 90);
    const auto& car =
        *sample.database->Cars()[static_cast<size_t>(position) % sample.database->Cars().Count()];
    // The avatars run from 2 for position 1 up to 12 for position 11, and position 12 goes back to
    // 1.
    return {.LeaderboardType = type,
            .Display = true,
            .IsSelfPlayer = self,
            .Position = position,
            .PositionText = std::to_string(position),
            .PlayerImage = fmt::format("icons/avatar_{}", position % 12 + 1),
            .Flag = flag->sprite,
            .PlayerName = std::move(name),
            .CarIcon = car.icon,
            .CarCategoryIcon = "icons/category_drift",
            .CarName = car.Title(),
            .CarPower = Utils::FormatNumber(1500 - position * 17),
            .LeagueIcon = league->icon,
            .SubLeagueString = league->SubLeague(),
            .TrophyAmount = Utils::FormatNumber(3000 - position * 90),
            .Time = fmt::format("1:{:02}.{:03}", 10 + position, position * 37 % 1000)};
}

void ShowBoard(LeaderboardsView& view, LeaderboardType type) {
    // Nine names for the nine rows below, from two letters to 23 and with one accented letter, to
    // try the name column at different widths.
    const char* names[] = {"Mira",  "Okoro",  LongName,        "Lind", "Sato",
                           "Reyes", "Dubois", "Haraldsdóttir", "Ng"};
    LeaderboardsViewModel model{.IsLoading = false, .LeaderboardType = type};
    // The global button is selected on each board, next to the one button that matches the type.
    model.GlobalButtonModel.isSelected = true;
    model.LeaguesButtonModel.IsSelected = type == LeaderboardType::Leagues;
    model.CarsButtonModel.IsSelected = type == LeaderboardType::Cars;
    model.TracksButtonModel.IsSelected = type == LeaderboardType::Tracks;
    // The list is optional, and emplace puts an empty one in place before the rows are added.
    auto& rows = model.LeaderboardsItems.emplace();
    for (int i = 0; i < 9; ++i) rows.push_back(SampleRow(type, i + 1, names[i]));
    // The player's own row stands apart from the nine and is marked as such. It shows a percentage
    // in place of a rank, so both the flag and the text are changed after SampleRow has filled
    // them.
    auto own = SampleRow(type, 240, "Rosa Vega", true);
    own.IsLeaderboardPosition = false;
    own.PositionText = "15%";
    model.LeaderboardExternalItem = own;
    const Sample& sample = TheSample();
    if (type == LeaderboardType::Tracks) {
        for (const auto& track : sample.database->Tracks())
            model.LeaderboardTrackItems.push_back({.IsSelected = model.LeaderboardTrackItems.empty(),
                                                   .TrackId = track->id,
                                                   .TrackName = LocalizedText(track->trackTitle),
                                                   .TrackImage = track->thumbnail,
                                                   .HasAsphalt = track->hasAsphalt,
                                                   .HasMud = track->hasMud});
    }
    if (type == LeaderboardType::Cars) {
        // Goes through all cars of the inventory, owned or not, so that blocked entries appear
        // too; the active car is the selected one.
        for (const auto& car : sample.profile.inventory.GetAllCars())
            model.LeaderboardCarSelectionItems.push_back(
                {.IsSelected = car->Data()->id == sample.profile.activeCarId,
                 .IsBlocked = !car->Owned(),
                 .CarId = car->Data()->id,
                 .CarName = car->Data()->Title(),
                 .CarImage = car->Data()->icon});
    }
    view.Setup(model);
}

void ShowTimeRanking(TimeRankingView& view) {
    const Sample& sample = TheSample();
    const ConfigDatabase& database = *sample.database;
    // The tables go in before SetInfo, whose rows name tracks, cars and flags only by id.
    view.Setup({&database.Tracks(), &database.Cars(), &database.Flags()});
    RankList<TrophyRankingResponse::RankMember> trophies;
    const char* names[] = {"Mira", "Okoro", LongName, "Lind", "Sato", "Reyes"};
    // Trophies fall by 150 a row, from 3200 at rank 1 to 2450 at rank 6. The catalogue must hold
    // at least six flags, as each row takes the one at its own index.
    for (int i = 0; i < 6; ++i)
        trophies.members.push_back({.name = names[i],
                                    .position = i + 1,
                                    .trophies = 3200 - i * 150,
                                    .flag = database.Flags()[static_cast<size_t>(i)]->id});
    // The asking player is kept outside the member list, so a rank such as 412 can be shown below
    // the top six.
    trophies.requestor = TrophyRankingResponse::RankMember{
        .name = "Rosa Vega", .isRequestor = true, .position = 412, .trophies = 640};
    TimeRankingView::TimeRankings times;
    for (const auto& track : database.Tracks()) {
        // The first use of a track id creates its empty list, so each track in the catalogue ends
        // up with an entry.
        auto& list = times[track->id];
        // Uses the first four names, all with the first car in the catalogue. Times grow by 1.3
        // seconds a row, 83.456, 84.756, 86.056 and 87.356, while the car level falls from 5 to 2.
        for (int i = 0; i < 4; ++i)
            list.members.push_back({.name = names[i],
                                    .position = i + 1,
                                    .car = database.Cars()[size_t{0}]->id,
                                    .carLevel = 5 - i,
                                    .time = 83.456f + static_cast<float>(i) * 1.3f});
    }
    view.SetInfo(times, trophies);
}

}  // namespace

TemplateTable HomeTemplates() {
    // A row carries a name of its own where its builder has already been used further up, so that
    // the variants can be told apart. The match reward animation has no fill function and is shown
    // as built.
    return {
        TemplateRow(BuildTopBarView, ShowTopBar),
        TemplateRow(BuildTopBarView, ShowTopBarWithReward, "TopBarViewReward"),
        TemplateRow(BuildBottomBarView, ShowBottomBar),
        TemplateRow(BuildHomeView, ShowHome),
        TemplateRow(BuildMatchRewardAnimationView),
        TemplateRow(BuildNoFuelPopUpView, ShowRefuel),
        TemplateRow(BuildProfilePopUpView, ShowProfile),
        TemplateRow(BuildProfilePopUpView, ShowProfileLoading, "ProfilePopUpViewLoading"),
        TemplateRow(BuildFlagSelectionPopUpView, ShowFlags),
        TemplateRow(BuildProfileImageSelectionPopUpView, ShowPictures),
        TemplateRow(BuildLeaderboardsView,
                    [](LeaderboardsView& view) { ShowBoard(view, LeaderboardType::Leagues); }),
        TemplateRow(
            BuildLeaderboardsView, [](LeaderboardsView& view) { ShowBoard(view, LeaderboardType::Cars); },
            "LeaderboardsViewCars"),
        TemplateRow(
            BuildLeaderboardsView, [](LeaderboardsView& view) { ShowBoard(view, LeaderboardType::Tracks); },
            "LeaderboardsViewTracks"),
        TemplateRow(BuildTimeRankingView, ShowTimeRanking),
        TemplateRow(BuildLeagueTopItem,
                    [](LeagueTopItem& item) {
                        // Three sub-leagues fill the row of steps, and the title is localized like
                        // the one in the league-up animation below.
                        item.Setup({.Icon = "icons/league_gold",
                                    .SubLeagues = {"I", "II", "III"},
                                    .LeagueTitle = LocalizedText("leagues.gold")});
                    }),
        TemplateRow(BuildLeagueUpAnimationView,
                    [](LeagueUpAnimationView& view) { view.Setup(LocalizedText("leagues.gold")); }),
        TemplateRow(
            BuildMatchHistoryEntryItem,
            [](MatchHistoryEntryItem& item) {
                // Takes the first car and the first track, so the catalogue needs at least one of
                // each; thumbnail, background and name all belong to that same track.
                item.Setup({.CarThumb = (*TheSample().database->Cars().begin())->icon,
                            .TrackThumb = (*TheSample().database->Tracks().begin())->thumbnail,
                            .TrackBackground = (*TheSample().database->Tracks().begin())->background,
                            .TrackName = LocalizedText((*TheSample().database->Tracks().begin())->trackTitle),
                            .Position = 2,
                            .Laps = 3});
            }),
    };
}

}  // namespace velkor
