/*
 * Runs the leaderboard screen: it keeps the chosen board type, filter, car and track, asks the
 * server for that board and turns the reply into a view model. Every choice goes through Select,
 * which changes the fields and calls SetupLeaderboard. That draws a loading state at once, then
 * draws again when a reply for the current choice arrives. Only one request loop runs at a time,
 * and it checks the fields after each successful reply to see whether the choice has moved on.
 */
#include "screens/home/leaderboards_controller.h"

#include <cmath>

#include "data/config_database.h"
#include "engine/core/log.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/profile_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr std::string_view NotAvailableKey = "general.not_available_acronym";
// A share above this would round up to 100%, so the row shows the acronym instead; 95% is the
// highest figure written.
constexpr float ShownPercentageLimit = 0.95f;

/// The share of the field above the player, rounded up to a multiple of 5 percent.
std::string PercentageText(float share) {
    // A share of 0.123 becomes 13 percent, then (13 + 4) / 5 = 3 in whole numbers, and 3 * 5 gives
    // 15%. A share of 0 stays 0%.
    const int percent = static_cast<int>(std::ceil(share * 100.0f));
    return fmt::format("{}%", (percent + 4) / 5 * 5);
}

}  // namespace

auto ViewControllerFactory::CreateLeaderboardsViewController() const -> Made<LeaderboardsViewController> {
    return Make<LeaderboardsViewController>();
}

LeaderboardsViewController::LeaderboardsViewController(GameContext& gameContext, UIContext& uiContext)
    : AViewController(uiContext), _gameContext(gameContext) {}

void LeaderboardsViewController::Init() {
    Setup(_gameContext);
}

void LeaderboardsViewController::Setup(GameContext&) {
    SetupLeaderboard();
}

// Just the back and info buttons are subscribed here. The clicks on tabs, filters, items and rows
// travel as lambdas inside the view model.
void LeaderboardsViewController::RegisterViewEvents() {
    _subscriptions += _view->OnBackClicked.Subscribe([this] { BackClicked(); });
    _subscriptions += _view->OnInfoClicked.Subscribe([this] { InfoClicked(); });
}

// The change has to run before SetupLeaderboard, which reads the fields both for the loading state
// and for the request.
void LeaderboardsViewController::Select(const std::function<void()>& change) {
    _gameContext.menuAudioPlayer->MainClick();
    change();
    SetupLeaderboard();
}

void LeaderboardsViewController::CarsClicked() {
    Select([this] {
        currentLeaderboardType = LeaderboardType::Cars;
        // A car picked earlier is kept when the player returns to this tab. The first visit takes
        // the first owned car, and with none owned the id stays empty.
        if (!currentCarId.IsEmpty()) return;
        for (const auto& car : _gameContext.privateProfile->inventory.GetAllCars()) {
            if (!car->Owned()) continue;
            currentCarId = car->Data()->id;
            break;
        }
    });
}

void LeaderboardsViewController::TracksClicked() {
    Select([this] {
        currentLeaderboardType = LeaderboardType::Tracks;
        if (!currentTrackId.IsEmpty()) return;
        for (const auto& tour : _gameContext.configDatabase->Tours()) {
            // The default is the first track of the first tour numbered 0 that has any tracks;
            // like the car, it is chosen only while no track is set.
            if (tour->config->tour != 0 || tour->config->tracks.empty()) continue;
            currentTrackId = tour->config->tracks.front().trackId;
            break;
        }
    });
}

// Loads the board for the current choice. Suppose the player taps Cars while the Leagues request
// is out: the second call redraws the loading state and returns at the flag, and the first call,
// on getting its reply, sees that the choice differs from its snapshot, drops the reply and asks
// again for Cars. Quick taps thus never start parallel requests, and a reply for an old choice is
// not shown.
Task<> LeaderboardsViewController::SetupLeaderboard() {
    _view->Setup(GetLeaderboardsViewModel(nullptr));
    if (requestingLeaderboard) co_return;
    // Keeps the controller alive while the coroutine is suspended, as the code after the wait
    // still uses its fields.
    const auto self = Share(this);
    requestingLeaderboard = true;
    int attemptsLeft = Attempts;
    Selection snapshot = Current();
    std::optional<LeaderboardResponse> shown;
    while (true) {
        // The enumerator names themselves go to the server, so renaming one changes the request.
        auto reply = co_await _gameContext.Metagame()->ranking.GetLeaderboards(
            std::string(EnumName(snapshot.type)), std::string(EnumName(snapshot.filter)), snapshot.carId,
            snapshot.trackId);
        if (reply.error) {
            Log::Error("{}", reply.error->ToString());
            // Three failed replies in a row end the loop. Each retry takes a new snapshot, so it
            // asks for the latest choice, but the count goes on from where it was.
            if (--attemptsLeft > 0) {
                snapshot = Current();
                continue;
            }
            break;
        }
        if (Current() != snapshot) {
            // A changed choice is a new question and gets the full number of attempts.
            attemptsLeft = Attempts;
            snapshot = Current();
            continue;
        }
        shown = std::move(reply.record);
        break;
    }
    // The view may have gone during the wait, so it is checked again. The pointer to the reply is
    // good only for this call, and the model must not hold on to it.
    if (shown && _view) _view->Setup(GetLeaderboardsViewModel(&*shown));
    // Cleared last. There is no wait between leaving the loop and this line, so the coroutine does
    // not give way to a new choice in between.
    requestingLeaderboard = false;
}

// A null reply gives the loading model with its buttons and selection lists but no rows. A reply
// without ranking info gives an empty row list, and a full one gives the rows and, where needed,
// the player's own row.
LeaderboardsViewModel LeaderboardsViewController::GetLeaderboardsViewModel(const LeaderboardResponse* reply) {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const PrivateProfile& profile = *_gameContext.privateProfile;
    // The lambdas hold a plain pointer and do not keep the controller alive, so they must not be
    // called after it is gone.
    auto* const self = this;
    LeaderboardsViewModel model{
        .IsLoading = reply == nullptr,
        .LeaderboardType = currentLeaderboardType,
        .GlobalButtonModel = {currentLeaderboardFilter == LeaderboardFilter::Global,
                              [self] { self->GlobalClicked(); }},
        .RegionButtonModel = {currentLeaderboardFilter == LeaderboardFilter::Region,
                              [self] { self->RegionClicked(); }},
        .LeaguesButtonModel = {currentLeaderboardType == LeaderboardType::Leagues,
                               [self] { self->LeaguesClicked(); }},
        .CarsButtonModel = {currentLeaderboardType == LeaderboardType::Cars, [self] { self->CarsClicked(); }},
        .TracksButtonModel = {currentLeaderboardType == LeaderboardType::Tracks,
                              [self] { self->TracksClicked(); }}};
    if (currentLeaderboardType == LeaderboardType::Cars) {
        for (const auto& car : profile.inventory.GetAllCars()) {
            model.LeaderboardCarSelectionItems.push_back(
                {.IsSelected = car->Data()->id == currentCarId,
                 .IsBlocked = !car->Owned(),
                 .CarId = car->Data()->id,
                 .CarName = car->Data()->Title(),
                 .CarImage = car->Data()->icon,
                 .OnClick = [self](UniqueId id) { self->CarItemClicked(id); }});
        }
    }
    if (currentLeaderboardType == LeaderboardType::Tracks) {
        // A track may appear in several tours; only its first appearance is listed, which keeps
        // the order of the tours. The id is noted before the lookup, so a track absent from the
        // database is looked up just once.
        std::vector<UniqueId> seen;
        for (const auto& tour : database.Tours()) {
            for (const auto& entry : tour->config->tracks) {
                if (std::ranges::count(seen, entry.trackId) > 0) continue;
                seen.push_back(entry.trackId);
                const auto track = database.Tracks().Get(entry.trackId);
                if (!track) continue;
                model.LeaderboardTrackItems.push_back(
                    {.IsSelected = track->id == currentTrackId,
                     .TrackId = track->id,
                     .TrackName = LocalizedText(track->trackTitle),
                     .TrackImage = track->thumbnail,
                     .TrackPreviewImage = track->background,
                     .HasAsphalt = track->hasAsphalt,
                     .HasMud = track->hasMud,
                     .IsInverted = track->isInverted,
                     .OnClick = [self](UniqueId id) { self->TrackItemClicked(id); }});
            }
        }
    }
    if (!reply) return model;
    // Creating the list even when it stays empty sets a loaded board without rows apart from one
    // still loading.
    auto& rows = model.LeaderboardsItems.emplace();
    if (!reply->rankingInfo) return model;
    const auto& info = *reply->rankingInfo;
    for (const auto& member : info.members) rows.push_back(GetLeaderboardItemModel(&member, true));
    const bool listed =
        std::ranges::any_of(info.members, [](const auto& member) { return member.isRequestor; });
    // The player's own row is added only if no listed member is the requestor, so the player is
    // not shown twice. The server's entry for the player comes first, and the profile fills in
    // when there is none.
    if (!listed) {
        LeaderboardResponse::RankMember own;
        if (info.requestor) {
            own = *info.requestor;
        } else {
            // Unranked, but still with the trophies that the top bar shows.
            own = {.name = profile.Name(),
                   .isRequestor = true,
                   .position = -1,
                   .trophies = profile.TotalPlayerTrophies(),
                   .flag = profile.FlagId(),
                   .positionPercentage = -1.0f,
                   .profileImage = profile.ProfileImageId(),
                   .publicId = profile.publicId};
        }
        model.LeaderboardExternalItem = GetLeaderboardItemModel(&own, false);
    }
    return model;
}

LeaderboardItemModel LeaderboardsViewController::GetLeaderboardItemModel(
    const LeaderboardResponse::RankMember* member, bool isListRow) {
    if (!member) return {};
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const LeaderboardType type = currentLeaderboardType;
    // Either negative value is enough to mark the row as unranked, as the row built from the
    // profile does with -1 in both. A position of 0 still counts as ranked.
    const bool notAvailable = member->positionPercentage < 0.0f || member->position < 0;
    const std::string acronym = LocalizedText(NotAvailableKey);
    LeaderboardItemModel row{.LeaderboardType = type,
                             .Display = true,
                             .IsSelfPlayer = member->isRequestor,
                             .IsLeaderboardPosition = isListRow,
                             .IsPositionNotAvailable = notAvailable,
                             .Position = member->position};
    // List rows show the place itself, while the player's separate row shows a share: 0.123 reads
    // as 15%, and 0.97 or an unranked player as the acronym.
    if (isListRow) {
        row.PositionText = Utils::FormatNumber(member->position);
    } else {
        row.PositionText = notAvailable || member->positionPercentage > ShownPercentageLimit
                               ? acronym
                               : PercentageText(member->positionPercentage);
    }
    const auto image = database.GetProfileImage(member->profileImage);
    const auto flag = database.GetFlag(member->flag);
    row.PlayerImage = image ? image->sprite : "";
    row.Flag = flag ? flag->sprite : "";
    row.PlayerName = member->name;
    // A car that the catalogue lacks, such as one from a later version, leaves its row without a car.
    if (type == LeaderboardType::Tracks && !member->car.IsEmpty()) {
        if (const auto car = database.Cars().Get(member->car)) {
            row.CarIcon = car->icon;
            row.CarCategoryIcon = database.GetCarCategory().GetCategoryIcon(car->config->category);
            row.CarName = car->Title();
        }
    }
    row.CarPower = notAvailable ? acronym : Utils::FormatNumber(member->power);
    if (type == LeaderboardType::Leagues) {
        // The league is worked out from the trophies, so the lookup may find none and the row then
        // keeps its icon and name unset.
        if (const auto league = database.GetLeagueDataForTrophies(member->trophies)) {
            row.LeagueIcon = league->icon;
            row.SubLeagueString = league->SubLeague();
        }
    }
    row.TrophyAmount = Utils::FormatNumber(member->trophies);
    if (type == LeaderboardType::Tracks)
        row.Time = notAvailable ? acronym : Utils::FormatRaceTime(member->time);
    row.PublicId = member->publicId;
    auto* const self = this;
    row.OnClick = [self](UniqueId id) { self->LeaderboardItemClicked(id); };
    return row;
}

void LeaderboardsViewController::LeaderboardItemClicked(UniqueId playerId) {
    // Checked before the sound, so a row without a public id stays silent and opens nothing.
    if (playerId.IsEmpty()) return;
    _gameContext.menuAudioPlayer->MainClick();
    _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateProfilePopUp(playerId));
}

void LeaderboardsViewController::InfoClicked() {
    _gameContext.menuAudioPlayer->MainClick();
    // The word becomes part of the text keys: Cars reads leaderboards.info_popup_cars_title and
    // its _msg partner. A new board type would fall through to the tracks texts unless it is added
    // here.
    const std::string_view type = currentLeaderboardType == LeaderboardType::Leagues ? "leagues"
                                  : currentLeaderboardType == LeaderboardType::Cars  ? "cars"
                                                                                     : "tracks";
    _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateInfoPopUp(
        {.title = LocalizedText(fmt::format("leaderboards.info_popup_{}_title", type)),
         .message = LocalizedText(fmt::format("leaderboards.info_popup_{}_msg", type)),
         .displayOk = false}));
}

void LeaderboardsViewController::BackClicked() {
    _gameContext.menuAudioPlayer->MainBack();
    _uiContext.navigator->Back();
}

}  // namespace velkor
