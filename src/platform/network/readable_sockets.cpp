#include "platform/network/readable_sockets.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <system_error>

#include <sys/epoll.h>
#include <unistd.h>

#include "platform/network/tcp_socket.h"

namespace velkor {
namespace {

/// Events taken from the system in one call; more wait for the next.
constexpr int MaxEvents = 1024;

}  // namespace

ReadableSockets::ReadableSockets() : _descriptor(epoll_create1(EPOLL_CLOEXEC)) {
    if (_descriptor < 0) throw SocketError("Cannot watch sockets: " + std::generic_category().message(errno));
}

ReadableSockets::~ReadableSockets() {
    close(_descriptor);
}

void ReadableSockets::Watch(const TcpSocket& socket, uint64_t key) {
    epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.u64 = key}};
    if (epoll_ctl(_descriptor, EPOLL_CTL_ADD, socket._descriptor, &event) < 0)
        throw SocketError("Cannot watch a socket: " + std::generic_category().message(errno));
}

void ReadableSockets::WatchEdges(int descriptor, uint64_t key) {
    epoll_event event{.events = EPOLLIN | EPOLLET, .data = {.u64 = key}};
    if (epoll_ctl(_descriptor, EPOLL_CTL_ADD, descriptor, &event) < 0)
        throw SocketError("Cannot watch a descriptor: " + std::generic_category().message(errno));
}

const std::vector<uint64_t>& ReadableSockets::Readable(double seconds) {
    std::array<epoll_event, MaxEvents> events;
    // Rounded up, so that a wait never ends before its time and spins.
    const int milliseconds = seconds > 0.0 ? static_cast<int>(std::ceil(seconds * 1000.0)) : 0;
    const int count = epoll_wait(_descriptor, events.data(), MaxEvents, milliseconds);
    _keys.clear();
    // The system packs its events, so each key is copied out rather than bound where it lies.
    for (int at = 0; at < count; ++at) {
        const uint64_t key = events[static_cast<size_t>(at)].data.u64;
        _keys.push_back(key);
    }
    return _keys;
}

}  // namespace velkor
