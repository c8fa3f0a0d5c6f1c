#pragma once

#include <span>
#include <string>

#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "race/match/match_setup_info.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/matchmaking/matchmaking_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class IMatchmakingCarVisualController;
struct MatchResponse;
struct TourData;

class IMatchmakingViewController {
public:
    virtual ~IMatchmakingViewController() = default;

    virtual void Setup(GameContext& gameContext, IMatchmakingCarVisualController& cameraController) = 0;
};

/// Asks the server for a race in the active car's tour, shows the search and the race found, and hands
/// the match to the handshake that joins it. Failures end on the screen before, under a numbered message.
class MatchmakingViewController final : public AViewController<MatchmakingView>,
                                        public IMatchmakingViewController {
public:
    struct LocalizationKeys {
        std::string FindMatchFailTitle = "error.find_match_fail_title";
        std::string FindMatchConnectionFail = "error.find_match_connection_fail";
    };

    explicit MatchmakingViewController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, IMatchmakingCarVisualController& cameraController) override;
    /// The first online race of a new player cannot be cancelled.
    void DisableBack() { _view->DisableBack(); }

    /// s until the connection may start; 0 without profiles, when the view is left alone.
    float SetMatchFound(UniqueId trackId, UniqueId tourId, std::span<const MatchProfile> profiles);
    void ConnectionResult(bool success, const MatchSetupInfo& matchSetupInfo);
    void FindMatchFail(const std::string& message, const std::string& code);

    Event<> OnCancelClicked;

private:
    void RegisterViewEvents() override;
    void UnregisterViewEvents() override;

    MatchmakingViewModel BuildModel(const TourData& tour);
    Task<> FrameCar(IMatchmakingCarVisualController& cameraController);
    void BeginFindMatch();
    Task<> FindMatch();
    Task<> OnReceiveRoom(MatchResponse response, CancellationSource search);
    Task<> Connect(MatchSetupInfo match);
    void Cancel();
    Task<> CancelFindMatch();
    void ForceCancelFindMatch();
    void OnResync();
    /// Leaves for the screen before, once.
    void GoBack();
    std::string Localize(const std::string& key) const;

    GameContext* _gameContext = nullptr;
    int _serverRetries = 0;
    double _findMatchTime = 0.0;  ///< s of game time
    std::optional<CancellationSource> _cancelFindMatch;
    LocalizationKeys _localizationKeys;
    bool _leaving = false;  ///< a cancel is under way, or the search has ended
    bool _wentBack = false;
    bool _backOnPresent = false;
    bool _dismissed = false;
};

/// The search for a race, over the player's car.
class MatchmakingState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
