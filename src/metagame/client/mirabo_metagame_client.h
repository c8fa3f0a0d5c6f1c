#pragma once

#include <memory>

#include "metagame/client/metagame_client.h"

namespace velkor {

namespace mirabo {
class MiraboClient;
struct NetworkError;
enum class MiraboNetWorkState;
}  // namespace mirabo

/// The connection to a real metagame server. Make it with `std::make_shared`.
class MiraboMetagameClient final : public IMetagameClient,
                                   public std::enable_shared_from_this<MiraboMetagameClient> {
public:
    static constexpr int RequestTimeout = 10;  ///< s
    static constexpr std::string_view Stack = "default";

    /// The certificate to trust is a file of the content; without a name, the system's are trusted.
    explicit MiraboMetagameClient(bool useTLS = false, const std::string& certificateName = {});
    ~MiraboMetagameClient() override { Destroy(); }

    /// An earlier attempt that is still open ends with false.
    Task<bool> Connect(std::string host, int port) override;
    bool IsConnected() const override;
    bool IsConnecting() const;
    Task<RawReply> Request(std::string route, Json body) override;

    void Subscribe(const std::string& route, PushHandler handler) override;
    void Unsubscribe(const std::string& route) override;

    /// Only the forced one raises `OnDisconnected`.
    void Disconnect() override;
    void ForceDisconnect() override;
    /// Whoever still waits for a reply gets "424".
    void Destroy() override;

private:
    void OnStateChanged(mirabo::MiraboNetWorkState state, const mirabo::NetworkError& error);

    std::shared_ptr<mirabo::MiraboClient> _client;  ///< disposed by `Destroy`
    TaskSource<bool> _connectionTask;
    Subscription _stateChanges;
    bool _destroyed = false;
};

}  // namespace velkor
