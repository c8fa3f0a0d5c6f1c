/*
 * Gives tests a UDP socket with a chosen loopback source address. The constructor fixes the
 * source, and `Send` names the destination port anew for each datagram, so one peer can address
 * several servers.
 */
#include "tests/platform/network/udp_stranger.h"

#include <cstdint>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkor {

UdpStranger::UdpStranger(const std::string& from)
    : _descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &address.sin_addr);
    // Port zero lets the kernel choose a free port.
    bind(_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

UdpStranger::~UdpStranger() {
    close(_descriptor);
}

void UdpStranger::Send(int port, ByteView datagram) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    sendto(_descriptor, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address),
           sizeof address);
}

}  // namespace velkor
