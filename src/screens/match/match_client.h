#pragma once

#include <functional>

namespace velkor {

class GameContext;
struct UIContext;

/// One race from the player's side, from its loading to the podium. Make it with `std::make_shared`.
class IMatchClient {
public:
    struct LoadingHooks {
        std::function<void()> beforeLoading;
        std::function<void()> afterLoading;
        std::function<void()> stopped;  ///< by `StopGame`, which may come before the track has loaded
    };

    virtual ~IMatchClient() = default;

    virtual void StartGame(UIContext& uiContext, GameContext& gameContext, LoadingHooks hooks) = 0;
    /// Abandons the race and destroys its scene.
    virtual void StopGame() = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace velkor
