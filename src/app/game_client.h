#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "screens/game/game_context.h"
#include "screens/game/view_controller_factory.h"
#include "ui/framework/ui_context.h"

namespace velkor {

class CameraStackManager;
class FacebookSDKWrapper;
class MainScene;

/// All that lives for as long as the game runs: its services, its interface and its screens.
class GameClient {
public:
    /// The scene between the menu and a race: nothing but the interface.
    static constexpr const char* EmptyScene = "Empty";
    /// The scene of a race server run inside the game's program, which holds nothing of the client's.
    static constexpr const char* ServerScene = "Server";

    /// Starts one in the current world, which owns it, on the boot scene that it loads first. A window,
    /// storage and a sound device come first, if there are to be any. Without a quality tier it takes the
    /// player's, or else the device's.
    static GameClient& Start(std::optional<int> qualityTier = std::nullopt);

    GameClient();
    ~GameClient();

    GameContext& Game() { return _gameContext; }
    UIContext& UI() { return _uiContext; }
    CameraStackManager& Cameras() { return *_cameras; }
    /// The boot scene's root; empty once that scene has been left.
    const Ref<MainScene>& Boot() const { return _boot; }
    /// Builds on a boot scene made anew. While no screen, popup or navigation is up.
    void Adopt(MainScene& boot);
    /// Destroys the boot scene's root and its interface at the end of the frame. Until another is adopted,
    /// the menus are silent.
    void LeaveBootScene();

    /// The interstitial ads and the rating prompt, which a client that must be updated never gets.
    void StartAdsAndRating();

    /// As the offline player, whose stand-in backend answers from the standard replies, or from `replies`
    /// (by route). Throws when that fails.
    Task<> SignIn();
    Task<> SignIn(std::map<std::string, std::string> replies);

    /// Stops the match, and takes every screen and popup away.
    Task<> ClearStage(float transitionSeconds);

private:
    std::shared_ptr<FacebookSDKWrapper> StartSocialNetwork();
    void StartInterface();
    void StartSound();
    void StartQuality(std::optional<int> tier);

    GameContext _gameContext;
    UIContext _uiContext;
    ViewControllerFactory _factory{_gameContext, _uiContext};
    std::unique_ptr<CameraStackManager> _cameras;
    Ref<MainScene> _boot;
    Subscriptions _subscriptions;
};

}  // namespace velkor
