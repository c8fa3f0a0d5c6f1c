/*
 * Gives a test the whole game over a scripted server. A test first shapes `server`, then calls
 * `Launch`, and moves time on with `RunUntil` or `Run`. The helpers that look at screens need the
 * launch first, since `client` and `app` are null until then. `clients` grows with each client
 * that the app asks for, so its last entry is the newest link.
 */
#pragma once

#include "app/app.h"
#include "app/game_client.h"
#include "app/main_scene.h"
#include "data/config_database.h"
#include "data/injection/metagame_config.h"
#include "data/remote/remote_config.h"
#include "engine/canvas/canvas.h"
#include "engine/core/wall_clock.h"
#include "engine/io/content.h"
#include "engine/io/crypto.h"
#include "engine/io/preferences.h"
#include "engine/io/user_folders.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/info/player_identity.h"
#include "foundation/reporting/gdpr_helper.h"
#include "foundation/save/save_file.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/profile_response.h"
#include "platform/billing/billing_stand_in.h"
#include "platform/system/native_bridge.h"
#include "screens/game/game_context.h"
#include "screens/popups/force_update_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/startup/connecting.h"
#include "services/audio/menu_audio_player.h"
#include "services/crash/firebase_wrapper.h"
#include "services/notifications/notifications.h"
#include "store/store.h"
#include "tests/app/scripted_metagame.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/system/fake_device.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/fade_transition.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

// Routes as the client sends them; they are the keys of the server's replies and failures, and
// what its requests are counted by.
inline constexpr const char* Authenticate = "metagame.playerHandler.authenticate";
inline constexpr const char* Hashes = "metagame.metagameHandler.metagameHashes";
inline constexpr const char* ChangeName = "metagame.playerHandler.changeName";
inline constexpr UniqueId IssuedToken = UniqueId::Parse("7d1e4b2a-3c5f-4a6b-9e8d-0f1a2b3c4d5e");
inline constexpr UniqueId StoredToken = UniqueId::Parse("1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d");
inline constexpr const char* Fail = "No connection";

class AppTest : public WorldTest {
public:
    AppTest() { IssueToken(IssuedToken); }

    /// The server signs the player in with this token.
    void IssueToken(UniqueId token) {
        // Starts from the standard reply, so earlier changes to the sign-in reply are lost; call
        // this before making others.
        auto reply = FromJsonText<ProfileResponse>(OfflineMetagameClient::StandardReplies().at(Authenticate));
        reply.profile.accessToken = token;
        server.replies[Authenticate] = ToJsonText(reply);
    }

    void Launch() {
        client = &GameClient::Start();
        app = &App::Start(*client, {AddressProvider{"127.0.0.1:7350"}, [this] {
                                        // Runs once for each client the app asks for. The test
                                        // keeps a share of each, so it can still drop or inspect a
                                        // link after the app has moved on.
                                        clients.push_back(std::make_shared<ScriptedMetagameClient>(server));
                                        return clients.back();
                                    }});
    }

    Navigator& Screens() const { return *client->UI().navigator; }
    bool AtHome() const {
        // A pop-up over home, or a state not yet active, counts as not being there.
        return Screens().CurrentState() == GameStateId::Home && Screens().State().Active() &&
               !client->UI().popUpManager->IsShowing();
    }
    bool ReachesHome(double limit = 30.0) {
        return RunUntil([this] { return AtHome(); }, limit);
    }
    std::string SentToken(size_t authentication) const {
        std::vector<std::string> tokens;
        for (const auto& request : server.requests) {
            if (request.route == Authenticate) tokens.push_back(request.body["PlayerID"].AsString());
        }
        // Counts from zero over sign-ins alone: with sign-in, hashes, sign-in, index 1 is the
        // third request. An index past the end throws `std::out_of_range`.
        return tokens.at(authentication);
    }
    bool ShowsForceUpdate() const {
        // A null pointer from `Peek` casts to null, so the answer is then false; a pop-up below
        // the top one is not seen.
        return dynamic_cast<ForceUpdatePopUpController*>(client->UI().popUpManager->Peek().get()) != nullptr;
    }

    ScriptedServer server;
    std::vector<std::shared_ptr<ScriptedMetagameClient>> clients;
    GameClient* client = nullptr;
    App* app = nullptr;
    UIDriver ui{world, [this] { Step(); }};
};

}  // namespace velkor
