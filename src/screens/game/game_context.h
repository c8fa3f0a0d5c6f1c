#pragma once

#include <memory>

#include "data/game_state_id.h"
#include "engine/core/event.h"
#include "screens/game/ftue_context.h"

namespace velkor {

enum class ActionKind;
class AdsManager;
class ConfigDatabase;
class IAppRoot;
class IHomePopups;
class IMatchClient;
class IMenuAudioPlayer;
class IVelkorAnalytics;
class PlayerActions;
class PrivateProfile;
class Store;
class VelkorAppPreferences;
class VelkorNotifications;
class VelkorRateMe;
struct ErrorResponse;
class ViewCacher;
class ViewControllerFactory;
struct InputCalibrationData;
struct Providers;

/// The services of the running client, which the application's root fills in. It outlives every screen.
class GameContext {
public:
    using State = GameStateId;

    /// A reconnect replaces these two and the providers, and then raises `OnResync`; whoever keeps one
    /// fetches it again. The screens read the profile, which `SignIn` sets, and change it only through
    /// `Actions()`.
    std::shared_ptr<const PrivateProfile> privateProfile;
    std::shared_ptr<Store> store;

    std::shared_ptr<ConfigDatabase> configDatabase;
    std::shared_ptr<IVelkorAnalytics> analytics;
    std::shared_ptr<VelkorAppPreferences> preferences;
    std::shared_ptr<VelkorRateMe> rateMe;
    std::shared_ptr<AdsManager> ads;
    std::shared_ptr<ViewCacher> viewCacher;
    std::shared_ptr<IMatchClient> clientMatch;  ///< the latest; null before the first race
    std::shared_ptr<VelkorNotifications> notifications;
    std::shared_ptr<IHomePopups> homePopups;  ///< null until the first connection
    std::shared_ptr<const InputCalibrationData> inputCalibration;
    /// Its controller is replaced on every connection pass.
    FTUEContext ftue;

    IAppRoot* app = nullptr;
    ViewControllerFactory* factory = nullptr;
    IMenuAudioPlayer* menuAudioPlayer = nullptr;

    /// The providers of the current connection, over which the player's actions are sent.
    void UseProviders(std::shared_ptr<Providers> providers) { _providers = std::move(providers); }
    /// What screens may ask the metagame server: what it lists, searches and the next purchase's context.
    /// What changes the player's record is not on this face; it is the player's actions'. Null before the
    /// first connection.
    std::shared_ptr<const Providers> Metagame() const { return _providers; }

    /// Makes `profile` the player's: the screens read it, and the player's actions alone change it.
    void SignIn(std::shared_ptr<PrivateProfile> profile);
    /// What the player does to their profile, over the current providers: made again once a reconnect has
    /// replaced them. Throws before `SignIn`, or once `privateProfile` has been replaced without it.
    PlayerActions& Actions() const;
    std::shared_ptr<PlayerActions> SharedActions() const;

    void Resync() { OnResync(); }

    Event<> OnResync;
    /// The backend refused what the player's actions had done to the profile, which it then brings back.
    /// Each signed-in profile's actions tell it once, with the kind of action that was refused.
    Event<const ErrorResponse&, ActionKind> OnActionRefused;

private:
    void Use(std::shared_ptr<PlayerActions> actions) const;

    std::shared_ptr<Providers> _providers;
    mutable std::shared_ptr<PlayerActions> _actions;
    mutable Subscription _refusals;
};

}  // namespace velkor
