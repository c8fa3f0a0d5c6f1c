/*
 * Gives tests a non-blocking TCP client whose source address they choose. The constructor binds
 * and connects, and `Receive` drains the socket and is the one place that updates `_closed`.
 */
#include "tests/platform/network/tcp_stranger.h"

#include <cerrno>
#include <cstdint>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkor {

TcpStranger::TcpStranger(const std::string& from, int port)
    : _descriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &address.sin_addr);
    // The port is still zero, so the kernel picks a free one; the same structure is then refilled
    // as the destination.
    bind(_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connect(_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

TcpStranger::~TcpStranger() {
    close(_descriptor);
}

void TcpStranger::Send(std::string_view bytes) {
    // `MSG_NOSIGNAL` keeps a write to a closed connection from raising SIGPIPE, which would end
    // the test process.
    send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string TcpStranger::Receive() {
    std::string received;
    char buffer[4096];
    while (!_closed) {
        const ssize_t size = recv(_descriptor, buffer, sizeof buffer, 0);
        if (size > 0) {
            received.append(buffer, static_cast<size_t>(size));
        } else {
            // Zero means the peer shut down in order; EAGAIN only means nothing has come yet, so
            // the connection stays open.
            _closed = size == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
    }
    return received;
}

}  // namespace velkor
