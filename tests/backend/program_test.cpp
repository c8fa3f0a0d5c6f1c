/*
 * Runs the backend as a process of its own and checks it from outside: by its answers over a link,
 * its exit code, its printed output and the player list taken after it stops. Most of what is
 * checked spans two processes, such as a restart that must find the same player or a command run
 * beside the serving program. A test therefore stops the server by SIGTERM and awaits its exit
 * before it reads the list or the finished log.
 */
#include <csignal>

#include "engine/io/files.h"
#include "tests/backend/backend_process.h"
#include "tests/platform/metagame_link/tls_identity.h"

namespace velkor {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST_F(BackendProgramTest, APlayerIsKeptAcrossARestartAndWhatIsRefusedChangesNothing) {
    auto backend = Start();
    UniqueId token;
    std::string publicId;
    {
        // The inner scope closes both links before the server is told to stop.
        LinkCaller link(*this, backend->Port());
        const Json profile = link.Authenticate();
        token = UniqueId::Parse(profile.At("Profile").At("AccessToken").AsString());
        publicId = profile.At("Profile").At("PublicId").AsString();
        // The request carries the name, flag and picture together, so the last two are sent back
        // as the profile had them.
        ASSERT_EQ(link.Call("metagame.playerHandler.changeName",
                            Json::Object({{"Name", "Kept Name"},
                                          {"FlagID", profile.At("Profile").At("FlagId")},
                                          {"ProfileImageId", profile.At("Profile").At("ProfileImageId")}}))
                      .Code(),
                  "ok");

        // A link that has not signed in is refused with 401 on a player's route, and so is a
        // sign-in with an id that no player has; neither may make a player.
        LinkCaller stranger(*this, backend->Port());
        EXPECT_EQ(stranger.Call("metagame.shopHandler.getDailyDeals").Code(), "401");
        EXPECT_EQ(stranger
                      .Call("metagame.playerHandler.authenticate",
                            Json::Object({{"PlayerID", UniqueId::Generate().ToString()}}))
                      .Code(),
                  "401");
        // Signed in, and still refused: this is a matter of permission, hence 403 and not 401.
        EXPECT_EQ(
            link.Call("metagame.cheatsHandler.getCurrency", Json::Object({{"CurrencyType", "Hard"}})).Code(),
            "403");
        // A number where an id belongs is a malformed request, not a refused upgrade.
        EXPECT_EQ(link.Call("metagame.carHandler.upgradeCarPart", Json::Object({{"carID", 7}})).Code(),
                  "400");
        std::optional<std::string> malformed;
        // Sent through the client itself, because Call takes a Json value and could not carry text
        // that does not parse.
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
    // One line for one player: the stranger's refused sign-in has left no second one.
    EXPECT_EQ(std::ranges::count(listed, '\n'), 1);

    backend = Start();
    LinkCaller again(*this, backend->Port());
    const Json profile = again.Authenticate(token);
    EXPECT_EQ(profile.At("Profile").At("PublicId").AsString(), publicId);
    EXPECT_EQ(profile.At("Profile").At("Name").AsString(), "Kept Name");
    // This time a client is still connected, and the program must exit with 0 all the same.
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);
    // Neither the restart nor signing in again changed anything that the list shows.
    EXPECT_EQ(List(), listed);
    // The log tells what went wrong, and never quotes a token.
    EXPECT_THAT(backend->Output(), Not(HasSubstr(token.ToString())));
}

// The server is bound to one loopback address and then tried on another.
TEST_F(BackendProgramTest, ItListensOnTheInterfaceOfTheAddressGivenAndRefusesWhatIsNoAddress) {
    // Every 127.x address is this machine's own, but each is an interface apart.
    auto backend = Start({"-host", "127.0.0.2"});
    EXPECT_FALSE(LinkCaller(*this, backend->Port(), {}, "127.0.0.2")
                     .Authenticate()
                     .At("Profile")
                     .At("AccessToken")
                     .AsString()
                     .empty());
    // The constructor throws when it cannot connect. A server that listened on all interfaces
    // would accept this link.
    EXPECT_THROW(LinkCaller(*this, backend->Port(), {}, "127.0.0.1"), std::runtime_error);
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);

    // Made directly instead of through Start, since this process is expected to end by itself and
    // not to serve.
    BackendProcess named(folder.Path(), {"-host", "example.org"});
    EXPECT_EQ(AwaitExit(named), 1);
    EXPECT_THAT(named.Output(), HasSubstr("-host takes a numeric IPv4 or IPv6 address, not example.org"));
    // The reason stands alone on one line, with nothing else printed around it.
    EXPECT_EQ(std::ranges::count(named.Output(), '\n'), 1);
}

TEST_F(BackendProgramTest, WithTlsAClientThatTrustsItsCertificateSignsIn) {
    // One file plays three parts: certificate and key for the server, and trusted certificate for
    // the client. The link names localhost because the identity was written for that name.
    const auto identity = WriteIdentity(folder.Path() / "identity.pem", "localhost");
    auto backend = Start({"-tls", identity.string(), identity.string()});
    LinkCaller link(*this, backend->Port(), TlsContext::ForClient(identity), "localhost");
    EXPECT_FALSE(link.Authenticate().At("Profile").At("AccessToken").AsString().empty());
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);
}

// The code is printed by a second process on the same folder while the server is running, so the
// server has to honour what another process stored.
TEST_F(BackendProgramTest, AnOperatorsRecoveryCodeRecoversTheAccountOverTheLinkWhileItServes) {
    auto backend = Start();
    LinkCaller link(*this, backend->Port());
    const Json profile = link.Authenticate();
    const std::string publicId = profile.At("Profile").At("PublicId").AsString();

    BackendProcess printer(folder.Path(), {"-recovery-code", publicId});
    ASSERT_EQ(AwaitExit(printer), 0) << printer.Output();
    // Without a newline in the output, find gives npos and the whole output is taken; the next
    // check then fails for the missing newline.
    const std::string code = printer.Output().substr(0, printer.Output().find('\n'));
    EXPECT_EQ(printer.Output(), code + "\n") << "the code alone, for a script to take";

    LinkCaller device(*this, backend->Port());
    device.Authenticate();  // the game on the new device signs in as a new player, then recovers
    const CallResult recovered =
        device.Call("metagame.playerHandler.recoverAccount", Json::Object({{"RecoverID", code}}));
    ASSERT_TRUE(recovered.reply) << recovered.Code();
    // Recovery answers with an access token. Only signing in with it shows that the token leads to
    // the old account, by its public id.
    const auto token = UniqueId::Parse(recovered.reply->At("AccessToken").AsString());
    EXPECT_EQ(device.Authenticate(token).At("Profile").At("PublicId").AsString(), publicId);

    // A well-formed id that nobody has and a text that is no id at all get the same message and
    // exit code, so a script need not tell them apart.
    for (const std::string& unknown : {UniqueId::Generate().ToString(), std::string("player-7")}) {
        BackendProcess refused(folder.Path(), {"-recovery-code", unknown});
        EXPECT_EQ(AwaitExit(refused), 1);
        EXPECT_EQ(refused.Output(),
                  "velkor-backend: There is no player with the public id " + unknown + "\n");
    }
    backend->process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(*backend), 0);
    // Both the recovery code and the access token open the account, so neither may stand in the
    // log.
    EXPECT_THAT(backend->Output(), Not(HasSubstr(code)));
    EXPECT_THAT(backend->Output(), Not(HasSubstr(token.ToString())));
}

TEST_F(BackendProgramTest, HelpNamesEveryOptionAndStartsNothing) {
    BackendProcess help(folder.Path(), {"-help"});
    EXPECT_EQ(AwaitExit(help), 0);
    // Each entry includes the names of its arguments, so the text must show how an option is used
    // and not just that it exists.
    for (const char* option : {"-tls CERT KEY", "-host ADDRESS", "-port NUMBER", "-data DIR", "-list",
                               "-recovery-code ID", "-etcd ENDPOINTS", "-race-port NUMBER", "-help"})
        EXPECT_THAT(help.Output(), HasSubstr(option));
    EXPECT_FALSE(Files::Exists(folder.Path() / PlayerStore::FileName)) << "help opens no database";
}

// Nothing waits for an answer between the last request and the signal, so the requests may still
// be unread when the server learns that it must stop.
TEST_F(BackendProgramTest, StoppedRightAfterRequestsAreSentItAnswersAndStoresThemAll) {
    constexpr int Links = 3;
    auto backend = Start();
    std::vector<std::unique_ptr<LinkCaller>> links;
    std::vector<Json> profiles;
    for (int at = 0; at < Links; ++at) {
        links.push_back(std::make_unique<LinkCaller>(*this, backend->Port()));
        profiles.push_back(links.back()->Authenticate());
    }
    // Sized once before the requests go out, as the callbacks write to its elements by index. An
    // empty element means no answer yet.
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
    // Waits for an answer of either kind. A dropped request thus shows up below as an error code
    // for its player, not merely as a timeout.
    ASSERT_TRUE(RunUntilInRealTime(
        [&] { return std::ranges::all_of(answers, [](const auto& answer) { return answer.has_value(); }); },
        30));
    EXPECT_EQ(AwaitExit(*backend), 0);
    // Read after the exit, so it shows what was stored and not what the server held in memory.
    const std::string listed = List();
    for (int at = 0; at < Links; ++at) {
        EXPECT_EQ(answers[at], "ok") << at;
        // The space at the end closes the name, so that "Last Word 1" would not be found in a
        // longer one such as "Last Word 12".
        EXPECT_THAT(listed, HasSubstr(profiles[at].At("Profile").At("PublicId").AsString() +
                                      fmt::format(" Last Word {} ", at)));
    }
}

}  // namespace
}  // namespace velkor
