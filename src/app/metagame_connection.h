#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/info/address_provider.h"
#include "foundation/unique_id.h"

namespace velkor {

class ConnectingController;
class GameContext;
class HeldRacePushes;
class IMetagameClient;
class IViewController;
class Order;
class PlayerActions;
class PlayerBuyer;
class PrivateProfile;
struct ErrorResponse;
struct Providers;
struct RaceUnderWay;
struct UIContext;

/// How a connection process ended.
struct ConnectionProcessResult {
    enum class Error { None, UpdateRequired };

    std::shared_ptr<PrivateProfile> profile;  ///< none when an update is required
    Error err = Error::None;
};

/// Connects the client to the metagame server, and builds all that belongs to one connection: the client,
/// the request queue and its providers, the player's profile, the first-time flow's controller and the store.
/// A pass repeats, with a fresh client each time and 2 s between attempts, until it has a profile; the game
/// takes the pass's providers together with the profile that they signed in.
class MetagameConnection {
public:
    using ClientMaker = std::function<std::shared_ptr<IMetagameClient>()>;

    static constexpr double RetrySeconds = 2.0;
    /// The one error message that means this build is too old for the server.
    static constexpr std::string_view NoAvailableServers = "No available servers";

    /// Without a maker, each pass makes a client of the real link.
    MetagameConnection(GameContext& gameContext, UIContext& uiContext, AddressProvider address,
                       ClientMaker makeClient = nullptr);
    ~MetagameConnection();

    /// Presents the connecting screen while `ConnectAndLoadProfile` runs.
    Task<ConnectionProcessResult> ConnectToMetagame();
    Task<ConnectionProcessResult> ConnectAndLoadProfile(std::shared_ptr<ConnectingController> connecting);

    std::shared_ptr<IMetagameClient> CreateMetagameClient(bool offline);
    /// True while a connection process runs.
    bool IsConnecting() const { return _isConnecting; }
    bool IsConnected() const;
    void ForceDisconnect();
    /// Ends the current client; nothing reconnects by itself afterwards.
    void Destroy();

    static bool MeetsForceUpdateCondition(const ErrorResponse& err);
    /// The stored access token's text; empty when there is none.
    static std::string GetKeychain();
    static void SaveKeychain(const std::string& id);

    /// The player's actions over the live connection, which the billing service's reports go over, and
    /// which those reports may outlive.
    struct Live {
        std::weak_ptr<PlayerActions> actions;  ///< none while a pass replaces the connection
        bool ended = false;                    ///< the connection was destroyed
    };

    /// The current client's, with the error and its description.
    Event<const std::string&, const std::string&> OnDisconnected;
    /// A queued request failed in a way that calls for a fresh connection.
    Event<> OnRequestAborted;

private:
    /// `Mismatch`: the server named game data that this game cannot take, so that another pass would only
    /// meet it again until one of the two is updated.
    enum class PassOutcome { Profile, Retry, Mismatch, UpdateRequired };

    Task<PassOutcome> RunPass(ConnectingController& connecting, UniqueId accessToken);
    void ReplaceClient();
    /// False, after logging why, when the profile could not be taken; the pass counts as failed then.
    bool InstallProfile(const std::shared_ptr<PrivateProfile>& profile, UniqueId accessToken,
                        std::span<const RaceUnderWay> races, bool newPlayer);
    void Install(const std::shared_ptr<PrivateProfile>& profile, UniqueId accessToken,
                 std::span<const RaceUnderWay> races, bool newPlayer);
    /// The orders still waiting for billing are the previous buyer's.
    void ReplaceStore();

    GameContext& _gameContext;
    UIContext& _uiContext;
    AddressProvider _address;
    ClientMaker _makeClient;
    std::shared_ptr<IMetagameClient> _client;
    /// The client's, which the game's context shows the screens only in part.
    std::shared_ptr<Providers> _providers;
    std::shared_ptr<PrivateProfile> _passProfile;
    /// What the pass signed the player in with, which the keychain keeps for the next launch: the sign-in's,
    /// apart from the player's record.
    UniqueId _passToken;
    /// The player's races under way as the pass signed them in, which the player's actions hold.
    std::vector<RaceUnderWay> _passRaces;
    /// What the backend tells of those races over the pass's link before the copy that the pass brings
    /// listens, which that copy takes with them.
    std::unique_ptr<HeldRacePushes> _passPushes;
    /// The player of the current store, whose actions pay for its orders and grant them.
    std::shared_ptr<PlayerBuyer> _buyer;
    Subscriptions _clientEvents;
    Subscriptions _storeEvents;
    /// The processing pop-up of each billing order under way, which its end closes, whatever lies over it.
    std::unordered_map<const Order*, std::weak_ptr<IViewController>> _processing;
    bool _isConnecting = false;
    std::shared_ptr<Live> _live = std::make_shared<Live>();
};

}  // namespace velkor
