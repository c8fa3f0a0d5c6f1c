#pragma once

#include <functional>
#include <optional>

#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/storage/player_store.h"
#include "engine/core/wall_clock.h"
#include "engine/io/json.h"
#include "engine/io/user_folders.h"
#include "platform/metagame_link/mirabo_client.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {

class PrivateProfile;

/// Every field of the game's copy of the record, as the copy writes it, against the stored record's.
void ExpectRecordAgrees(const PrivateProfile& local, const PlayerRecord& stored);

/// What a request got: a reply's body, or the server's error.
struct CallResult {
    std::optional<Json> reply;
    std::optional<mirabo::MiraboError> error;

    std::string Code() const { return error ? error->code : "ok"; }
};

/// One connection to a metagame server, stepped by the test's world.
class LinkCaller {
public:
    LinkCaller(WorldTest& test, int port, std::optional<TlsContext> tls = {},
               const std::string& host = "127.0.0.1");

    CallResult Call(std::string route, const Json& body = Json::Object());
    /// Authenticates, and expects it to succeed; the all-zero token makes a new player.
    Json Authenticate(UniqueId token = UniqueId::Empty);

    std::shared_ptr<mirabo::MiraboClient> client;

private:
    WorldTest& _test;
};

/// An in-process backend with its database in a folder of the test's, and the calls a test makes to it.
class BackendTest : public WorldTest {
public:
    BackendTest() { Start(); }

    void Start() { backend.emplace(InProcessBackend::Settings{folder.Path()}); }
    void Restart() {
        backend.reset();
        Start();
    }

    MetagameBackend& Server() { return backend->Backend(); }
    PlayerStore& Store() { return Server().Store(); }
    LinkCaller Connect() { return LinkCaller(*this, backend->Port()); }

    /// The record as stored.
    PlayerRecord Stored(UniqueId publicId);
    /// The stored record's whole text, to tell whether anything changed.
    std::string StoredText(UniqueId publicId);
    /// The warnings logged that name a limit's setting and its flag, as the documents name them.
    size_t LimitWarnings(std::string_view setting, std::string_view flag = {}) const;

    TemporaryFolder folder;
    std::optional<InProcessBackend> backend;
};

/// A player who has just authenticated for the first time.
struct NewPlayerTest : BackendTest {
    NewPlayerTest() : profile(link.Authenticate()) {}
    /// The world's `WallClock` reads `clock` from before the player is made, so that the player is made by
    /// the test's time and never the machine's.
    explicit NewPlayerTest(std::function<DateTime()> clock)
        : link((Service<WallClock>().SetSource(std::move(clock)), Connect())), profile(link.Authenticate()) {}

    UniqueId PublicId() const { return UniqueId::Parse(profile.At("Profile").At("PublicId").AsString()); }
    UniqueId Token() const { return UniqueId::Parse(profile.At("Profile").At("AccessToken").AsString()); }

    LinkCaller link = Connect();
    Json profile;
};

}  // namespace velkor
