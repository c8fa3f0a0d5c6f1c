/*
 * Adapts the callbacks of a MiraboClient to tasks and events. Each Connect makes a new attempt,
 * which a state change, another Connect, a Disconnect or Destroy settles. Settling can resume the
 * waiting caller on the spot, and that caller may connect again or release this object, so the
 * order of steps and the local copies throughout matter.
 */
#include "metagame/client/mirabo_metagame_client.h"

#include "platform/metagame_link/mirabo_client.h"

namespace velkor {
namespace {

using namespace mirabo;

std::string HandshakeData() {
    return Json::Object({{"stack", MiraboMetagameClient::Stack}}).Dump();
}

}  // namespace

MiraboMetagameClient::MiraboMetagameClient(bool useTLS, const std::string& certificateName)
    : _client(std::make_shared<MiraboClient>()) {
    // Naming the certificate is all that useTLS changes; without it the name is ignored.
    if (useTLS) _client->SetCertificateName(certificateName);
}

Task<bool> MiraboMetagameClient::Connect(std::string host, int port) {
    if (_destroyed) return Completed(false);
    _client->Connect(host, port, HandshakeData());
    _stateChanges = _client->NetWorkStateChangedEvent.Subscribe(
        [this](MiraboNetWorkState state, const std::optional<NetworkError>& error) {
            OnStateChanged(state, error.value_or(NetworkError{"Unknown", ""}));
        });

    const TaskSource<bool> attempt;
    // The new attempt is stored before the previous one gets false, so a caller resumed here finds
    // the current state. The return uses the local, as the member may have been replaced by then.
    std::exchange(_connectionTask, attempt).SetResult(false);
    return attempt.GetTask();
}

bool MiraboMetagameClient::IsConnected() const {
    return _client->State() == MiraboClientState::Connected;
}

bool MiraboMetagameClient::IsConnecting() const {
    return _client->State() == MiraboClientState::Connecting;
}

Task<RawReply> MiraboMetagameClient::Request(std::string route, Json body) {
    const TaskSource<RawReply> caller;
    _client->Request(
        std::move(route), body.Dump(), RequestTimeout,
        [caller](const std::string& reply) { caller.SetResult(RawReply{std::nullopt, reply}); },
        [caller](const MiraboError& error) {
            caller.SetResult(RawReply{ErrorResponse{error.code, error.msg, ToJson(error.metadata)}});
        });
    return caller.GetTask();
}

void MiraboMetagameClient::Subscribe(const std::string& route, PushHandler handler) {
    _client->OnRoute(route, std::move(handler));
}

void MiraboMetagameClient::Unsubscribe(const std::string& route) {
    _client->OffRoute(route);
}

void MiraboMetagameClient::Disconnect() {
    // Unsubscribing first keeps a requested disconnection from being reported through
    // OnDisconnected.
    _stateChanges.Reset();
    _client->Disconnect();
    TaskSource(_connectionTask).SetResult(false);
}

void MiraboMetagameClient::ForceDisconnect() {
    // The subscription stays, so this closing is reported like one that came from outside.
    _client->Disconnect();
}

void MiraboMetagameClient::Destroy() {
    // Copies, because those who resume in here may drop us.
    const auto client = _client;
    const auto attempt = _connectionTask;
    // Set before anyone can resume, so that a Connect from in there gets false at once.
    _destroyed = true;
    _stateChanges.Reset();
    client->Dispose();
    attempt.SetResult(false);
}

void MiraboMetagameClient::OnStateChanged(MiraboNetWorkState state, const NetworkError& error) {
    // Keeps this object alive to the end, whatever the resumed caller and the event handlers
    // release. It must therefore be owned by a shared_ptr.
    const auto self = shared_from_this();
    // A disconnection or a kick that comes while the link is open again, or opening, is a late one of the
    // connection before, and no longer ours to report.
    const MiraboClientState link = _client->State();
    // A kick that arrives with the link at Inited is reported, while one that arrives at
    // Connecting or Connected raises no event and leaves the subscription in place.
    const bool closed = link == MiraboClientState::Inited || link == MiraboClientState::Disconnecting;
    const bool ended =
        state == MiraboNetWorkState::FailToConnect ||
        (closed && (state == MiraboNetWorkState::Disconnected || state == MiraboNetWorkState::Kicked));

    // Before the caller of `Connect` resumes, since it may connect again.
    if (ended) _stateChanges.Reset();
    TaskSource(_connectionTask).SetResult(state == MiraboNetWorkState::Connected);

    // Handlers run after the caller of Connect has its result.
    switch (state) {
        case MiraboNetWorkState::Connected: return OnConnected();
        case MiraboNetWorkState::FailToConnect: return OnFailedToConnect(error.error, error.description);
        case MiraboNetWorkState::Disconnected:
            if (ended) OnDisconnected(error.error, error.description);
            return;
        case MiraboNetWorkState::Kicked:
            if (ended) OnKicked(error.error, error.description);
            return;
        case MiraboNetWorkState::Closed:
        case MiraboNetWorkState::Connecting:
        case MiraboNetWorkState::Timeout:
        case MiraboNetWorkState::Error: return;
    }
}

}  // namespace velkor
