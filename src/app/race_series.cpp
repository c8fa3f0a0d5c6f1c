#include "app/race_series.h"

#include "app/game_client.h"
#include "data/config_database.h"
#include "data/remote/remote_records.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "race/match/versus_match.h"
#include "screens/game/menu_parts.h"
#include "screens/match/client_local_match.h"
#include "screens/match/game_room_handshake.h"
#include "screens/match/match_support.h"
#include "screens/match/replay_player.h"
#include "screens/popups/info_pop_up.h"
#include "screens/rewards/race_prizes.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr float TransitionSeconds = 0.5f;
/// The route whose reply signs the player in.
constexpr const char* SignInRoute = "metagame.playerHandler.authenticate";

/// Each once, in the order that a career meets them.
std::vector<UniqueId> TourTracks(const ConfigDatabase& database) {
    std::vector<UniqueId> tracks;
    for (std::shared_ptr<const TourData> tour = database.GetFirstTour(); tour; tour = tour->NextTour()) {
        for (const TrackTour& entry : tour->config->tracks) {
            if (std::ranges::count(tracks, entry.trackId) == 0) tracks.push_back(entry.trackId);
        }
    }
    return tracks;
}

/// The offline player that the series races as. In the tutorial's modes the stand-in backend's record starts
/// where the tutorial does, as a new player's, so that each step pays as it pays a new player, once, and
/// the game's copy is the record that the backend signs in.
CannedReplies SeriesReplies(RaceSeries::Mode mode) {
    CannedReplies replies = OfflineMetagameClient::StandardReplies();
    if (mode != RaceSeries::Mode::Intro && mode != RaceSeries::Mode::FirstRace) return replies;
    std::string& signIn = replies.at(SignInRoute);
    Reply<ProfileResponse> reply = MapReply<ProfileResponse>({std::nullopt, signIn});
    if (reply.error)
        throw std::runtime_error("The offline player cannot be read: " + reply.error->ToString());
    std::vector<std::string>& steps = reply.record.profile.ftue.completedSteps;
    steps.clear();
    if (mode == RaceSeries::Mode::FirstRace) steps.emplace_back("IntroStep");
    signIn = ToJson(reply.record).Dump();
    return replies;
}

}  // namespace

RaceSeries& RaceSeries::Start(GameClient& client, Settings settings) {
    RaceSeries& series = World::Current().Provide(std::make_shared<RaceSeries>(client, std::move(settings)));
    client.Game().app = &series;
    client.StartAdsAndRating();
    series.Begin();
    return series;
}

void RaceSeries::PrepareFirstRace(const Settings& settings) {
    if (settings.mode == Mode::Online && !settings.replay)
        settings.host->Prepare(TrackOrder(settings).front());
}

RaceSeries::RaceSeries(GameClient& client, Settings settings)
    : _client(client), _settings(std::move(settings)), _tracks(TrackOrder(_settings)) {}

std::vector<UniqueId> RaceSeries::TrackOrder(const Settings& settings) {
    const auto database = ConfigDatabase::BuiltIn();
    std::vector<UniqueId> tracks = TourTracks(*database);
    if (!settings.firstTrack) return tracks;
    const auto first = std::ranges::find(tracks, FindTrack(*database, *settings.firstTrack));
    if (first == tracks.end())
        throw std::invalid_argument(fmt::format("no tour races on {}", *settings.firstTrack));
    std::ranges::rotate(tracks, first);
    return tracks;
}

Task<> RaceSeries::Begin() {
    co_await _client.SignIn(SeriesReplies(_settings.mode));
    if (!_settings.replay) co_return co_await LoadMenu({});
    co_await ReplayPlayer::Play(std::exchange(_settings.replay, std::nullopt), _client.Game(), _client.UI(),
                                [this] { LoadMenu({}); });
}

Task<> RaceSeries::LoadMenu(MenuOptions options) {
    if (std::exchange(_isChanging, true)) co_return;
    co_await _client.ClearStage(options.withTransition ? TransitionSeconds : 0.0f);
    // The series has no home to count a race's rewards up, which its settlement granted.
    CountUp().Clear();

    Navigator& navigator = *_client.UI().navigator;
    navigator.GetLoading().Present();
    if (options.withTransition) navigator.Transition().EndTransition(TransitionSeconds);
    co_await StartNextRace();
    navigator.GetLoading().Dismiss();
    _isChanging = false;
}

void RaceSeries::OpenChest(UniqueId chestId) {
    OpenRaceChest(_client.Game(), _client.UI(), chestId);
}

void RaceSeries::ShowRewardsSummary(std::vector<Reward> rewards) {
    ShowRaceRewards(_client.Game(), _client.UI(), std::move(rewards));
}

Task<> RaceSeries::StartNextRace() {
    if (_settings.mode == Mode::Intro || _settings.mode == Mode::FirstRace) co_return StartTutorial();

    const UniqueId trackId = _tracks.front();
    std::ranges::rotate(_tracks, _tracks.begin() + 1);
    if (_settings.mode == Mode::TimeTrial) {
        StartTimeTrial(trackId);
    } else {
        co_await StartOnlineRace(trackId);
    }
}

Task<> RaceSeries::StartOnlineRace(UniqueId trackId) {
    GameContext& game = _client.Game();
    if (const std::optional<MatchSetupInfo> match = co_await _settings.host->FindRace(trackId)) {
        const auto recording = ClientMatchRecordRemoteConfig::Get();
        const ClientGameRoomHandshakeStarter handshake(
            game, _client.UI(),
            ClientMatchDependencyInjection::Online(recording.record || _settings.record,
                                                   recording.keepCarStates));
        if (co_await handshake.ConnectToGameRoom(*match)) co_return;
    }
    const InfoPopUpModel failure{LocalizedText("error.join_title"), LocalizedText("error.join_message"),
                                 LocalizedText("error.try_again"), false};
    _client.UI().popUpManager->ShowPopUp(game.factory->CreateInfoPopUp(failure, [this] { LoadMenu({}); }));
}

void RaceSeries::StartTutorial() {
    // As for a new player, whose HUD holds back what the coach has yet to teach, led by the same steps, from
    // where the record that the series signed in with starts.
    GameContext& game = _client.Game();
    game.ftue.controller = CreateFTUEController(game, _client.UI());
    // The first race's podium leads on to the races that follow.
    _settings.mode = Mode::Online;
    game.ftue.controller->OnAppEntryPoint();
}

void RaceSeries::StartLocalMatch(std::shared_ptr<ClientLocalMatch> match) {
    GameContext& game = _client.Game();
    game.clientMatch = std::move(match);
    game.clientMatch->StartGame(_client.UI(), game, {});
}

void RaceSeries::StartTimeTrial(UniqueId trackId) {
    GameContext& game = _client.Game();
    const ConfigDatabase& database = *game.configDatabase;
    MatchConfig config =
        VersusMatchConfig(database, UniqueId::Generate(), FirstTourWith(database, trackId), trackId);
    config.gameMode = GameMode::TimeTrial;
    config.abilityConfig = database.GetGameData().Mode(GameMode::TimeTrial).ability;
    StartLocalMatch(
        std::make_shared<ClientLocalMatch>(game.privateProfile->Deck(), database.Tracks()[trackId], config));
}

}  // namespace velkor
