#include "app/metagame_connection.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/core/scoped_flag.h"
#include "engine/scene/waits.h"
#include "foundation/info/build_info.h"
#include "foundation/info/device_info.h"
#include "foundation/info/player_identity.h"
#include "foundation/text/localizer.h"
#include "metagame/client/mirabo_metagame_client.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/player_buyer.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"
#include "platform/billing/billing_stand_in.h"
#include "screens/game/game_context.h"
#include "screens/game/menu_parts.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/startup/connecting.h"
#include "services/analytics/velkor_analytics.h"
#include "services/crash/firebase_wrapper.h"
#include "store/store.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using State = ConnectingModel::State;

constexpr const char* CertificateName = "ca_root.crt";
/// What the store is told of the device this runs on.
constexpr const char* PlatformName = "Linux";

/// A stored token that does not parse is as good as none: the player signs in anew rather than never.
UniqueId StoredAccessToken() {
    const std::string text = MetagameConnection::GetKeychain();
    if (text.empty()) return UniqueId::Empty;
    if (const std::optional<UniqueId> token = UniqueId::TryParse(text)) return *token;
    Log::Warning("The stored access token is unreadable; signing in as a new player");
    return UniqueId::Empty;
}

Iap::TextPairs StorePayload(const PrivateProfile& profile) {
    const std::string buildNumber = BuildInfo::BuildNumber();
    return {{"playerId", profile.publicId.ToString()},
            {"protocolVersion", BuildInfo::AppVersion()},
            {"countryCode", Region::Id()},
            {"locale", Region::Locale()},
            {"platform", PlatformName},
            {"buildNumber", buildNumber.empty() ? "0" : buildNumber}};
}

/// The server grants a billing purchase only once it has heard of it from the billing service, through the
/// signed-in player's actions over the live connection, whose copy takes the server's time of the order. A
/// report waits for a pass under way to sign the player in; one that the link let go unheard, as a reconnect
/// does, is made once more over the next connection, which grants a repeated order nothing more.
Task<bool> ReportPurchase(std::shared_ptr<const MetagameConnection::Live> live,
                          BillingStandIn::Receipt receipt) {
    const std::optional<UniqueId> player = UniqueId::TryParse(receipt.playerId);
    if (!player) co_return false;
    std::shared_ptr<PlayerActions> over;  // what the report went over last
    for (int attempt = 0; attempt < 2; ++attempt) {
        co_await Until([&] {
            const auto actions = live->actions.lock();
            return live->ended || (actions && actions != over);
        });
        over = live->actions.lock();
        if (!over) co_return false;
        const BilledReport report = co_await over->ReportBilled(*player, receipt.productId, receipt.orderId);
        if (report != BilledReport::Unheard) co_return report == BilledReport::Taken;
        Log::Warning("The report of the order {} went unheard", receipt.orderId);
    }
    co_return false;
}

/// What billing says was paid for with no order of this store waiting, as when the order was made on the
/// store that a reconnect replaced: the product as the signed-in player holds it, to be claimed as any order.
/// Only an order that the server has granted and the game not claimed yet; nothing for any other.
Store::Buyable BilledArticle(const PlayerActions& actions, const ConfigDatabase& catalogue,
                             const std::string& sku) {
    if (!actions.HasUnclaimedOrder(sku)) return nullptr;
    const PrivateProfile& profile = actions.Profile();
    const PiggyBankConfig& tiers = catalogue.GetPiggyBankData().piggyBankConfigs;
    if (PurchaseRules::BilledProduct(profile.Record(), catalogue, sku) ==
        StoreProvider::PurchaseContext::PiggyBank)
        return profile.piggyBank.GetBuyable(tiers);
    for (const auto& offer : catalogue.Offers())
        if (offer->BuyInfo().productSku == sku) return offer;
    for (const auto& pack : catalogue.Packs())
        if (pack->BuyInfo().productSku == sku) return pack;
    return nullptr;
}

}  // namespace

MetagameConnection::MetagameConnection(GameContext& gameContext, UIContext& uiContext,
                                       AddressProvider address, ClientMaker makeClient)
    : _gameContext(gameContext),
      _uiContext(uiContext),
      _address(std::move(address)),
      _makeClient(std::move(makeClient)) {}

MetagameConnection::~MetagameConnection() {
    Destroy();
}

Task<ConnectionProcessResult> MetagameConnection::ConnectToMetagame() {
    const std::shared_ptr<ConnectingController> connecting =
        _gameContext.factory->CreateConnectingController();
    connecting->Present(false);
    const ConnectionProcessResult result = co_await ConnectAndLoadProfile(connecting);
    connecting->Dismiss();
    co_return result;
}

Task<ConnectionProcessResult> MetagameConnection::ConnectAndLoadProfile(
    std::shared_ptr<ConnectingController> connecting) {
    const ScopedFlag connectingNow(_isConnecting);
    const UniqueId accessToken = StoredAccessToken();
    for (;;) {
        const PassOutcome outcome = co_await RunPass(*connecting, accessToken);
        if (outcome == PassOutcome::UpdateRequired)
            co_return ConnectionProcessResult{nullptr, ConnectionProcessResult::Error::UpdateRequired};
        if (outcome == PassOutcome::Profile) {
            const std::shared_ptr<PrivateProfile> profile = std::exchange(_passProfile, nullptr);
            const UniqueId signedInWith = std::exchange(_passToken, UniqueId::Empty);
            const std::vector<RaceUnderWay> races = std::exchange(_passRaces, {});
            if (InstallProfile(profile, signedInWith, races, accessToken == UniqueId::Empty))
                co_return ConnectionProcessResult{profile};
        }
        if (outcome == PassOutcome::Mismatch) {
            // Not the network, which "No connection" would blame, nor anything that waiting mends.
            co_await connecting->WaitForRetry(LocalizedText("connecting.mismatch"));
            continue;
        }
        connecting->UpdateState(State::Fail);
        co_await Seconds(RetrySeconds);
    }
}

auto MetagameConnection::RunPass(ConnectingController& connecting, UniqueId accessToken)
    -> Task<PassOutcome> {
    GameContext& game = _gameContext;
    IVelkorAnalytics& analytics = *game.analytics;
    analytics.StartConnection();
    // Anything that throws in a pass, from the link to the profile, is one more failed attempt.
    std::optional<std::string> failure;
    bool loadingGameData = false;
    std::shared_ptr<IFTUEController> ftue;  // made late in the pass, and let go if the pass fails after it
    try {
        ReplaceClient();
        connecting.UpdateProgress(0.1f);
        connecting.UpdateState(State::Connecting);
        co_await Seconds(0.2);

        const AddressProvider::HostAndPort address = _address.Address();
        const bool connected = co_await _client->Connect(address.host, address.port);
        connecting.UpdateProgress(0.2f);
        co_await Seconds(0.1);
        analytics.ClientFirstConnect(connected);
        analytics.ClientConnect(connected);
        if (!connected) co_return PassOutcome::Retry;
        connecting.UpdateProgress(0.4f);

        AuthenticationProvider& authentication = _providers->authentication;
        const Reply<ProfileResponse> reply = co_await authentication.AuthenticateUser(accessToken);
        connecting.UpdateProgress(0.6f);
        if (reply.error) {
            if (MeetsForceUpdateCondition(*reply.error)) {
                connecting.UpdateState(State::Fail);
                co_return PassOutcome::UpdateRequired;
            }
            analytics.Authenticate(false);
            co_return PassOutcome::Retry;
        }
        // Storing the all-zero id would make the next launch a new player.
        if (reply.record.profile.accessToken == UniqueId::Empty) {
            Log::Error("The server signed the player in without an access token");
            analytics.Authenticate(false);
            co_return PassOutcome::Retry;
        }
        analytics.Authenticate(true);

        const Reply<HashResponse> hashes =
            co_await authentication.GetConfigHashes(ConfigDatabase::ConfigFilesNames());
        analytics.GetConfigHashes(!hashes.error);
        if (hashes.error) co_return PassOutcome::Retry;
        connecting.UpdateProgress(0.8f);
        co_await Seconds(0.2);

        loadingGameData = true;
        co_await game.configDatabase->Load(hashes.record.hashes);
        loadingGameData = false;
        analytics.InjectMetagame();
        connecting.UpdateProgress(0.9f);
        co_await Seconds(0.2);

        _passProfile = std::make_shared<PrivateProfile>(reply.record.profile, game.configDatabase);
        _passToken = reply.record.profile.accessToken;
        _passRaces = reply.record.profile.racesUnderWay;
        ftue = game.ftue.controller = CreateFTUEController(game, _uiContext);
        analytics.PlayerStatus(*_passProfile, *game.configDatabase);
        connecting.UpdateProgress(1.0f);
        connecting.UpdateState(State::Done);
        co_await Seconds(0.4);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure) co_return PassOutcome::Profile;
    Log::Error("Connecting to the metagame failed: {}", *failure);
    if (ftue) ftue->Dispose();
    _passProfile = nullptr;
    _passToken = UniqueId::Empty;
    _passRaces.clear();
    co_return loadingGameData ? PassOutcome::Mismatch : PassOutcome::Retry;
}

void MetagameConnection::ReplaceClient() {
    GameContext& game = _gameContext;
    _live->actions.reset();
    if (_providers) _providers->Handler().Release();
    _clientEvents.Clear();
    // Always destroyed, connected or not: a client that has dropped may still hold its socket and requests.
    if (const std::shared_ptr<IMetagameClient> previous = std::exchange(_client, nullptr)) {
        if (previous->IsConnected()) previous->Disconnect();
        previous->Destroy();
    }

    _client = CreateMetagameClient(false);
    _clientEvents += _client->OnDisconnected.Subscribe(
        [this](const std::string& err, const std::string& msg) { OnDisconnected(err, msg); });
    game.configDatabase = ConfigDatabase::Instance();
    // The screens and the player's actions keep the providers of the player signed in until this pass signs
    // in the next (`Install`): what is done to the old copy meanwhile goes out over no link, and the copy
    // that the pass brings, the backend's, replaces it.
    _providers = std::make_shared<Providers>(_client, game.configDatabase);
    _passPushes = std::make_unique<HeldRacePushes>(_providers->match);
    const auto& iaps = game.configDatabase->Iaps();
    Store::PriceStandIn(Store::IapIds(iaps.begin(), iaps.end()));  // before the store asks it for prices
    _clientEvents += _providers->Handler().AbortCallback.Subscribe(
        [this](const HandlerRequest&, const ErrorResponse&) { OnRequestAborted(); });
}

std::shared_ptr<IMetagameClient> MetagameConnection::CreateMetagameClient(bool offline) {
    if (offline) return std::make_shared<OfflineMetagameClient>();
    if (_makeClient) return _makeClient();
    return std::make_shared<MiraboMetagameClient>(false, CertificateName);
}

bool MetagameConnection::InstallProfile(const std::shared_ptr<PrivateProfile>& profile, UniqueId accessToken,
                                        std::span<const RaceUnderWay> races, bool newPlayer) {
    try {
        Install(profile, accessToken, races, newPlayer);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Cannot take the signed-in player: {}", error.what());
        return false;
    }
}

void MetagameConnection::Install(const std::shared_ptr<PrivateProfile>& profile, UniqueId accessToken,
                                 std::span<const RaceUnderWay> races, bool newPlayer) {
    GameContext& game = _gameContext;
    SaveKeychain(accessToken.ToString());
    Kelvo::PlayerProfile::SetPlayerId(profile->publicId.ToString());
    FirebaseWrapper::SetPlayerId(profile->publicId.ToString());
    game.UseProviders(_providers);
    game.SignIn(profile);
    // Whichever copy or game paid the fees of the races under way, the backend's word on them is the
    // record's: the sign-in's, and what the backend told of them over this link since, which no copy heard.
    const std::vector<MatchProvider::RacePush> told =
        _passPushes ? std::exchange(_passPushes, nullptr)->Take() : std::vector<MatchProvider::RacePush>{};
    game.Actions().TakeRacesUnderWay(races, told);
    // The stand-in plays the billing service, which tells the server of each purchase before the game. It is
    // made here if the store has not made it yet, which on the first sign-in it has not.
    _live->actions = game.SharedActions();
    Service<BillingStandIn>().reporter = [live = _live](BillingStandIn::Receipt receipt) {
        return ReportPurchase(live, std::move(receipt));
    };
    // A new player shows the device's flag, by the player's own action: it keeps the name that the backend
    // gave, so the backend counts no name as chosen.
    if (newPlayer) game.Actions().ChangeFlag(game.configDatabase->GetCountryFlag()->id);
    ReplaceStore();
}

void MetagameConnection::ReplaceStore() {
    GameContext& game = _gameContext;
    if (const std::shared_ptr<Store> previous = std::exchange(game.store, nullptr)) {
        previous->OnDestroy();
        // No store will hear of their payment any more. Faulting them also closes the processing popup, so
        // it is done while the old store's handlers still listen.
        const OrderCollection none;
        const OrderCollection& orders = _buyer ? _buyer->Orders() : none;
        for (const std::shared_ptr<Order>& order : std::vector(orders.begin(), orders.end())) {
            if (order->currency == StoreCurrency::Iap && !order->IsComplete())
                order->Fault(OrderError::Canceled, "the store was replaced");
        }
    }
    _storeEvents.Clear();

    const auto& iaps = game.configDatabase->Iaps();
    _buyer = std::make_shared<PlayerBuyer>(game.SharedActions());
    game.store = std::make_shared<Store>(
        _buyer, StorePayload(*game.privateProfile), Store::IapIds(iaps.begin(), iaps.end()),
        [actions = game.SharedActions(), catalogue = game.configDatabase](const std::string& sku) {
            return BilledArticle(*actions, *catalogue, sku);
        });
    _storeEvents += game.store->OrderAdded.Subscribe([this](Order& order) {
        if (order.currency != StoreCurrency::Iap) return;
        Log::Info("IAP begins");
        auto processing = _gameContext.factory->CreateProcessingPopUp();
        _processing[&order] = processing;
        _uiContext.popUpManager->ShowPopUp(std::move(processing));
    });
    _storeEvents += game.store->OrderFinished.Subscribe([this](Order& order) {
        Log::Info("IAP ends {} {}", EnumName(order.currency), EnumName(order.State()));
        const bool paidOrFailed =
            order.State() == OrderState::PendingDelivery || order.State() == OrderState::Faulted;
        if (order.currency != StoreCurrency::Iap || !paidOrFailed) return;
        Log::Info("IAP ends");
        const auto processing = _processing.extract(&order);
        if (const auto popUp = processing ? processing.mapped().lock() : nullptr)
            _uiContext.popUpManager->Close(*popUp);
    });
}

bool MetagameConnection::IsConnected() const {
    return _client && _client->IsConnected();
}

void MetagameConnection::ForceDisconnect() {
    if (_client) _client->ForceDisconnect();
}

void MetagameConnection::Destroy() {
    std::exchange(_live, std::make_shared<Live>())->ended = true;
    _clientEvents.Clear();
    if (const std::shared_ptr<IMetagameClient> client = std::exchange(_client, nullptr)) client->Destroy();
}

bool MetagameConnection::MeetsForceUpdateCondition(const ErrorResponse& err) {
    return err.msg == NoAvailableServers;
}

std::string MetagameConnection::GetKeychain() {
    return KeychainAccess::GetKeychainString();
}

void MetagameConnection::SaveKeychain(const std::string& id) {
    KeychainAccess::SaveKeychainString(id);
}

}  // namespace velkor
