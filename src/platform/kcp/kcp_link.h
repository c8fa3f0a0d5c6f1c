#pragma once

#include <map>

#include "engine/core/ring_queue.h"
#include "platform/kcp/kcp_connection.h"
#include "platform/network/limit_warning.h"

namespace velkor {

/// A KCP server or client on one socket. It says goodbye to its peers when it is destroyed.
///
/// A server holds strangers on the short lease of `NewcomerLimits`; the connection limit counts admitted
/// connections alone.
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
    bool Admit(int connectionId) override;
    std::vector<int> ConnectionIds() const override;
    bool IsConnected(int connectionId) const override;
    int Port() const override { return _socket->Port(); }

    /// Connections held, admitted or not: what the link's memory grows with.
    std::size_t ConnectionCount() const { return _connections.size(); }
    /// Datagrams of established peers that were dropped unread since the link was made.
    std::uint64_t MalformedDatagrams() const;

private:
    std::optional<LinkEvent> PollConnections();
    /// `now` in seconds.
    std::optional<LinkEvent> Greet(const Datagram& datagram, double now);
    /// Makes room for a newcomer from that address; false when the address holds its share already.
    bool MakeRoomForNewcomer(const Endpoint& from, std::uint32_t now);
    void DropNewcomer(int id, LinkError reason);

    std::unique_ptr<IDatagramSocket> _socket;
    KcpScratch _scratch;                          ///< its connections'
    std::optional<std::size_t> _connectionLimit;  ///< none on a client
    std::map<int, KcpConnection> _connections;
    std::map<Endpoint, int> _idsByPeer;
    std::map<int, std::uint32_t> _newcomers;  ///< established, not admitted: when each shook hands, in ms
    std::uint64_t _malformedOfClosed = 0;
    RingQueue<int> _toPoll;  ///< connections that may have events
    ConnectionIdSequence _ids;
    int _datagramsThisFrame = 0;
    /// A full server is told of at once by every stranger's handshake, so it says so once.
    LimitWarning _full{"KCP: the server is full; it turns newcomers away"};
};

}  // namespace velkor
