#pragma once

#include <cstdint>
#include <vector>

namespace velkor {

class TcpSocket;

/// Which of many sockets have something to read (data, a connection to accept, or the peer's end), asked of
/// the system at once instead of socket by socket. A socket leaves the set when it closes.
class ReadableSockets {
public:
    /// Throws `SocketError` when the system has no room for the set.
    ReadableSockets();
    ReadableSockets(const ReadableSockets&) = delete;
    ReadableSockets& operator=(const ReadableSockets&) = delete;
    ~ReadableSockets();

    /// The key comes back from `Readable` while the socket has something to read.
    void Watch(const TcpSocket& socket, uint64_t key);
    /// The key comes back from `Readable` once each time that descriptor becomes readable, which it need
    /// never be read for: for a wake-up from another thread.
    void WatchEdges(int descriptor, uint64_t key);

    /// Waits up to `seconds` (0: not at all) for a socket to become readable; gives the keys of those that
    /// are, in no order. The list lasts until the next call.
    const std::vector<uint64_t>& Readable(double seconds = 0.0);

private:
    int _descriptor = -1;
    std::vector<uint64_t> _keys;
};

}  // namespace velkor
