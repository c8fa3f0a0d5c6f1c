/*
 * Declares the leaderboard screen's controller, which holds the player's choice as four fields and
 * reloads the board whenever a click changes one. The small click handlers pass Select a lambda
 * that sets one field, and Select then starts the load. Current copies the four fields into a
 * Selection, which the load compares after its wait to tell whether the reply still fits.
 */
#pragma once

#include <optional>

#include "engine/core/task.h"
#include "metagame/replies/ranking_responses.h"
#include "screens/game/game_context.h"
#include "screens/home/leaderboards_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class ILeaderboardsViewController {
public:
    virtual ~ILeaderboardsViewController() = default;
    virtual void Setup(GameContext& gameContext) = 0;
};

/// Asks the server for the board that the player chose, a few times if it must, and shows its top rows
/// with the player's own row apart.
class LeaderboardsViewController final : public AViewController<LeaderboardsView>,
                                         public ILeaderboardsViewController {
public:
    // Counts the first request too, so an unchanged choice is asked for at most three times.
    static constexpr int Attempts = 3;

    LeaderboardsViewController(GameContext& gameContext, UIContext& uiContext);

    /// Starts loading, which needs the controller to be shared already.
    void Init() override;
    void Setup(GameContext& gameContext) override;

    void GlobalClicked() {
        Select([this] { currentLeaderboardFilter = LeaderboardFilter::Global; });
    }
    void RegionClicked() {
        Select([this] { currentLeaderboardFilter = LeaderboardFilter::Region; });
    }
    void LeaguesClicked() {
        Select([this] { currentLeaderboardType = LeaderboardType::Leagues; });
    }
    void CarsClicked();
    void TracksClicked();
    void CarItemClicked(UniqueId id) {
        Select([this, id] { currentCarId = id; });
    }
    void TrackItemClicked(UniqueId id) {
        Select([this, id] { currentTrackId = id; });
    }
    void LeaderboardItemClicked(UniqueId playerId);
    void InfoClicked();
    void BackClicked();

    LeaderboardsViewModel GetLeaderboardsViewModel(const LeaderboardResponse* reply);
    LeaderboardItemModel GetLeaderboardItemModel(const LeaderboardResponse::RankMember* member,
                                                 bool isListRow);

private:
    // Holds everything that decides which board is asked for. A new criterion has to be added here
    // and in Current, or a change to it during a request would go unnoticed.
    struct Selection {
        LeaderboardType type;
        LeaderboardFilter filter;
        UniqueId carId;
        UniqueId trackId;

        bool operator==(const Selection&) const = default;
    };

    void RegisterViewEvents() override;
    void Select(const std::function<void()>& change);
    Task<> SetupLeaderboard();
    Selection Current() const {
        return {currentLeaderboardType, currentLeaderboardFilter, currentCarId, currentTrackId};
    }

    GameContext& _gameContext;
    // True from the first request until its loop ends; calls made meanwhile only redraw the
    // loading state.
    bool requestingLeaderboard = false;
    LeaderboardType currentLeaderboardType = LeaderboardType::Leagues;
    LeaderboardFilter currentLeaderboardFilter = LeaderboardFilter::Global;
    // Both ids stay empty until their tab is first opened, and they outlast a switch to another
    // tab.
    UniqueId currentTrackId;
    UniqueId currentCarId;
};

}  // namespace velkor
