/*
 * Records a match while passing its traffic on to the wrapped client. The set-up doubles as the
 * switch: `Start` fills it, `Finish` empties it, and in between each message is stored with the
 * current step. `Finish` then completes the lists and writes them out.
 */
#include "net/record/match_recorder_client.h"

#include "net/messages/gameplay_messages.h"
#include "net/messages/gameplay_msg.h"
#include "net/record/record_persistence.h"

namespace velkor {

void MatchRecorderClient::Start(const MatchSetupInfo& setup) {
    _matchSetupInfo = setup;
    _recorderData = {};
}

void MatchRecorderClient::Finish(const GameStateMessage& last, std::span<const UserInput> unsent) {
    // Emptying the set-up first ends the recording, so a second call returns at once and saves
    // nothing.
    const std::optional<MatchSetupInfo> setup = std::exchange(_matchSetupInfo, std::nullopt);
    if (!setup) return;
    // They go into the record alone, as if sent, so that a replay drives every step that the race ran.
    for (size_t first = 0; first < unsent.size(); first += InputMessage::MaxBuffer) {
        // With 70 unsent inputs the batches hold 30, 30 and 10; a single batch would drop all but
        // the first 30.
        const InputMessage batch(
            unsent.subspan(first, std::min(InputMessage::MaxBuffer, unsent.size() - first)));
        _recorderData.sentMessages.push_back({_tick, GameplayMsg::Input, EncodedBody(batch)});
    }
    _recorderData.receivedMessages.push_back({_tick, GameplayMsg::GameState, EncodedBody(last)});

    KcpNetworkWriterWrapper writer;
    MatchRecordSerializer(writer).Serialize(*setup, _recorderData);
    const Bytes bytes = writer.ToArray();
    LocalFileRecordPersistence(FileName).Save(bytes);
    SaveLocalCarStates(_stateKeeperMap.get(), "online_states.txt");
    RemoteFilePersistence::Upload(setup->matchId, setup->publicId, bytes);
}

// The step is counted after the client has run, so what arrives during a step carries that step's
// number. Playback also delivers before it counts, which keeps the two aligned.
void MatchRecorderClient::FixedStep() {
    _client->FixedStep();
    if (_matchSetupInfo) ++_tick;
}

void MatchRecorderClient::Send(MessageType type, const IMessageBase& message) {
    _client->Send(type, message);
    if (_matchSetupInfo) _recorderData.sentMessages.push_back({_tick, type, EncodedBody(message)});
}

void MatchRecorderClient::OnBody(MessageType type, BodyHandler handler) {
    // The wrapped client may keep this handler, and a strong pointer in it would then form a cycle
    // with `_client`. If the handler calls `Finish`, its message is not added here, because
    // `Finish` has already added the last state. If it throws, nothing is recorded.
    _client->OnBody(type, [weak = weak_from_this(), type, handler](INetworkReader& reader) {
        // The handler goes first: it may be the one that starts or finishes the recording.
        EncodedBody body = EncodedBody::ConsumedBy(reader, handler);
        const auto self = weak.lock();
        if (self && self->_matchSetupInfo)
            self->_recorderData.receivedMessages.push_back({self->_tick, type, std::move(body)});
    });
}

}  // namespace velkor
