/*
 * Gives a client race a scene, camera, screens and HUD that write down calls instead of showing
 * anything. Notes go as short texts into one shared list, so a test sees them in the order they
 * came, while lap times and timer resets go to separate fields of the watcher. The constructor
 * plugs the scene and screens into the client's dependencies. They hold references into the
 * watcher, so it must outlive any race that still calls them.
 */
#include "tests/race/race_watcher.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

using Notes = std::vector<std::string>;

// Adds the shared note list to a null class; methods that a subclass does not override keep the
// null behaviour.
template <class Twin>
struct Noting : Twin {
    explicit Noting(Notes& taken) : notes(taken) {}

    template <class... Args>
    void Note(fmt::format_string<Args...> format, Args&&... args) {
        notes.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    Notes& notes;
};

struct WatchedCamera : Noting<NullRaceCamera> {
    using Noting::Noting;
    void StartPreviewSequence(std::span<const KeyFrame>, float seconds, bool) override {
        Note("shot {}", seconds);
    }
    void StopPreviewSequence() override { Note("race camera"); }
    void SetUsingNitro(bool on, float) override { Note("nitro {}", on); }
    void StartRaceEndLookatCamera(ICar&, Transform&) override { Note("end camera"); }
    void StartPhotoFinishCamera(ICar&, Transform&) override { Note("photo camera"); }
};

struct WatchedCommonHud : Noting<NullHudCommonController> {
    WatchedCommonHud(Notes& taken, std::vector<float>& lastLaps, float& bestLap, int& timerResets)
        : Noting(taken), last(lastLaps), best(bestLap), resets(timerResets) {}
    void SetLastLapText(float time) override {
        // Calls with 0, 31.2, 31.2 and 30.9 leave 31.2 and 30.9. Two laps in a row with exactly
        // the same time therefore show up once.
        if (time > 0.0f && (last.empty() || last.back() != time)) last.push_back(time);
    }
    void SetBestLapText(float time) override { best = time; }
    void SetTimerText(float time) override {
        // Only a drop of more than a second counts: 42.0 to 0.0 is a reset, 42.0 to 41.5 is not.
        if (time < timer - 1.0f) ++resets;
        timer = time;
    }
    void StartCountDown(float seconds, bool) override { Note("countdown {}", seconds); }
    void ShowLapTip(int lap, int laps) override { Note("lap {}/{}", lap, laps); }
    void ShowFinishedPanel() override { Note("finished panel"); }

    std::vector<float>& last;
    float& best;
    int& resets;
    float timer = 0.0f;
};

struct WatchedVersusHud : Noting<NullHudVersusController> {
    using Noting::Noting;
    void PlayerJoined(ClientId id, const std::string&, int, UniqueId, Transform&, bool) override {
        Note("joined {}", id);
    }
    void PlayerLeft(ClientId id) override { Note("left {}", id); }
    void ShowAbility(ClientId id, const AbilityData&) override { Note("ability {}", id); }
    void ShowFirstPlayerFinished() override { Note("first finished"); }
};

}  // namespace

class RaceWatcher::Scene : public Noting<NullRaceScene> {
public:
    explicit Scene(RaceWatcher& watcher) : Noting(watcher._notes), _watcher(watcher) {}

    // Without a delay the task finishes without waiting. loadSeconds is read when the task runs,
    // so a test can set it after building the watcher.
    Task<> LoadClientAssets(std::shared_ptr<const TrackData>) override {
        if (_watcher.loadSeconds > 0.0f) co_await Seconds(_watcher.loadSeconds);
    }
    IRaceCamera& Camera() override { return _camera; }
    ICarVisual& SpawnVisual(ClientId, const PlayerDeck&, ICar&, SceneObject& root, bool) override {
        return root.CreateChild("Visual").AddComponent<WatchedCarVisual>();
    }
    void PlayTrackMusic() override { Note("music"); }

private:
    RaceWatcher& _watcher;
    // The base class is constructed first, so notes is already bound here and the camera writes to
    // the scene's list.
    WatchedCamera _camera{notes};
};

class RaceWatcher::Screens : public Noting<NullRaceScreens> {
public:
    // Copies the watcher's HUD pointers, so hud must be filled before this runs.
    explicit Screens(RaceWatcher& watcher) : Noting(watcher._notes), _hud(watcher.hud) {}

    RaceHud CreateVersusHud(TrackController&, const MatchConfig&, bool) override { return _hud; }
    // Only the common part is passed on, so a time trial gets no versus HUD from here.
    RaceHud ShowTimeTrialHud(TrackController&, const MatchConfig&, bool) override { return {_hud.common}; }
    void ShowRaceFinished() override { Note("finished screen"); }
    void ShowFinalPosition(int rank) override { Note("position {}", rank); }
    void ShowTimeTrialResults(const RaceState&, const MatchConfig&) override { Note("results"); }

private:
    RaceHud _hud;
};

// The HUD objects only bind references to these fields here and read or write them later, when a
// race calls them.
RaceWatcher::RaceWatcher(ClientRaceDependencies& client)
    : hud{.common = std::make_shared<WatchedCommonHud>(_notes, lastLapsShown, bestLapShown, timerResets),
          .versus = std::make_shared<WatchedVersusHud>(_notes)} {
    client.scene = std::make_shared<Scene>(*this);
    client.screens = std::make_shared<Screens>(*this);
}

}  // namespace velkor
