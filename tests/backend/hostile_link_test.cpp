/*
 * Crowds a backend with silent, slow, greedy and guessing connections and checks that its limits
 * hold while ordinary players are still served. The raw sockets come from chosen 127.0.0.x
 * addresses, so one machine stands for many addresses, while LinkCaller is used where a full
 * client will do. Raw players are read as the tests poll them, and what comes back is noted as a
 * sign-in, a refusal or a code per request. Tests that need tighter limits replace the fixture's
 * backend first and connect afterwards.
 */
#include <deque>
#include <map>
#include <optional>

#include <fmt/core.h>

#include "backend/player/secrets.h"
#include "engine/io/json_mapping.h"
#include "tests/backend/backend_test_base.h"
#include "tests/platform/network/tcp_stranger.h"

namespace velkor {
namespace {

using Frame = mirabo::Frame;

/// A game's client that the test drives frame by frame, from an address of its choosing.
class RawPlayer {
public:
    // Starts as Waiting. The reply to request 1 makes it SignedIn, and an error to any request, a
    // kick or a closed connection makes it Refused, from which it doesn't come back.
    enum class Outcome { Waiting, SignedIn, Refused };

    RawPlayer(const std::string& from, int port) : _socket(from, port) {}

    void Greet() { _socket.Send(Frame{Frame::Kind::Handshake, mirabo::ProtocolVersion, "", "{}"}.Encode()); }
    void SignIn() {
        Request(1, "metagame.playerHandler.authenticate",
                R"({"PlayerID":"00000000-0000-0000-0000-000000000000"})");
    }
    void Request(uint32_t id, const std::string& route, const std::string& body) {
        _socket.Send(Frame{Frame::Kind::Request, id, route, body}.Encode());
    }
    /// "ok" for a reply, an error's code, or nothing while it has not come.
    std::optional<std::string> Answer(uint32_t id) {
        Read();
        const auto answer = _answers.find(id);
        return answer == _answers.end() ? std::nullopt : std::optional(answer->second);
    }
    /// What has come of the sign-in so far.
    Outcome Read() {
        // Frames may arrive in pieces: the reader keeps what is unfinished until a later call
        // completes it.
        _reader.Append(_socket.Receive());
        while (const auto frame = _reader.Next()) {
            if (frame->kind == Frame::Kind::Reply) _answers[frame->id] = "ok";
            if (frame->kind == Frame::Kind::Error)
                _answers[frame->id] = FromJsonText<mirabo::MiraboError>(frame->body).code;
            if (frame->kind == Frame::Kind::Reply && frame->id == 1 && _outcome == Outcome::Waiting)
                _outcome = Outcome::SignedIn;
            if (frame->kind == Frame::Kind::Kick || frame->kind == Frame::Kind::Error)
                _outcome = Outcome::Refused;
        }
        if (_socket.Closed()) _outcome = Outcome::Refused;
        return _outcome;
    }

private:
    TcpStranger _socket;
    mirabo::FrameReader _reader;
    Outcome _outcome = Outcome::Waiting;
    std::map<uint32_t, std::string> _answers;
};

using Outcome = RawPlayer::Outcome;

/// How many of the players signed in, once each has heard how it went.
int SignedIn(WorldTest& test, std::deque<RawPlayer>& players) {
    // The outcome of the wait isn't checked: a player still waiting after 20 seconds just isn't
    // counted. none_of stops at the first who waits, and the count below reads them all once more.
    test.RunUntilInRealTime(
        [&] {
            return std::ranges::none_of(players, [](RawPlayer& p) { return p.Read() == Outcome::Waiting; });
        },
        20.0);
    return static_cast<int>(
        std::ranges::count_if(players, [](RawPlayer& player) { return player.Read() == Outcome::SignedIn; }));
}

TEST_F(BackendTest, AThousandSilentConnectionsAndSlowDripsLockNoPlayerOut) {
    constexpr int Rounds = 10;
    std::deque<TcpStranger> silent;
    std::deque<TcpStranger> drips;
    // A request close to the largest allowed size, of which each drip sends up to 65536 bytes per
    // frame, so the server has to hold what came while the rest is missing.
    const std::string frame =
        Frame{Frame::Kind::Request, 1, "r", std::string(Frame::MaxBytes - 8, 'x')}.Encode();
    size_t mostHeld = 0;
    size_t mostUnfinished = 0;
    const auto drip = world.On(Phase::EndOfFrame).Subscribe([&] {
        for (TcpStranger& stranger : drips) stranger.Send(std::string_view(frame).substr(0, 64 << 10));
        // Peaks are taken at the end of each frame, as a look after the rounds would miss what
        // passed in between.
        mostHeld = std::max(mostHeld, Server().Listener().ConnectionCount());
        mostUnfinished = std::max(mostUnfinished, Server().Listener().UnfinishedBytes());
    });

    int served = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (int i = 0; i < 100; ++i)
            silent.emplace_back(fmt::format("127.0.0.{}", 2 + i % 8), backend->Port());
        for (int i = 0; i < 2; ++i) {
            drips.emplace_back("127.0.0.10", backend->Port())
                .Send(Frame{Frame::Kind::Handshake, mirabo::ProtocolVersion}.Encode());
        }
        // Signs in while the sockets of this and the earlier rounds are still held on this side,
        // and leaves at the end of the round.
        LinkCaller player = Connect();
        served += player.Authenticate().At("Profile").At("PublicId").IsString();
    }
    EXPECT_EQ(served, Rounds);
    EXPECT_EQ(silent.size(), 1000u);
    const mirabo::MiraboServer::Settings limits;
    // Ten rounds leave 20 drips, so the bound is maxNewcomers + 21.
    EXPECT_LE(mostHeld, limits.maxNewcomers + drips.size() + 1) << "newcomers, drips and the player";
    EXPECT_LE(mostUnfinished, limits.maxUnfinishedBytes);
}

TEST_F(BackendTest, StrangersWhoGreetButNeverSignInAreShownTheDoor) {
    const Frame greeting{Frame::Kind::Handshake, mirabo::ProtocolVersion};
    std::deque<TcpStranger> strangers;
    const mirabo::MiraboServer::Settings limits;
    for (size_t i = 0; i < limits.maxStrangers + 16; ++i) {
        strangers.emplace_back("127.0.0.2", backend->Port()).Send(greeting.Encode());
        // Lets the server take each stranger in before the next. Once it lets others go, the count
        // may stay below the number made, and the wait then ends after two seconds.
        RunUntilInRealTime([&] { return Server().Listener().ConnectionCount() >= strangers.size(); }, 2.0);
    }
    LinkCaller player = Connect();
    ASSERT_TRUE(player.Authenticate().At("Profile").At("PublicId").IsString());
    Run(3.0);  // the kicked have had their time to read the kick
    // The link lets them go on its own thread, once it has seen that time pass.
    RunUntilInRealTime([&] { return Server().Listener().ConnectionCount() <= limits.maxStrangers + 1; }, 2.0);
    EXPECT_LE(Server().Listener().ConnectionCount(), limits.maxStrangers + 1) << "strangers hold few seats";

    Run(15.0);
    RunUntilInRealTime([&] { return Server().Listener().ConnectionCount() == 1; }, 10.0);
    EXPECT_EQ(Server().Listener().ConnectionCount(), 1u) << "only the player who signed in stays";
    // The request names no car, so 400 is the expected answer and shows that the player's session
    // still works.
    EXPECT_EQ(player.Call("metagame.playerHandler.equipCar", Json::Object()).Code(), "400")
        << "and is still served";
}

TEST_F(BackendTest, ACrowdBehindOneAddressSignsInWhileAFloodFromOthersPushesOutOnlyItsOwn) {
    // They connect at once, and greet once the server has taken them all in, as after a restart.
    std::deque<RawPlayer> crowd;
    for (int i = 0; i < 24; ++i) crowd.emplace_back("127.0.0.2", backend->Port());
    RunUntilInRealTime([&] { return Server().Listener().ConnectionCount() == crowd.size(); }, 5.0);
    for (RawPlayer& player : crowd) player.Greet();
    Run(0.1);
    for (RawPlayer& player : crowd) player.SignIn();
    EXPECT_EQ(SignedIn(*this, crowd), 24);

    // A player whose network is slow has connected, and greets only after a flood from sixteen addresses.
    std::deque<RawPlayer> slow;
    slow.emplace_back("127.0.0.3", backend->Port());
    RunUntilInRealTime([&] { return Server().Listener().ConnectionCount() == crowd.size() + 1; }, 5.0);
    std::deque<TcpStranger> flood;
    const mirabo::MiraboServer::Settings limits;
    for (size_t i = 0; i < 4 * limits.maxNewcomers; ++i) {
        flood.emplace_back(fmt::format("127.0.0.{}", 4 + i % 16), backend->Port());
        if (i % 16 == 15) Step();
    }
    Run(0.5);
    // The crowd has signed in and counts apart; the slow player and what is left of the flood
    // share the places for newcomers.
    EXPECT_LE(Server().Listener().ConnectionCount(), crowd.size() + limits.maxNewcomers);
    slow.front().Greet();
    Run(0.1);
    slow.front().SignIn();
    EXPECT_EQ(SignedIn(*this, slow), 1) << "the flood's own newcomers made way for it";
}

TEST_F(BackendTest, ATokenHoldsAFewSessionsAndEachNewSignInTakesOverFromTheOldest) {
    std::vector<LinkCaller> devices;
    devices.push_back(Connect());
    const auto token = UniqueId::Parse(devices[0].Authenticate().At("Profile").At("AccessToken").AsString());
    for (int i = 0; i < 4; ++i) devices.emplace_back(Connect()).Authenticate(token);
    RunUntilInRealTime([&] { return devices[1].client->State() != mirabo::MiraboClientState::Connected; },
                       5.0);
    for (size_t at = 0; at < devices.size(); ++at) {
        // The newest stay: with a limit of 3, 5 - 3 = 2, so devices 0 and 1 are dropped and 2 to 4
        // kept. The wait above is for device 1, the last to go under that limit. The limit must
        // not exceed five, or the unsigned difference wraps round.
        const bool kept = at >= devices.size() - InProcessBackend::Settings().sessionsPerAccount;
        EXPECT_EQ(devices[at].client->State() == mirabo::MiraboClientState::Connected, kept) << at;
        if (kept) EXPECT_EQ(devices[at].Call("metagame.playerHandler.equipCar").Code(), "400") << "signed in";
    }
    EXPECT_EQ(LimitWarnings("sessionsPerAccount", "-sessions-per-account"), 1u)
        << "said once, not at each takeover, naming the setting as the documents do";
}

TEST_F(BackendTest, AnAddressHoldsNoMoreThanItsShareOfSessions) {
    // The fixture's backend is already running, so it is ended before another with its own limits
    // opens the same folder. The port must be asked of the new one.
    backend.reset();
    backend.emplace(InProcessBackend::Settings{.dataFolder = folder.Path(), .sessionsPerAddress = 4});
    std::deque<RawPlayer> greedy;
    for (int i = 0; i < 6; ++i) {
        greedy.emplace_back("127.0.0.2", backend->Port()).Greet();
        greedy.back().SignIn();
        // One after another, so the first four hold the address's share by the time the last two
        // ask.
        RunUntilInRealTime([&] { return greedy.back().Read() != Outcome::Waiting; }, 5.0);
    }
    EXPECT_EQ(SignedIn(*this, greedy), 4);
    EXPECT_EQ(LimitWarnings("(sessionsPerAddress 4, -sessions-per-address)"), 1u);
    std::deque<RawPlayer> other;
    other.emplace_back("127.0.0.3", backend->Port()).Greet();
    other.back().SignIn();
    EXPECT_EQ(SignedIn(*this, other), 1) << "another address has a share of its own";
}

TEST_F(BackendTest, GuessesAtRecoveryCodesFromOneAddressLeaveAnotherAddressItsOwn) {
    constexpr int PerAddress = 3;
    backend.reset();
    backend.emplace(InProcessBackend::Settings{.dataFolder = folder.Path(),
                                               .recoveryGuesses = {.perAddressPerSecond = PerAddress}});
    const std::string route = "metagame.playerHandler.recoverAccount";
    const Json wrong = Json::Object({{"RecoverID", Secrets::NewRecoveryCode()}});

    // One address spends its share at once, with fewer guesses than its account may make.
    LinkCaller attacker = Connect();
    attacker.Authenticate();
    std::map<std::string, int> codes;
    for (int guess = 0; guess < 3 * PerAddress; ++guess) {
        // Sent without waiting for answers, so the nine arrive close together and the share can
        // hardly fill up in between.
        attacker.client->Request(
            route, wrong.Dump(), 30.0, [&codes](const std::string&) { ++codes["ok"]; },
            [&codes](const mirabo::MiraboError& error) { ++codes[error.code]; });
    }
    // A wrong code that was checked gives 409, one turned away unchecked gives 429, and together
    // they must make up the nine.
    ASSERT_TRUE(RunUntilInRealTime([&] { return codes["409"] + codes["429"] == 3 * PerAddress; }, 30.0));
    EXPECT_LT(codes["409"], 3 * PerAddress);
    LinkCaller accomplice = Connect();
    accomplice.Authenticate();
    EXPECT_EQ(accomplice.Call(route, wrong).Code(), "429") << "a second account of the address has no share";

    // Another address's first guess is checked all the same.
    RawPlayer honest("127.0.0.2", backend->Port());
    honest.Greet();
    honest.SignIn();
    RunUntilInRealTime([&] { return honest.Answer(1).has_value(); }, 20.0);
    ASSERT_EQ(honest.Answer(1), "ok");
    honest.Request(2, route, wrong.Dump());
    RunUntilInRealTime([&] { return honest.Answer(2).has_value(); }, 20.0);
    EXPECT_EQ(honest.Answer(2), "409");
}

TEST_F(BackendTest, GuessesAtTokensFromOneAddressAreRefusedThereAloneOnceItsShareIsSpent) {
    backend.reset();
    // At a millionth of a guess per minute nothing comes back during the test, so the burst of 3
    // is the whole share.
    backend.emplace(InProcessBackend::Settings{.dataFolder = folder.Path(),
                                               .tokenGuesses = {.perMinute = 1e-6, .burst = 3}});
    const std::string route = "metagame.playerHandler.authenticate";
    const auto body = [](UniqueId token) { return Json::Object({{"PlayerID", token.ToString()}}).Dump(); };
    const auto token = UniqueId::Parse(Connect().Authenticate().At("Profile").At("AccessToken").AsString());
    const auto answer = [&](RawPlayer& player, uint32_t id, const std::string& text) {
        player.Request(id, route, text);
        RunUntilInRealTime([&] { return player.Answer(id).has_value(); }, 20.0);
        // value_or turns a missing answer into a text that matches no expected code, so the check
        // fails instead of reading an empty optional.
        return player.Answer(id).value_or("none");
    };

    RawPlayer guesser("127.0.0.2", backend->Port());
    guesser.Greet();
    // Requests 1 to 3 spend the share on unknown tokens and get 401, 4 to 6 get 429, and so does 7
    // with a good token; 8, with the empty token, isn't counted as a guess.
    uint32_t id = 0;
    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(answer(guesser, ++id, body(UniqueId::Generate())), "401");
    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(answer(guesser, ++id, body(UniqueId::Generate())), "429");
    EXPECT_EQ(answer(guesser, ++id, body(token)), "429")
        << "once spent, no token is checked, not even a good one";
    EXPECT_EQ(answer(guesser, ++id, body(UniqueId::Empty)), "ok") << "a new player guesses nothing";
    EXPECT_EQ(LimitWarnings("tokenGuesses.perMinute"), 1u);

    RawPlayer other("127.0.0.3", backend->Port());
    other.Greet();
    EXPECT_EQ(answer(other, 1, body(UniqueId::Generate())), "401")
        << "another address has a share of its own";
    EXPECT_EQ(answer(other, 2, body(token)), "ok");
}

TEST_F(BackendTest, AnAccountLooksUpAFewProfilesAtOnceAndThenAtThatPaceHoweverItSignsIn) {
    backend.reset();
    // The two look-ups of the burst are all there is, as the rate gives back next to nothing
    // during the test.
    backend.emplace(InProcessBackend::Settings{.dataFolder = folder.Path(),
                                               .publicProfiles = {.perMinute = 1e-6, .burst = 2}});
    const std::string route = "metagame.playerHandler.publicProfile";
    LinkCaller looker = Connect(), other = Connect();
    const auto token = UniqueId::Parse(looker.Authenticate().At("Profile").At("AccessToken").AsString());
    const Json seen = Json::Object({{"publicId", other.Authenticate().At("Profile").At("PublicId")}});
    EXPECT_EQ(looker.Call(route, seen).Code(), "ok");
    EXPECT_EQ(looker.Call(route, Json::Object({{"publicId", UniqueId::Generate().ToString()}})).Code(), "409")
        << "a player who is not there costs the look-up all the same";
    EXPECT_EQ(looker.Call(route, seen).Code(), "429");
    LinkCaller again = Connect();
    // The same token on a new connection: the count belongs to the account, not to the link.
    again.Authenticate(token);
    EXPECT_EQ(again.Call(route, seen).Code(), "429") << "signing in again gives no new share";
    EXPECT_EQ(again.Call("metagame.playerHandler.equipCar").Code(), "400") << "and it is served otherwise";
    EXPECT_EQ(other.Call(route, seen).Code(), "ok") << "another account has a share of its own";
    EXPECT_EQ(LimitWarnings("publicProfiles.perMinute"), 1u);
}

}  // namespace
}  // namespace velkor
