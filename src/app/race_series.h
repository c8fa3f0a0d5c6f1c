#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/race_host.h"
#include "engine/core/bytes.h"
#include "screens/game/app_root.h"

namespace velkor {

class ClientLocalMatch;
class GameClient;

/// The root of a game without menus: every way out of a race leads to the next one, on the next track.
class RaceSeries final : public IAppRoot {
public:
    enum class Mode { Online, TimeTrial, Intro, FirstRace };

    struct Settings {
        Mode mode = Mode::Online;
        std::optional<std::string> firstTrack;  ///< an id or a name
        std::optional<Bytes> replay;            ///< a recorded match, played before the first race
        bool record = false;                    ///< even if the remote configuration does not ask for it
        std::shared_ptr<IRaceHost> host = std::make_shared<LocalRaceHost>();
    };

    /// Starts one in the current world, which owns it. Throws for a track that cannot be raced.
    static RaceSeries& Start(GameClient& client, Settings settings);
    /// Has the host get the first race ready, so that it comes up beside the game. Before `Start`, as early
    /// as may be; throws as `Start` does.
    static void PrepareFirstRace(const Settings& settings);

    RaceSeries(GameClient& client, Settings settings);

    Task<> LoadMenu(MenuOptions options) override;
    void OpenChest(UniqueId chestId) override;
    void ShowRewardsSummary(std::vector<Reward> rewards) override;

private:
    /// The tour's tracks in the order raced, from the first.
    static std::vector<UniqueId> TrackOrder(const Settings& settings);

    Task<> Begin();
    Task<> StartNextRace();
    Task<> StartOnlineRace(UniqueId trackId);
    /// Through the first-time flow's entry steps: the intro leads to the first race, and that to the online
    /// ones.
    void StartTutorial();
    void StartLocalMatch(std::shared_ptr<ClientLocalMatch> match);
    void StartTimeTrial(UniqueId trackId);

    GameClient& _client;
    Settings _settings;
    std::vector<UniqueId> _tracks;  ///< the next comes first
    bool _isChanging = false;
};

}  // namespace velkor
