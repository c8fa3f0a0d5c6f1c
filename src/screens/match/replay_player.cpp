/*
 * Fetches a recorded match, decodes it and plays it through the same handshake as a live one, with
 * dependencies built from the record. Replay loads the bytes behind a popup and hands them to
 * Play, which also accepts bytes that the caller already has.
 */
#include "screens/match/replay_player.h"

#include "data/remote/remote_records.h"
#include "engine/core/log.h"
#include "net/record/record_persistence.h"
#include "screens/game/view_controller_factory.h"
#include "screens/match/game_room_handshake.h"
#include "screens/popups/info_pop_up.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

// The strings are taken by value, as the task may outlive the caller's own; the two contexts are
// references and must last until it ends.
Task<> ReplayPlayer::Replay(std::string matchId, std::string playerPublicId, GameContext& game,
                            UIContext& ui) {
    const auto loading = game.factory->CreateInfoPopUp({"Replay", "Loading", "Cancel", false});
    ui.popUpManager->ShowPopUp(loading);
    std::optional<Bytes> record = co_await RemoteFilePersistence::Load(matchId, playerPublicId);
    ui.popUpManager->Close(*loading);
    co_await Play(std::move(record), game, ui);
}

Task<> ReplayPlayer::Play(std::optional<Bytes> bytes, GameContext& game, UIContext& ui,
                          std::function<void()> onFailureClosed) {
    std::optional<MatchRecord> record;
    // A failed read is logged and leaves the record empty, the same as having no bytes.
    if (bytes)
        Log::Guard("Cannot read the record", [&] { record = MatchRecordDeserializer(*bytes).Deserialize(); });
    if (record) {
        const ClientGameRoomHandshakeStarter handshake(
            game, ui,
            ReplayMatchDependencyInjection(std::make_shared<const MatchPlaybackClientData>(record->data),
                                           ClientMatchRecordRemoteConfig::Get().keepCarStates));
        // Success leaves here, so the popup below serves missing bytes, an unreadable record and a
        // match that did not start alike.
        if (co_await handshake.ConnectToGameRoom(record->setup)) co_return;
    }
    ui.popUpManager->ShowPopUp(
        game.factory->CreateInfoPopUp({"Replay", "Failed to load replay", "Ok"}, std::move(onFailureClosed)));
}

}  // namespace velkor
