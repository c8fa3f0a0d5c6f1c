#pragma once

#include <map>

#include "engine/core/ring_queue.h"
#include "platform/kcp/kcp_connection.h"

namespace velkor {

/// A KCP server or client on one socket. It says goodbye to its peers when it is destroyed.
class KcpLink final : public ILink {
public:
    /// A server.
    KcpLink(std::unique_ptr<IDatagramSocket> socket, int connectionLimit);
    /// A client, which starts to connect.
    KcpLink(std::unique_ptr<IDatagramSocket> socket, const Endpoint& server, double now);
    ~KcpLink() override;

    std::optional<LinkEvent> Poll(double now) override;
    void Flush(double now) override;
    void Send(int connectionId, Channel channel, ByteView frame) override;
    void Disconnect(int connectionId) override;
    std::vector<int> ConnectionIds() const override;
    bool IsConnected(int connectionId) const override;
    int Port() const override { return _socket->Port(); }

private:
    std::optional<LinkEvent> PollConnections();
    std::optional<LinkEvent> Greet(const Datagram& datagram, std::uint32_t now);

    std::unique_ptr<IDatagramSocket> _socket;
    std::optional<std::size_t> _connectionLimit;  ///< none on a client
    std::map<int, KcpConnection> _connections;
    std::map<Endpoint, int> _idsByPeer;
    RingQueue<int> _toPoll;  ///< connections that may have events
    ConnectionIdSequence _ids;
    int _datagramsThisFrame = 0;
};

}  // namespace velkor
