#include <csignal>

#include "engine/core/random.h"
#include "engine/io/files.h"
#include "platform/system/child_process.h"
#include "tests/backend/backend_test_base.h"
#include "tests/platform/metagame_link/tls_identity.h"

namespace velkor {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The real `velkor-backend`, on a port of its own, with its database in the given folder.
class BackendProcess {
public:
    BackendProcess(const std::filesystem::path& data, std::vector<std::string> flags = {})
        : _log(data / fmt::format("log-{}", ++_started)),
          process(Command(data, std::move(flags)), {{}, _log}) {}

    std::string Output() const { return Files::Exists(_log) ? Files::Read(_log) : ""; }

    /// 0 until it has said that it listens.
    int Port() const {
        constexpr std::string_view Marker = " port ";
        const std::string output = Output();
        const size_t at = output.find(Marker);
        return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + Marker.size());
    }

private:
    static std::vector<std::string> Command(const std::filesystem::path& data,
                                            std::vector<std::string> flags) {
        flags.insert(flags.begin(),
                     {ChildProcess::Sibling("velkor-backend"), "-port", "0", "-data", data.string()});
        return flags;
    }

    static inline int _started = 0;
    std::filesystem::path _log;

public:
    ChildProcess process;
};

class BackendProgramTest : public WorldTest {
public:
    std::unique_ptr<BackendProcess> Start(std::vector<std::string> flags = {}) {
        auto backend = std::make_unique<BackendProcess>(folder.Path(), std::move(flags));
        if (!RunUntilInRealTime([&] { return backend->Port() > 0; }, 60.0))
            throw std::runtime_error("The backend did not start: " + backend->Output());
        return backend;
    }

    std::optional<int> AwaitExit(BackendProcess& backend) {
        RunUntilInRealTime([&] { return backend.process.ExitCode().has_value(); }, 60.0);
        return backend.process.ExitCode();
    }

    /// What `velkor-backend -list` prints.
    std::string List() {
        BackendProcess lister(folder.Path(), {"-list"});
        EXPECT_EQ(AwaitExit(lister), 0);
        std::string output = lister.Output();
        return output;
    }

    TemporaryFolder folder;
};

TEST_F(BackendProgramTest, APlayerIsKeptAcrossARestartAndWhatIsRefusedChangesNothing) {
    auto backend = Start();
    UniqueId token;
    std::string publicId;
    {
        LinkCaller link(*this, backend->Port());
        const Json profile = link.Authenticate();
        token = UniqueId::Parse(profile.At("Profile").At("AccessToken").AsString());
        publicId = profile.At("Profile").At("PublicId").AsString();
        ASSERT_EQ(link.Call("metagame.playerHandler.changeName",
                            Json::Object({{"Name", "Kept Name"},
                                          {"FlagID", profile.At("Profile").At("FlagId")},
                                          {"ProfileImageId", profile.At("Profile").At("ProfileImageId")}}))
                      .Code(),
                  "ok");

        LinkCaller stranger(*this, backend->Port());
        EXPECT_EQ(stranger.Call("metagame.shopHandler.getDailyDeals").Code(), "401");
        EXPECT_EQ(stranger
                      .Call("metagame.playerHandler.authenticate",
                            Json::Object({{"PlayerID", UniqueId::Generate().ToString()}}))
                      .Code(),
                  "401");
        EXPECT_EQ(
            link.Call("metagame.cheatsHandler.getCurrency", Json::Object({{"CurrencyType", "Hard"}})).Code(),
            "403");
        EXPECT_EQ(link.Call("metagame.carHandler.upgradeCarPart", Json::Object({{"carID", 7}})).Code(),
                  "400");
        std::optional<std::string> malformed;
        link.client->Request(
            "metagame.playerHandler.changeName", "{not json", 10,
            [&](const std::string&) { malformed = "ok"; },
            [&](const mirabo::MiraboError& error) { malformed = error.code; });
        ASSERT_TRUE(RunUntilInRealTime([&] { return malformed.has_value(); }, 30));
        EXPECT_EQ(malformed, "400");
    }
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);
    const std::string listed = List();
    EXPECT_THAT(listed, HasSubstr(publicId + " Kept Name 0 "));
    EXPECT_EQ(std::ranges::count(listed, '\n'), 1);

    backend = Start();
    LinkCaller again(*this, backend->Port());
    const Json profile = again.Authenticate(token);
    EXPECT_EQ(profile.At("Profile").At("PublicId").AsString(), publicId);
    EXPECT_EQ(profile.At("Profile").At("Name").AsString(), "Kept Name");
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);
    EXPECT_EQ(List(), listed);
    // The log tells what went wrong, and never quotes a token.
    EXPECT_THAT(backend->Output(), Not(HasSubstr(token.ToString())));
}

TEST_F(BackendProgramTest, ItListensOnTheInterfaceOfTheAddressGivenAndRefusesWhatIsNoAddress) {
    // Every 127.x address is this machine's own, but each is an interface apart.
    auto backend = Start({"-host", "127.0.0.2"});
    EXPECT_FALSE(LinkCaller(*this, backend->Port(), {}, "127.0.0.2")
                     .Authenticate()
                     .At("Profile")
                     .At("AccessToken")
                     .AsString()
                     .empty());
    EXPECT_THROW(LinkCaller(*this, backend->Port(), {}, "127.0.0.1"), std::runtime_error);
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);

    BackendProcess named(folder.Path(), {"-host", "example.org"});
    EXPECT_EQ(AwaitExit(named), 1);
    EXPECT_THAT(named.Output(), HasSubstr("-host takes a numeric IPv4 or IPv6 address, not example.org"));
    EXPECT_EQ(std::ranges::count(named.Output(), '\n'), 1);
}

TEST_F(BackendProgramTest, WithTlsAClientThatTrustsItsCertificateSignsIn) {
    const auto identity = WriteIdentity(folder.Path() / "identity.pem", "localhost");
    auto backend = Start({"-tls", identity.string(), identity.string()});
    LinkCaller link(*this, backend->Port(), TlsContext::ForClient(identity), "localhost");
    EXPECT_FALSE(link.Authenticate().At("Profile").At("AccessToken").AsString().empty());
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);
}

TEST_F(BackendProgramTest, AnOperatorsRecoveryCodeRecoversTheAccountOverTheLinkWhileItServes) {
    auto backend = Start();
    LinkCaller link(*this, backend->Port());
    const Json profile = link.Authenticate();
    const std::string publicId = profile.At("Profile").At("PublicId").AsString();

    BackendProcess printer(folder.Path(), {"-recovery-code", publicId});
    ASSERT_EQ(AwaitExit(printer), 0) << printer.Output();
    const std::string code = printer.Output().substr(0, printer.Output().find('\n'));
    EXPECT_EQ(printer.Output(), code + "\n") << "the code alone, for a script to take";

    LinkCaller device(*this, backend->Port());
    device.Authenticate();  // the game on the new device signs in as a new player, then recovers
    const CallResult recovered =
        device.Call("metagame.playerHandler.recoverAccount", Json::Object({{"RecoverID", code}}));
    ASSERT_TRUE(recovered.reply) << recovered.Code();
    const auto token = UniqueId::Parse(recovered.reply->At("AccessToken").AsString());
    EXPECT_EQ(device.Authenticate(token).At("Profile").At("PublicId").AsString(), publicId);

    for (const std::string& unknown : {UniqueId::Generate().ToString(), std::string("player-7")}) {
        BackendProcess refused(folder.Path(), {"-recovery-code", unknown});
        EXPECT_EQ(AwaitExit(refused), 1);
        EXPECT_EQ(refused.Output(),
                  "velkor-backend: There is no player with the public id " + unknown + "\n");
    }
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);
    EXPECT_THAT(backend->Output(), Not(HasSubstr(code)));
    EXPECT_THAT(backend->Output(), Not(HasSubstr(token.ToString())));
}

TEST_F(BackendProgramTest, HelpNamesEveryOptionAndStartsNothing) {
    BackendProcess help(folder.Path(), {"-help"});
    EXPECT_EQ(AwaitExit(help), 0);
    for (const char* option : {"-tls CERT KEY", "-host ADDRESS", "-port NUMBER", "-data DIR", "-list",
                               "-recovery-code ID", "-etcd ENDPOINTS", "-race-port NUMBER", "-help"})
        EXPECT_THAT(help.Output(), HasSubstr(option));
    EXPECT_FALSE(Files::Exists(folder.Path() / PlayerStore::FileName)) << "help opens no database";
}

TEST_F(BackendProgramTest, StoppedRightAfterRequestsAreSentItAnswersAndStoresThemAll) {
    constexpr int Links = 3;
    auto backend = Start();
    std::vector<std::unique_ptr<LinkCaller>> links;
    std::vector<Json> profiles;
    for (int at = 0; at < Links; ++at) {
        links.push_back(std::make_unique<LinkCaller>(*this, backend->Port()));
        profiles.push_back(links.back()->Authenticate());
    }
    std::vector<std::optional<std::string>> answers(Links);
    for (int at = 0; at < Links; ++at) {
        const Json& player = profiles[at].At("Profile");
        const Json body = Json::Object({{"Name", fmt::format("Last Word {}", at)},
                                        {"FlagID", player.At("FlagId")},
                                        {"ProfileImageId", player.At("ProfileImageId")}});
        // Without TLS the request is on the socket when this returns.
        links[at]->client->Request(
            "metagame.playerHandler.changeName", body.Dump(), 30,
            [&answers, at](const std::string&) { answers[at] = "ok"; },
            [&answers, at](const mirabo::MiraboError& error) { answers[at] = error.code; });
    }
    backend->process.Signal(SIGTERM);
    ASSERT_TRUE(RunUntilInRealTime(
        [&] { return std::ranges::all_of(answers, [](const auto& answer) { return answer.has_value(); }); },
        30));
    EXPECT_EQ(AwaitExit(*backend), 0);
    const std::string listed = List();
    for (int at = 0; at < Links; ++at) {
        EXPECT_EQ(answers[at], "ok") << at;
        EXPECT_THAT(listed, HasSubstr(profiles[at].At("Profile").At("PublicId").AsString() +
                                      fmt::format(" Last Word {} ", at)));
    }
}

/// Players that keep renaming themselves, each with a counter in its name, as fast as the server answers.
struct RenamingPlayers {
    struct Player {
        UniqueId token;
        std::string firstName;  ///< the name that the server made up for it
        int acknowledged = -1;  ///< the last counter that the server confirmed
        int sent = -1;

        /// Whether a name can be the stored one: the one last acknowledged or a later one sent, or, when
        /// nothing was acknowledged, also the first.
        bool MayBeStored(const std::string& name) const {
            if (acknowledged < 0 && name == firstName) return true;
            for (int counter = std::max(acknowledged, 0); counter <= sent; ++counter) {
                if (name == NameOf(counter)) return true;
            }
            return false;
        }
    };

    static std::string NameOf(int counter) { return fmt::format("Lap {:06}", counter); }
    /// A profile's name, or nothing if it has none yet.
    static std::string NameIn(const Json& profile) {
        const Json& name = profile.At("Profile").At("Name");
        return name.IsString() ? name.AsString() : "";
    }

    std::vector<Player> players;
    std::vector<std::unique_ptr<LinkCaller>> links;
    bool failed = false;
};

TEST_F(BackendProgramTest, KilledAtRandomMomentsItLosesNoAcknowledgedWriteAndAlwaysOpensAgain) {
    constexpr int Kills = 20;
    constexpr int Links = 3;
    constexpr int InFlight = 4;
    Random random(20261229);
    std::vector<RenamingPlayers::Player> everyone;

    for (int kill = 0; kill < Kills; ++kill) {
        auto backend = Start();
        // Every player made before is there, with its last acknowledged name or one sent after it.
        for (auto& player : everyone) {
            LinkCaller check(*this, backend->Port());
            const Json profile = check.Authenticate(player.token);
            const std::string name = RenamingPlayers::NameIn(profile);
            ASSERT_TRUE(player.MayBeStored(name)) << name << " after kill " << kill;
        }

        // New players, then a stream of renames on each link.
        auto links = std::make_shared<std::vector<std::unique_ptr<LinkCaller>>>();
        auto players = std::make_shared<std::vector<RenamingPlayers::Player>>();
        for (int link = 0; link < Links; ++link)
            links->push_back(std::make_unique<LinkCaller>(*this, backend->Port()));
        for (int link = 0; link < Links; ++link) {
            (*links)[link]->client->Request(
                "metagame.playerHandler.authenticate",
                R"({"PlayerID":"00000000-0000-0000-0000-000000000000"})", 30,
                [players](const std::string& body) {
                    const Json profile = Json::Parse(body);
                    players->push_back({UniqueId::Parse(profile.At("Profile").At("AccessToken").AsString()),
                                        RenamingPlayers::NameIn(profile)});
                },
                [](auto&) {});
        }
        RunUntilInRealTime([&] { return players->size() == Links; }, 30);
        ASSERT_EQ(players->size(), size_t{Links});

        std::function<void(size_t)> sendNext = [&, players, links](size_t at) {
            auto& player = (*players)[at];
            const int counter = ++player.sent;
            const Json body = Json::Object({{"Name", RenamingPlayers::NameOf(counter)},
                                            {"FlagID", "b7dc3108-d58e-5448-8bf4-2a021f43049b"},
                                            {"ProfileImageId", "132f6dfb-0fc4-e40a-7a4a-e54102f2201d"}});
            (*links)[at]->client->Request(
                "metagame.playerHandler.changeName", body.Dump(), 30,
                [players, at, counter, &sendNext](const std::string&) {
                    auto& acknowledged = (*players)[at].acknowledged;
                    acknowledged = std::max(acknowledged, counter);
                    sendNext(at);
                },
                [](auto&) {});
        };
        for (size_t at = 0; at < players->size(); ++at) {
            for (int request = 0; request < InFlight; ++request) sendNext(at);
        }
        const int frames = random.Range(5, 150);
        for (int frame = 0; frame < frames; ++frame) RunUntilInRealTime([] { return false; }, 0.002);
        backend->process.Signal(SIGKILL);
        EXPECT_EQ(AwaitExit(*backend), 128 + SIGKILL);
        // What arrives after the kill can only be failures.
        Run(0.1);
        sendNext = [](size_t) {};
        everyone.insert(everyone.end(), players->begin(), players->end());
        links->clear();
    }
    EXPECT_GT(std::ranges::count_if(everyone, [](const auto& player) { return player.acknowledged > 0; }), 0);
}

}  // namespace
}  // namespace velkor
