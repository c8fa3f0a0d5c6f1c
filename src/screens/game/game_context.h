#pragma once

#include <memory>

#include "data/game_state_id.h"
#include "engine/core/event.h"

namespace velkor {

class AdsManager;
class ConfigDatabase;
class FTUEProfile;
class IAppRoot;
class IMatchClient;
class IMenuAudioPlayer;
class IVelkorAnalytics;
class PrivateProfile;
class Store;
class VelkorAppPreferences;
class VelkorRateMe;
class ViewCacher;
class ViewControllerFactory;
struct Providers;

/// The services of the running client, which the application's root fills in. It outlives every screen.
class GameContext {
public:
    using State = GameStateId;

    /// A reconnect replaces these four and then raises `OnResync`; whoever keeps one fetches it again.
    std::shared_ptr<PrivateProfile> privateProfile;
    std::shared_ptr<FTUEProfile> ftueProfile;
    std::shared_ptr<Providers> providers;
    std::shared_ptr<Store> store;

    std::shared_ptr<ConfigDatabase> configDatabase;
    std::shared_ptr<IVelkorAnalytics> analytics;
    std::shared_ptr<VelkorAppPreferences> preferences;
    std::shared_ptr<VelkorRateMe> rateMe;
    std::shared_ptr<AdsManager> ads;
    std::shared_ptr<ViewCacher> viewCacher;
    std::shared_ptr<IMatchClient> clientMatch;  ///< the latest; null before the first race

    IAppRoot* app = nullptr;
    ViewControllerFactory* factory = nullptr;
    IMenuAudioPlayer* menuAudioPlayer = nullptr;

    void Resync() { OnResync(); }

    Event<> OnResync;
};

}  // namespace velkor
